// RenderSystem: the drawing part of a world's frame. In phase 7 (Draw) it gathers what the
// main camera sees: each render source (RenderSource.h: every enabled MeshRenderer,
// SkinnedMeshRenderer, ParticleSystem, LineRenderer, TextMesh and Light on an active object,
// listed as they are enabled) adds its part, the first light lights the frame, and the active
// scene gives the fog and sky; it groups the meshes into batches of equal mesh and material
// values (one instanced draw call each), lets the screen painters add the 2D drawing, and hands
// the frame to its Renderer back end.
//
// The world owns the system, made on first use (RenderSystem::Of); until then a world draws
// nothing at all. It draws with the null renderer until a platform sets a real one.
//
// Meshes are read when drawn: a back end keeps a mesh's geometry on the GPU while the mesh
// lives, so change a shared mesh by making a new one (a mesh whose vertex or index count
// changes is sent again). Objects whose bounds lie outside the camera's view, or so far into
// the fog that nothing of them would show, are left out.
//
// Effects join the batches: the live particles of every enabled ParticleSystem as small unlit
// octahedrons (transparent while they fade), each segment of an enabled LineRenderer as an
// unlit box stretched between its points, and each enabled TextMesh in front of the camera as
// a SceneText for the UI's painter to lay out in 2D.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"

namespace engine {

class Light;
class LineRenderer;
struct Material;
class ParticleSystem;
class RenderSystem;
class TextMesh;

// What a render source may add to the frame being gathered (RenderSource::Gather). Mesh
// pointers, matrices and vertices are kept by address until the frame is built: pass the
// source's own (a temporary does not compile).
class FrameGather {
public:
    // A mesh at `world` (its object's LocalToWorld) in `material`'s look (nullptr: lit white),
    // batched with its equals. Left out, and counted as culled, where the camera could not see
    // it; a missing or empty mesh adds nothing.
    void AddMesh(const std::shared_ptr<const Mesh>& mesh, const Material* material, const Mat4& world);
    void AddMesh(std::shared_ptr<const Mesh>&&, const Material*, const Mat4&) = delete;
    void AddMesh(const std::shared_ptr<const Mesh>&, const Material*, const Mat4&&) = delete;
    // A skinned mesh that no blend shape bends: lit white, batched like any mesh.
    void AddMesh(const std::shared_ptr<Mesh>& mesh, const Mat4& world);
    void AddMesh(std::shared_ptr<Mesh>&&, const Mat4&) = delete;
    void AddMesh(const std::shared_ptr<Mesh>&, const Mat4&&) = delete;
    // A mesh bent by its blend shapes (`vertices`, in local space): it may reach anywhere, so it
    // is always drawn, alone.
    void AddMorphedMesh(const std::shared_ptr<Mesh>& mesh, const std::vector<Vec3>& vertices,
                        const Mat4& world);
    void AddMorphedMesh(const std::shared_ptr<Mesh>&, std::vector<Vec3>&&, const Mat4&) = delete;
    // Live particles and lines: their instances join after every source has been gathered.
    void AddParticles(const ParticleSystem& particles);
    void AddLine(const LineRenderer& line);
    // A text in the scene, for the UI's painter (left out behind the camera).
    void AddText(const TextMesh& text);
    // The first light offered lights the frame.
    void OfferLight(const Light& light);

private:
    friend class RenderSystem;
    explicit FrameGather(RenderSystem& system) : system_(system) {}
    RenderSystem& system_;
};

// A TextMesh as the camera sees it this frame: where its centre falls on the screen and how
// tall its line is there. `text` is the component's own, valid until the scene changes.
struct SceneText {
    const std::string* text = nullptr;
    Vec2 center{0};         // screen pixels, origin bottom-left
    float pixelHeight = 0;  // of one line
    Color color{};
};

// Something that draws in 2D over the scene (the UI). Painters run in phase 7, after the 3D
// scene is gathered, lowest order first (equal orders: the one added first).
class ScreenPainter {
public:
    virtual ~ScreenPainter() = default;
    // Adds this frame's drawing to `list` (screen pixels, origin bottom-left).
    virtual void PaintScreen(ScreenDrawList& list) = 0;
};

class RenderSystem final : public FrameSystem {
public:
    static constexpr SystemRank kRank = SystemRank::Render;
    // The system of `world`, made on first use (World::System).
    static RenderSystem& Of(World& world);

    // Made with the world's sources already enabled, in scene order.
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The back end that draws the frames; not owned: set nullptr (the null renderer) before
    // it goes away.
    void SetRenderer(Renderer* renderer);
    Renderer& GetRenderer() { return *renderer_; }

    // Phase 7: gathers the frame and renders it, unless drawing is off.
    void Draw() override;
    // A run without a screen has nothing to draw to: with drawing off, phase 7 does nothing
    // (the game itself runs the same). On by default.
    void SetDrawing(bool on) { drawing_ = on; }
    bool Drawing() const { return drawing_; }
    // Gathers the frame (what Draw renders) without rendering it.
    const RenderFrame& Gather();
    // The frame gathered last.
    const RenderFrame& LastFrame() const { return frame_; }
    // What the back end reported for the last frame it rendered.
    RenderStats LastStats() const { return renderer_->LastStats(); }
    // The 3D texts of the last frame gathered, for a painter to draw (before the painters run).
    const std::vector<SceneText>& SceneTexts() const { return sceneTexts_; }
    // Renderers left out of the last frame as out of view or lost in the fog.
    int CulledCount() const { return culled_; }
    // The render sources listed now (enabled on active objects).
    size_t SourceCount() const { return sources_.size() - sourceHoles_; }

    // The textures of the 2D drawing.
    TextureStore& Textures() { return textures_; }

    // Painters are not owned; remove them before they go away. Adding one twice does nothing.
    void AddScreenPainter(ScreenPainter* painter, int order = 0);
    void RemoveScreenPainter(ScreenPainter* painter);
    // The UI's painter (engine::ui::UiPainter): engine/ui makes it with the first canvas; it
    // goes with this system, before the textures and the painter list.
    std::unique_ptr<ScreenPainter>& UiPainterSlot() { return uiPainter_; }

private:
    friend class FrameGather;
    friend class RenderSource;
    struct Item {
        const Mesh* mesh;
        // The renderer's pointer to it (one of the two), copied once per batch.
        const std::shared_ptr<const Mesh>* shared;
        const std::shared_ptr<Mesh>* sharedMutable;
        SurfaceStyle style;
        const Mat4* world;
        float depth;  // along the view (negative in front of the camera)
        bool mirrored;
    };
    struct Bounds {
        std::weak_ptr<const Mesh> mesh;
        size_t vertexCount = 0;
        Vec3 center{0};
        float radius = 0;
    };

    // A source enabled on an active object joins the list's end; one leaving leaves a hole,
    // closed once the holes are many and no frame is being gathered.
    void Join(RenderSource* source);
    void Leave(RenderSource* source);
    void CompactSources();
    void GatherSources();
    bool Visible(const std::shared_ptr<const Mesh>& mesh, const Mat4& world, float& depth);
    const Bounds& BoundsOf(const std::shared_ptr<const Mesh>& mesh);
    void GatherEffects();
    void GatherText(const TextMesh& text);
    void BuildBatches();

    World& world_;
    std::vector<RenderSource*> sources_;  // in the order they joined; nullptr where one left
    size_t sourceHoles_ = 0;
    bool gatheringSources_ = false;
    NullRenderer null_;
    Renderer* renderer_ = &null_;
    bool drawing_ = true;
    TextureStore textures_;
    RenderFrame frame_;
    std::vector<std::pair<int, ScreenPainter*>> painters_;

    // Gathering state, kept between frames for its storage.
    std::vector<Item> opaqueItems_;
    std::vector<Item> transparentItems_;
    // Scratch of BuildBatches, kept for its storage.
    std::vector<float> batchDepths_;
    std::vector<std::pair<uint32_t, size_t>> batchOrder_;
    std::vector<MeshBatch> sortedBatches_;
    std::unordered_map<const Mesh*, Bounds> bounds_;
    std::vector<const ParticleSystem*> particleSystems_;
    std::vector<const LineRenderer*> lines_;
    std::vector<Mat4> effectModels_;  // the particles' and segments' models, sized before use
    std::vector<SceneText> sceneTexts_;
    std::shared_ptr<const Mesh> particleMesh_;
    std::shared_ptr<const Mesh> segmentMesh_;
    Vec4 planes_[6];
    float fogCullDistance_ = 0;  // 0: no fog culling
    bool lightFound_ = false;
    int culled_ = 0;
    int64_t frames_ = 0;
    std::unique_ptr<ScreenPainter> uiPainter_;  // last: goes first
};

}  // namespace engine
