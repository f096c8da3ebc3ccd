/*
 * Keeps the latest frame's statistics and counts frames, without touching the textures.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::Render(const RenderFrame& frame, const TextureStore& /*textures*/) {
    stats_ = StatsOf(frame);
    ++frames_;
}

bool NullRenderer::ReadPixels(PixelImage& /*out*/) {
    return false;
}

}  // namespace engine
