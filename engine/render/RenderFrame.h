// RenderFrame: everything one frame draws, gathered from the scene by the RenderSystem and
// handed to a Renderer back end: the view, the light, fog and sky, the meshes in batches
// (one draw call each) and the 2D drawing on top. Plain data; the meshes are kept alive for
// the frame by the batches.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {

// What a renderer's material says about its surface. Renderers of one mesh whose materials
// agree on `lit` and `transparent` share a batch, whatever their colours.
struct SurfaceStyle {
    Color color{1, 1, 1, 1};
    bool lit = true;
    bool transparent = false;
    friend bool operator==(const SurfaceStyle&, const SurfaceStyle&) = default;
};

// One drawn copy of a mesh: where it is and its material's colour (times the mesh's vertex
// colours, if it has them).
struct MeshInstance {
    Mat4 model{1};  // object to world
    Color color{};
};

// Instances of one mesh, lit or not, opaque or not: one draw call.
struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    bool lit = true;
    bool transparent = false;
    // The instances turn the mesh inside out (a negative scale): its triangles wind the other
    // way round on screen.
    bool mirrored = false;
    uint32_t firstInstance = 0;  // into RenderFrame::instances
    uint32_t instanceCount = 0;
    // A morphed mesh (blend shapes): the positions that replace the mesh's, one per vertex,
    // owned by its renderer for the frame. A morphed batch has one instance.
    const std::vector<Vec3>* morphedVertices = nullptr;
};

struct RenderFrame {
    // The target, in pixels (the screen's size).
    int width = 0;
    int height = 0;

    // The main camera; without one only the sky and the 2D drawing show.
    bool hasCamera = false;
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 cameraPosition{0};

    // One directional light: the unit vector towards it, its colour times its intensity, and
    // the ambient light from the sky (on faces looking up) and from the ground (looking down).
    Vec3 toLight{0, 1, 0};
    Color lightColor{1, 1, 1, 1};
    Color ambientSky{0.5f, 0.5f, 0.5f, 1};
    Color ambientGround{0.3f, 0.3f, 0.3f, 1};

    // Exponential fog: what is left of a surface's colour at distance d is exp(-density * d).
    bool fog = false;
    Color fogColor{};
    float fogDensity = 0;

    // The sky: from `skyHorizon` at the horizon (and below) to `skyZenith` straight up; both
    // are the fog colour for a plain sky (then no draw call is needed).
    Color skyZenith{};
    Color skyHorizon{};
    bool GradientSky() const { return !(skyZenith == skyHorizon); }

    // Every instance, batch after batch.
    std::vector<MeshInstance> instances;
    // Opaque batches, near to far by their nearest instance (and their instances near to far):
    // drawn first, so what they hide costs little; then the sky behind them; then the
    // transparent ones, far to near.
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;

    // Laid over the scene, in order.
    ScreenDrawList screen;

    // Empties the lists, keeping their storage.
    void Clear();
};

// The draw calls a frame takes on any back end: the gradient sky, one per batch, one per 2D
// command.
int DrawCallsOf(const RenderFrame& frame);

}  // namespace engine
