/*
 * Opens a GLFW window with an OpenGL ES 3 context and drives a World in it. Open creates the
 * window and the renderer, Attach lends that renderer to a world, and Run then polls events, ticks
 * and swaps buffers until something ends the loop. GLFW's callbacks find their object through the
 * window's user pointer and turn events into input, screen size, key and pause calls. The world is
 * held by plain pointer and not owned, while the renderer belongs to the window and has to go
 * before it.
 */
#include "engine/platform/desktop/DesktopWindow.h"

#define GLFW_INCLUDE_ES3
#include <algorithm>
#include <chrono>
#include <thread>

#include <GLFW/glfw3.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/InputField.h"

namespace engine::platform {
namespace {

// Holds frames to the game's target frame rate, whatever the display's rate (a 144 Hz
// display, or none that waits at all). Each frame is due one period after the one before;
// a late frame is not made up for by hurrying the next ones.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Waits until the next frame is due; a target of 0 or less waits for nothing.
    void Wait(int targetFrameRate) {
        const Clock::time_point now = Clock::now();
        if (targetFrameRate <= 0) {
            // Keeps the due time current while there is no target, so that a target set later
            // counts from now and not from a long past moment.
            due_ = now;
            return;
        }
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        due_ += period;
        // With a 10 ms period, a frame due at 110 ms that gets here at 125 ms moves the due time
        // to 125, and the next is due at 135. Without this, the missed time would let several
        // frames run unpaced.
        if (due_ <= now) {
            due_ = now;
            return;
        }
        std::this_thread::sleep_until(due_);
    }

private:
    Clock::time_point due_ = Clock::now();
};

// Valid only once Open has set the user pointer, which it does before installing any callback.
DesktopWindow* Owner(GLFWwindow* window) {
    return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

std::string LastGlfwError() {
    const char* text = nullptr;
    glfwGetError(&text);
    return text ? text : "unknown reason";
}

// One code point as UTF-8.
std::string Utf8(unsigned int c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC. Values from 0x110000 up
        // match no branch and give an empty string.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// GLFW is one per process; the windows share it.
int gWindows = 0;

}  // namespace

DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() {
    // Comes first so that the world's render system lets go of the renderer before it is
    // destroyed.
    Detach();
    onKey = nullptr;  // what it calls may be gone already
    if (!window_) return;
    // The renderer is destroyed with its own context current, since another window's context may
    // be the current one here.
    glfwMakeContextCurrent(window_);
    renderer_.reset();
    glfwDestroyWindow(window_);
    window_ = nullptr;
    if (--gWindows == 0) glfwTerminate();
}

namespace {

// Whether the GL of this display draws in software (a CPU rasteriser), asked of a small hidden
// window; false when none opens (the real window then says why).
bool SoftwareGl() {
    // The first interface that opens a window decides the answer; the second is tried only if the
    // first opens none.
    for (const int api : {GLFW_EGL_CONTEXT_API, GLFW_NATIVE_CONTEXT_API}) {
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        GLFWwindow* probe = glfwCreateWindow(16, 16, "", nullptr, nullptr);
        if (!probe) continue;
        glfwMakeContextCurrent(probe);
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // Copied because the driver's string need not outlive the context destroyed below.
        const std::string renderer = name ? name : "";
        glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(probe);
        for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "swrast"}) {
            if (renderer.find(software) != std::string::npos) return true;
        }
        return false;
    }
    return false;
}

}  // namespace

bool DesktopWindow::Open(const WindowOptions& options, std::string& error) {
    // A second call on an open window succeeds and ignores the new options.
    if (window_) return true;
    if (gWindows == 0 && !glfwInit()) {
        error = "no display could be opened (" + LastGlfwError() + ")";
        return false;
    }
    // Counted before the window exists, so every failure path below has to take the count back,
    // and the last one shuts GLFW down.
    ++gWindows;
    // OpenGL ES 3.0 through EGL, else through the display's own interface; multisampled if
    // the driver offers it.
    const int apis[] = {GLFW_EGL_CONTEXT_API, GLFW_NATIVE_CONTEXT_API};
    int wanted = options.samples;
    // The probe opens a window of its own, so it has to run after glfwInit.
    if (wanted == WindowOptions::kDeviceSamples) wanted = SoftwareGl() ? 0 : 4;
    wanted = std::max(wanted, 0);
    // With 4 samples wanted the order is EGL with 4, native with 4, EGL with 0, native with 0.
    // With 0 wanted, the break below ends it after one round.
    for (int samples : {wanted, 0}) {
        for (int api : apis) {
            // Hints persist between windows: without the reset, those of an earlier window or of
            // the probe would carry over.
            glfwDefaultWindowHints();
            glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
            glfwWindowHint(GLFW_SAMPLES, samples);
            glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
            glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
            window_ =
                glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
            if (window_) break;
        }
        if (window_ || samples == 0) break;
    }
    if (!window_) {
        // The reason is read before glfwTerminate.
        error = "no OpenGL ES 3 window could be opened (" + LastGlfwError() + ")";
        if (--gWindows == 0) glfwTerminate();
        return false;
    }
    // The GL queries and the renderer below need a current context.
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(options.vsync ? 1 : 0);
    const auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    description_ = text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
    GLint samples = 0;
    // Asks what the context really has, which can differ from the number hinted.
    glGetIntegerv(GL_SAMPLES, &samples);
    samples_ = samples;

    renderer_ = std::make_unique<gl::GlRenderer>();
    if (!renderer_->Ok()) {
        error = "the GL renderer could not start: " + renderer_->Error();
        renderer_.reset();
        glfwDestroyWindow(window_);
        window_ = nullptr;
        if (--gWindows == 0) glfwTerminate();
        return false;
    }

    // GLFW keeps this address, so the object must stay where it is while the window is open.
    glfwSetWindowUserPointer(window_, this);
    glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
    glfwSetCursorPosCallback(window_, OnCursor);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetKeyCallback(window_, OnKey);
    glfwSetCharCallback(window_, OnChar);
    glfwSetWindowFocusCallback(window_, OnFocus);
    glfwSetWindowIconifyCallback(window_, OnIconify);
    // The size callback reports changes only, so the starting size is fetched here.
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    return true;
}

void DesktopWindow::Attach(World& world) {
    // Takes the renderer back from the previous world, if there is one, before the new world gets
    // it.
    Detach();
    world_ = &world;
    if (!window_) return;
    glfwMakeContextCurrent(window_);
    Screen::SetSize(framebufferWidth_, framebufferHeight_);
    RenderSystem::Of(world).SetRenderer(renderer_.get());
}

void DesktopWindow::Detach() {
    if (!world_) return;
    // Compares addresses before touching the world: one that is no longer current may already be
    // destroyed, and is then just forgotten.
    if (World::HasCurrent() && &World::Current() == world_) RenderSystem::Of(*world_).SetRenderer(nullptr);
    world_ = nullptr;
}

int64_t DesktopWindow::Run(const RunOptions& run, const FrameHooks& hooks) {
    if (!window_ || !world_) return 0;
    using Clock = std::chrono::steady_clock;
    World& world = *world_;
    auto last = Clock::now();
    int64_t frames = 0;
    FramePacer pacer;
    // An empty maxFrames sets no limit.
    while (!glfwWindowShouldClose(window_) && (!run.maxFrames || frames < *run.maxFrames)) {
        glfwPollEvents();
        if (iconified_ && !run.fixedFrameTime) {
            // Nothing shows: wait for the window to come back, and let no game time pass.
            glfwWaitEvents();
            // Restarts the clock so that the time spent iconified doesn't arrive as one huge
            // frame. The `continue` rechecks the close flag, and the pass isn't counted as a
            // frame.
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        const float frameTime =
            run.fixedFrameTime ? *run.fixedFrameTime : std::chrono::duration<float>(now - last).count();
        last = now;
        if (hooks.beforeFrame) {
            const TimeState& time = world.GetTime();
            // The lower clamp keeps a negative frame time from announcing a moment before the
            // world's present clock.
            hooks.beforeFrame(
                frames == 0 ? 0.0 : time.unscaledTime + std::clamp(frameTime, 0.0f, time.maximumDeltaTime));
        }
        world.Tick(frameTime);
        ++frames;
        if (hooks.afterFrame) hooks.afterFrame();
        // Swapping comes after afterFrame because the back buffer's contents are undefined once
        // swapped.
        glfwSwapBuffers(window_);
        // Asked before pacing, so the last frame isn't followed by a wait.
        if (hooks.done && hooks.done()) break;
        // The target is read anew each frame, so a change made by the game takes effect at once.
        // Fixed-time runs are not paced.
        if (!run.fixedFrameTime) pacer.Wait(world.GetTime().targetFrameRate);
    }
    return frames;
}

bool DesktopWindow::ReadPixels(PixelImage& out) {
    return renderer_ && renderer_->ReadPixels(out);
}

void DesktopWindow::OnFramebufferSize(GLFWwindow* window, int width, int height) {
    DesktopWindow* self = Owner(window);
    // An iconified window reports 0 x 0: the screen keeps its last size.
    if (width <= 0 || height <= 0) return;
    // Stored even without a world, since Attach passes the size on later.
    self->framebufferWidth_ = width;
    self->framebufferHeight_ = height;
    if (self->world_) Screen::SetSize(width, height);
}

void DesktopWindow::FeedPointer(double x, double y) {
    if (!world_) return;
    // Window coordinates (origin top-left) to framebuffer pixels (origin bottom-left).
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    const double sx = windowWidth > 0 ? static_cast<double>(framebufferWidth_) / windowWidth : 1;
    const double sy = windowHeight > 0 ? static_cast<double>(framebufferHeight_) / windowHeight : 1;
    // On a 1600 x 1200 framebuffer behind an 800 x 600 window the scale is 2, so the cursor at
    // (100, 50) becomes (200, 1100).
    Input::SetPointer(static_cast<float>(x * sx), static_cast<float>(framebufferHeight_ - y * sy), pressed_);
}

void DesktopWindow::OnCursor(GLFWwindow* window, double x, double y) {
    Owner(window)->FeedPointer(x, y);
}

void DesktopWindow::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    DesktopWindow* self = Owner(window);
    self->pressed_ = action == GLFW_PRESS;
    double x = 0, y = 0;
    // The button event carries no position, so the cursor is asked for it.
    glfwGetCursorPos(window, &x, &y);
    self->FeedPointer(x, y);
}

void DesktopWindow::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    DesktopWindow* self = Owner(window);
    // Releases are dropped. Repeats go on, so that a held Backspace keeps deleting.
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    // ` is the QA console's key: it opens and closes the console even while its field has the
    // typing, and is never typed.
    if (key == GLFW_KEY_GRAVE_ACCENT) {
        // Repeats are swallowed here, or holding the key would report it again and again.
        if (action == GLFW_PRESS && self->onKey) self->onKey(Key::GraveAccent);
        return;
    }
    // A field being typed in takes the editing keys (and the letters, through OnChar).
    if (ui::InputField* field = self->world_ ? ui::InputField::Focused() : nullptr) {
        if (key == GLFW_KEY_BACKSPACE) field->DeleteBackward();
        if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) field->Submit();
        // Returns for every key, so typing an R into a field doesn't also trigger onKey.
        return;
    }
    if (action != GLFW_PRESS || !self->onKey) return;
    switch (key) {
        case GLFW_KEY_R:
            self->onKey(Key::R);
            break;
        case GLFW_KEY_F1:
            self->onKey(Key::F1);
            break;
        default:
            break;
    }
}

void DesktopWindow::OnChar(GLFWwindow* window, unsigned int codepoint) {
    DesktopWindow* self = Owner(window);
    // GLFW reports the character separately from the key press, so the backtick has to be dropped
    // here as well.
    if (!self->world_ || codepoint == '`') return;
    if (ui::InputField* field = ui::InputField::Focused()) field->InsertText(Utf8(codepoint));
}

void DesktopWindow::OnFocus(GLFWwindow* window, int focused) {
    DesktopWindow* self = Owner(window);
    self->focused_ = focused == GLFW_TRUE;
    self->UpdatePause();
}

void DesktopWindow::OnIconify(GLFWwindow* window, int iconified) {
    DesktopWindow* self = Owner(window);
    self->iconified_ = iconified == GLFW_TRUE;
    self->UpdatePause();
}

void DesktopWindow::UpdatePause() {
    // Either cause is enough to pause, and both must be gone to resume.
    const bool paused = !focused_ || iconified_;
    // Minimising can report both lost focus and iconifying; the second finds nothing changed, so
    // the world is told once.
    if (paused == paused_ || !world_) return;
    paused_ = paused;
    world_->SendApplicationPause(paused);
}

}  // namespace engine::platform
