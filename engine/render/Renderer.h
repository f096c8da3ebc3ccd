// Renderer: the back end that turns a gathered frame into pixels. The GL renderer
// (engine/render/gl) draws with OpenGL ES 3 / WebGL 2; the null renderer draws nothing, for
// headless runs and tests. The render system calls Render once per frame, in phase 7.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/TextureStore.h"

namespace engine {

// What a back end did with the last frame.
struct RenderStats {
    int drawCalls = 0;
    int batches = 0;    // mesh batches (opaque and transparent)
    int instances = 0;  // mesh instances drawn
    int64_t triangles = 0;
};

// Pixels read back from the target: RGBA, 8 bits a channel, rows top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws `frame` to the current target (for a window: its back buffer, shown when the
    // platform swaps). Textures of the 2D drawing come from `textures`.
    virtual void Render(const RenderFrame& frame, const TextureStore& textures) = 0;
    virtual RenderStats LastStats() const = 0;
    // The pixels of the last frame drawn; false (and `out` untouched) when there are none.
    virtual bool ReadPixels(PixelImage& out) = 0;
};

// Counts what a frame takes on any back end (see DrawCallsOf).
RenderStats StatsOf(const RenderFrame& frame);

}  // namespace engine
