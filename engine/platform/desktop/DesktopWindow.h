// DesktopWindow: the game's window on the desktop (GLFW) with an OpenGL ES 3 context and the
// GL renderer, and the frame loop that runs a world in it.
//
// What it feeds the world: the mouse as the finger (press, drag, release, in framebuffer
// pixels with the origin at the bottom-left), the framebuffer size as the screen size, typed
// text into the focused input field, and application pause when the window loses the focus
// or is iconified (and its end when both are over). While iconified the loop only waits.
// Keys the game handles itself go to `onKey`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Key.h"
#include "engine/render/Renderer.h"

struct GLFWwindow;

namespace engine::gl {
class GlRenderer;
}

namespace engine::platform {

struct WindowOptions {
    // The window's size in screen coordinates: portrait by default.
    int width = 405;
    int height = 720;
    std::string title = "Ring Run";
    // Wait for the display between frames.
    bool vsync = true;
    // Multisampling: samples per pixel (0 or 1: none); the window opens without it where it is
    // not offered. kDeviceSamples: chosen for the device, none where the GL draws in software
    // (there it costs more than half the frame rate), else 4.
    static constexpr int kDeviceSamples = -1;
    int samples = kDeviceSamples;
    bool visible = true;
};

class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and its GL context; false, with a one-line reason in `error`, when there
    // is no display or no OpenGL ES 3 (the program then runs without a window).
    bool Open(const WindowOptions& options, std::string& error);
    bool IsOpen() const { return window_ != nullptr; }

    // Draws `world` in this window and feeds it the window's input and size. Destroy the world
    // (or Detach) before the window: the world's render system points at its renderer.
    void Attach(World& world);
    void Detach();

    struct RunOptions {
        // Stop after this many frames (else when the window is closed).
        std::optional<int64_t> maxFrames;
        // Every frame takes this game time, whatever the clock says (screenshots, scripted
        // runs); else the time since the previous frame.
        std::optional<float> fixedFrameTime;
    };
    // Runs the attached world until the window is closed, `maxFrames` or hooks.done; returns
    // the frames run. Each frame: events, beforeFrame, Tick, afterFrame, then the swap.
    int64_t Run(const RunOptions& run, const FrameHooks& hooks = {});

    // The pixels of the frame drawn last, before the swap shows it (so: from afterFrame).
    bool ReadPixels(PixelImage& out);

    // The framebuffer's size in pixels.
    int FramebufferWidth() const { return framebufferWidth_; }
    int FramebufferHeight() const { return framebufferHeight_; }
    // The GL version and renderer strings of the context.
    const std::string& GlDescription() const { return description_; }
    // Samples per pixel of the window's framebuffer (0: not multisampled).
    int Samples() const { return samples_; }

    // A key was pressed (between frames).
    std::function<void(Key)> onKey;

private:
    static void OnFramebufferSize(GLFWwindow* window, int width, int height);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnChar(GLFWwindow* window, unsigned int codepoint);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);

    void FeedPointer(double x, double y);
    void UpdatePause();

    GLFWwindow* window_ = nullptr;
    std::unique_ptr<gl::GlRenderer> renderer_;
    World* world_ = nullptr;
    int framebufferWidth_ = 0;
    int framebufferHeight_ = 0;
    bool pressed_ = false;
    bool focused_ = true;
    bool iconified_ = false;
    bool paused_ = false;
    std::string description_;
    int samples_ = 0;
};

}  // namespace engine::platform
