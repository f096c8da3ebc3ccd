/*
 * Empties a frame's lists for reuse and totals what a gathered frame costs to draw.
 */
#include "engine/render/RenderFrame.h"

#include "engine/render/Renderer.h"

namespace engine {

void RenderFrame::Clear() {
    // The matrices keep their old values; this flag alone marks them stale.
    hasCamera = false;
    instances.clear();
    opaque.clear();
    transparent.clear();
    screen.Clear();
}

int DrawCallsOf(const RenderFrame& frame) {
    // A gradient sky, two batches and three commands give 1 + 2 + 3 = 6.
    return (frame.GradientSky() ? 1 : 0) + static_cast<int>(frame.opaque.size() + frame.transparent.size()) +
           static_cast<int>(frame.screen.Commands().size());
}

RenderStats StatsOf(const RenderFrame& frame) {
    RenderStats stats;
    stats.drawCalls = DrawCallsOf(frame);
    for (const auto* list : {&frame.opaque, &frame.transparent}) {
        for (const MeshBatch& batch : *list) {
            ++stats.batches;
            stats.instances += static_cast<int>(batch.instanceCount);
            // Widened to 64 bits before multiplying: 36 indices in 10 instances give 12 * 10 =
            // 120.
            stats.triangles += static_cast<int64_t>(batch.mesh->indices.size() / 3) * batch.instanceCount;
        }
    }
    for (const ScreenCommand& command : frame.screen.Commands()) stats.triangles += command.indexCount / 3;
    return stats;
}

}  // namespace engine
