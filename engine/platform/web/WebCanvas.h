// WebCanvas: the game's canvas in a browser page (emscripten) with a WebGL 2 context and the
// GL renderer, and the frame loop that runs a world on the browser's animation frame.
//
// What it feeds the world: the first finger as the pointer (later fingers are ignored until it
// lifts), the mouse on desktop browsers, keys, and the canvas size in device pixels (the CSS
// size times devicePixelRatio, capped for speed) as the screen size, followed on resize and
// rotation. A hidden page is an application pause and lets no game time pass; `pagehide`
// pauses too, so pending saves are written before the page goes. A lost WebGL context pauses
// the game; on restore the renderer is made anew (meshes and textures go up again).
//
// The page's own script (web/) lays the canvas out; the listeners live in library_web.js.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Key.h"

namespace engine::gl {
class GlRenderer;
}

namespace engine::platform {

struct CanvasOptions {
    // The canvas element (a CSS selector).
    std::string selector = "#canvas";
    // Device pixels per CSS pixel at most: a phone's 3 is drawn at this and scaled up.
    float maxPixelRatio = 2.0f;
    // Keep the drawing buffer after it is shown, so the page can read the canvas back.
    bool preserveDrawingBuffer = false;
    bool antialias = true;
};

class WebCanvas {
public:
    WebCanvas();
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Makes the WebGL 2 context on the canvas and the renderer; false, with a one-line reason
    // in `error`, when the browser has no WebGL 2.
    bool Open(const CanvasOptions& options, std::string& error);
    bool IsOpen() const { return context_ != 0; }

    // Draws `world` on this canvas and feeds it the page's input, size and lifecycle.
    void Attach(World& world);
    void Detach();

    struct RunOptions {
        // Stop after this many frames (else when hooks.done says so, or never).
        std::optional<int64_t> maxFrames;
        // Every frame takes this game time, whatever the clock says (autoplay, ?dt=); else the
        // time since the previous animation frame.
        std::optional<float> fixedFrameTime;
        // With a fixed frame time: frames run per animation frame, only the last one drawn
        // (a fast-forward for autoplay; the game runs the same as frame by frame).
        int framesPerStep = 1;
    };
    // Starts the frame loop on the animation frame and returns at once (the page goes on
    // running it). Each frame: beforeFrame, Tick, afterFrame, then hooks.done is asked.
    // `stopped` is called once the loop has ended, with the frames run.
    void Start(const RunOptions& run, FrameHooks hooks, std::function<void(int64_t frames)> stopped);
    int64_t Frames() const { return frames_; }
    bool Running() const { return running_; }
    // The page is hidden or its WebGL context is lost: the game is paused.
    bool Paused() const { return paused_; }

    // The canvas size in device pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& GlDescription() const { return description_; }

    // A key was pressed (between frames).
    std::function<void(Key)> onKey;
    // A finger or mouse button went down, or a key was pressed, inside the page's own event
    // handler: the moments a browser lets sound start.
    std::function<void()> onGesture;
    // The page was hidden or shown again.
    std::function<void(bool hidden)> onVisibility;

    // Called by the page's listeners (library_web.js): canvas pixels, origin top-left.
    void OnPointer(float x, float y, bool pressed);
    void OnKey(int code);
    void OnText(const std::string& text);
    void OnVisibility(bool hidden);
    void OnContextLost();
    void OnContextRestored();

    // The canvas the page's listeners report to (there is one per page).
    static WebCanvas* Current();

private:
    static void Frame(void* self);
    void Step();
    // One frame; false once the loop has stopped.
    bool RunFrame(float frameTime);
    void FollowSize();
    void UpdatePause();
    bool MakeRenderer(std::string& error);

    CanvasOptions options_;
    int context_ = 0;
    std::unique_ptr<gl::GlRenderer> renderer_;
    World* world_ = nullptr;
    RunOptions run_;
    FrameHooks hooks_;
    std::function<void(int64_t)> stopped_;
    int64_t frames_ = 0;
    double last_ = 0;  // ms on the page's clock at the previous frame
    bool running_ = false;
    int width_ = 0;
    int height_ = 0;
    bool hidden_ = false;
    bool contextLost_ = false;
    bool paused_ = false;
    bool keyboardShown_ = false;
    std::string description_;
};

}  // namespace engine::platform
