// Screen: the size of the current world's screen in pixels, set by the platform (the window's
// framebuffer, the browser canvas, --size for a headless run). UI canvases scale from the
// 720 x 1280 reference to it.
#pragma once

namespace engine {

class Screen {
public:
    // 720 x 1280 until set. A size that is not positive (a minimised window) is ignored and
    // gives false.
    static bool SetSize(int width, int height);
    static int Width();
    static int Height();
};

}  // namespace engine
