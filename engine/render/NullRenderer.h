// NullRenderer: the back end of headless runs and tests. It draws nothing and reports what a
// drawing back end would have done with each frame (draw calls, batches, triangles).
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    void Render(const RenderFrame& frame, const TextureStore& textures) override;
    RenderStats LastStats() const override { return stats_; }
    // There are no pixels: always false.
    bool ReadPixels(PixelImage& out) override;
    // Frames rendered so far.
    int64_t FrameCount() const { return frames_; }

private:
    RenderStats stats_;
    int64_t frames_ = 0;
};

}  // namespace engine
