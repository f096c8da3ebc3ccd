// GlRenderer: the back end that draws with OpenGL ES 3.0 (the same calls run on WebGL 2).
// Meshes are instanced, one draw call per batch; each mesh's geometry stays on the GPU while
// the mesh lives. Every triangle is shaded flat from its own plane (the mesh's normals are not
// needed), lit by the frame's sun and sky/ground ambient and faded into the fog; back faces
// (clockwise on screen) are not drawn. Textures of the 2D drawing are sent when first used and
// when they change.
//
// Make it, use it and destroy it with its GL context current (the window's). It draws to the
// framebuffer bound when Render is called (a window's back buffer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine::gl {

class GlRenderer final : public Renderer {
public:
    // Compiles the shaders and makes the shared buffers; see Ok().
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The shaders compiled and linked; false with a message in Error() otherwise (then
    // Render draws nothing).
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    void Render(const RenderFrame& frame, const TextureStore& textures) override;
    RenderStats LastStats() const override { return stats_; }
    // Reads the last frame back from the current framebuffer (before the window swaps).
    bool ReadPixels(PixelImage& out) override;

    // Meshes and textures on the GPU now.
    size_t MeshCount() const { return meshes_.size(); }
    size_t TextureCount() const { return textures_.size(); }

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Programs;

    const GpuMesh* Prepare(const std::shared_ptr<const Mesh>& mesh);
    unsigned TextureFor(TextureId id, const TextureStore& textures);
    void DrawSky(const RenderFrame& frame);
    void DrawBatches(const std::vector<MeshBatch>& batches);
    void DrawScreen(const RenderFrame& frame, const TextureStore& textures);
    void Sweep(const TextureStore& textures);

    bool ok_ = false;
    std::string error_;
    std::unique_ptr<Programs> programs_;
    unsigned instanceBuffer_ = 0;
    unsigned morphBuffer_ = 0;
    unsigned morphVao_ = 0;
    unsigned skyVao_ = 0;
    unsigned screenVao_ = 0;
    unsigned screenVertices_ = 0;
    unsigned screenIndices_ = 0;
    unsigned whiteTexture_ = 0;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<TextureId, std::unique_ptr<GpuTexture>> textures_;
    RenderStats stats_;
    int width_ = 0;
    int height_ = 0;
    int64_t frames_ = 0;
};

}  // namespace engine::gl
