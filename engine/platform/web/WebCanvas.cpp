/*
 * Runs a world in a browser canvas: opens the WebGL 2 context and renderer, then steps the world
 * from the browser's animation frame. Open comes first, then Attach, then Start, which does
 * nothing without a context and a world. Page events arrive through the exported C functions at
 * the end, which pass them to the one current canvas. Hidden page and lost context are two flags
 * that both stop the stepping and together decide the pause sent to the world.
 */
#include "engine/platform/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/InputField.h"

// The page side (library_web.js).
extern "C" {
void ringrun_web_listen(const char* selector);
void ringrun_web_unlisten();
void ringrun_web_keyboard(int show);
}

namespace engine::platform {
namespace {

// Not owned: Open sets it once the context and renderer both work, and the destructor clears it.
WebCanvas* gCurrent = nullptr;

// Key codes the page's listener reports (see library_web.js).
enum KeyCode { kKeyR = 1, kKeyF1 = 2, kKeyGrave = 3, kKeyBackspace = 4, kKeyEnter = 5 };

}  // namespace

WebCanvas::WebCanvas() = default;

WebCanvas::~WebCanvas() {
    Detach();
    onKey = nullptr;
    // The loop holds a bare pointer to this object, so it must be cancelled before the object
    // goes.
    if (running_) emscripten_cancel_main_loop();
    if (gCurrent == this) {
        ringrun_web_unlisten();
        gCurrent = nullptr;
    }
    if (context_) {
        // The renderer's GL objects belong to this context, so it is made current first, and
        // destroyed only after the renderer.
        emscripten_webgl_make_context_current(context_);
        renderer_.reset();
        emscripten_webgl_destroy_context(context_);
    }
}

WebCanvas* WebCanvas::Current() {
    return gCurrent;
}

bool WebCanvas::Open(const CanvasOptions& options, std::string& error) {
    if (context_) return true;
    options_ = options;
    // The drawing buffer is made at the canvas's final size, not made again a moment later.
    FollowSize();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = options.antialias ? EM_TRUE : EM_FALSE;
    attributes.preserveDrawingBuffer = options.preserveDrawingBuffer ? EM_TRUE : EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options.selector.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser offers no WebGL 2 on " + options.selector;
        return false;
    }
    context_ = context;
    emscripten_webgl_make_context_current(context_);
    // glGetString may return null, and a std::string cannot be built from that; "?" stands in.
    const auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    description_ = text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
    if (!MakeRenderer(error)) {
        emscripten_webgl_destroy_context(context_);
        context_ = 0;
        return false;
    }
    gCurrent = this;
    ringrun_web_listen(options.selector.c_str());
    // Measured again now that the context exists, in case the layout changed while it was being
    // made.
    FollowSize();
    return true;
}

// Needs the context to be current. On failure renderer_ is left null, with the reason in `error`;
// both Open and OnContextRestored rely on this.
bool WebCanvas::MakeRenderer(std::string& error) {
    renderer_ = std::make_unique<gl::GlRenderer>();
    if (renderer_->Ok()) return true;
    error = "the GL renderer could not start: " + renderer_->Error();
    renderer_.reset();
    return false;
}

void WebCanvas::Attach(World& world) {
    Detach();
    world_ = &world;
    if (!context_) return;
    emscripten_webgl_make_context_current(context_);
    Screen::SetSize(width_, height_);
    RenderSystem::Of(world).SetRenderer(renderer_.get());
}

void WebCanvas::Detach() {
    if (!world_) return;
    // The renderer is taken away only from a world that is still the current one; any other is
    // just forgotten, without being touched through the pointer.
    if (World::HasCurrent() && &World::Current() == world_) RenderSystem::Of(*world_).SetRenderer(nullptr);
    world_ = nullptr;
}

void WebCanvas::Start(const RunOptions& run, FrameHooks hooks, std::function<void(int64_t)> stopped) {
    // A second Start while the loop runs is ignored, and its hooks and `stopped` are dropped.
    if (!context_ || !world_ || running_) return;
    run_ = run;
    hooks_ = std::move(hooks);
    stopped_ = std::move(stopped);
    frames_ = 0;
    // The first frame is measured from here, not from the zero of the page's clock.
    last_ = emscripten_get_now();
    running_ = true;
    // 0 frames per second: the browser's animation frame. The loop does not block: main
    // returns and the page calls Frame once per animation frame.
    emscripten_set_main_loop_arg(&WebCanvas::Frame, this, 0, EM_FALSE);
}

void WebCanvas::Frame(void* self) {
    static_cast<WebCanvas*>(self)->Step();
}

void WebCanvas::Step() {
    if (!running_ || !world_) return;
    const double now = emscripten_get_now();
    if (hidden_ || contextLost_) {
        // No game time passes while nothing shows.
        last_ = now;
        return;
    }
    FollowSize();
    const float frameTime =
        run_.fixedFrameTime ? *run_.fixedFrameTime : static_cast<float>((now - last_) / 1000.0);
    last_ = now;
    // Several frames per step need a fixed frame time; with the real clock, each would count the
    // same elapsed time again.
    const int frames = run_.fixedFrameTime ? std::max(1, run_.framesPerStep) : 1;
    RenderSystem& render = RenderSystem::Of(*world_);
    const bool drawing = render.Drawing();
    for (int i = 0; i < frames; ++i) {
        // With framesPerStep 4, frames 0 to 2 run undrawn and frame 3 is drawn, provided drawing
        // was on before. The earlier setting is put back after the loop.
        render.SetDrawing(drawing && i == frames - 1);
        if (!RunFrame(frameTime)) break;
    }
    render.SetDrawing(drawing);
}

bool WebCanvas::RunFrame(float frameTime) {
    World& world = *world_;
    if (hooks_.beforeFrame) {
        const TimeState& time = world.GetTime();
        // The hook gets the time expected for the coming frame, as Tick has not advanced it yet.
        // With unscaledTime 10, maximumDeltaTime 0.1 and a step of 0.5 it gets 10.1; the first
        // frame gets 0.
        hooks_.beforeFrame(
            frames_ == 0 ? 0.0 : time.unscaledTime + std::clamp(frameTime, 0.0f, time.maximumDeltaTime));
    }
    world.Tick(frameTime);
    ++frames_;
    // A field taking the typing raises the phone's keyboard; none lowers it.
    if (const bool typing = ui::InputField::Focused() != nullptr; typing != keyboardShown_) {
        // Remembered so that the page is asked only when the state changes, not once per frame.
        keyboardShown_ = typing;
        ringrun_web_keyboard(typing ? 1 : 0);
    }
    if (hooks_.afterFrame) hooks_.afterFrame();
    // Asked after the frame is counted, so maxFrames 1 runs one frame; hooks.done is not asked
    // once that limit is reached.
    const bool done = (run_.maxFrames && frames_ >= *run_.maxFrames) || (hooks_.done && hooks_.done());
    if (!done) return true;
    // Cleared before `stopped` is called, so Running() is already false there and the destructor
    // does not cancel the loop again.
    running_ = false;
    emscripten_cancel_main_loop();
    if (stopped_) stopped_(frames_);
    return false;
}

// Step calls this before each drawn batch, so resizes and rotations need no event of their own. If
// the element cannot be measured, the last size stays.
void WebCanvas::FollowSize() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(options_.selector.c_str(), &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return;
    // A 360 by 640 CSS canvas on a ratio 3 phone, capped at 2, becomes 720 by 1280. A collapsed
    // canvas still gets 1 by 1.
    const double ratio =
        std::min(emscripten_get_device_pixel_ratio(), static_cast<double>(options_.maxPixelRatio));
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // must stop here.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(options_.selector.c_str(), width, height);
    if (world_) Screen::SetSize(width, height);
}

void WebCanvas::OnPointer(float x, float y, bool pressed) {
    if (!world_) return;
    // Canvas pixels from the top-left to screen pixels from the bottom-left.
    Input::SetPointer(x, static_cast<float>(height_) - y, pressed);
    if (pressed && onGesture) onGesture();
}

void WebCanvas::OnKey(int code) {
    if (!world_) return;
    // Called directly rather than queued for the next frame, because browsers unlock sound only
    // inside the event's own handler. Every key counts, even one that does nothing else.
    if (onGesture) onGesture();
    // ` is the QA console's key: it opens and closes the console even while its field has the
    // typing (the page never types it).
    if (code == kKeyGrave) {
        if (onKey) onKey(Key::GraveAccent);
        return;
    }
    // A field being typed in takes the editing keys (and the letters, through OnText).
    if (ui::InputField* field = ui::InputField::Focused()) {
        if (code == kKeyBackspace) field->DeleteBackward();
        if (code == kKeyEnter) field->Submit();
        return;
    }
    if (!onKey) return;
    switch (code) {
        case kKeyR:
            onKey(Key::R);
            break;
        case kKeyF1:
            onKey(Key::F1);
            break;
        default:
            break;
    }
}

void WebCanvas::OnText(const std::string& text) {
    if (!world_) return;
    if (ui::InputField* field = ui::InputField::Focused()) field->InsertText(text);
}

void WebCanvas::OnVisibility(bool hidden) {
    hidden_ = hidden;
    // The pause is sent from the event itself: Step returns early while hidden, so the loop could
    // not deliver it. The world hears of it before onVisibility is called.
    UpdatePause();
    if (onVisibility) onVisibility(hidden);
}

void WebCanvas::OnContextLost() {
    contextLost_ = true;
    Debug::LogWarning("the WebGL context was lost; the game waits for it to come back");
    UpdatePause();
}

void WebCanvas::OnContextRestored() {
    contextLost_ = false;
    emscripten_webgl_make_context_current(context_);
    // Everything the old renderer had on the GPU went with the context.
    if (world_) RenderSystem::Of(*world_).SetRenderer(nullptr);
    std::string error;
    if (!MakeRenderer(error)) {
        Debug::LogError("the WebGL context came back but " + error + ": reload the page");
        return;
    }
    if (world_) RenderSystem::Of(*world_).SetRenderer(renderer_.get());
    Debug::Log("the WebGL context is back");
    UpdatePause();
}

void WebCanvas::UpdatePause() {
    const bool paused = hidden_ || contextLost_;
    // The two reasons may overlap, and the world hears only of changes in their sum. Hidden and
    // then lost sends one pause; shown again while still lost sends nothing; the restore then
    // sends the resume.
    if (paused == paused_ || !world_) return;
    paused_ = paused;
    world_->SendApplicationPause(paused);
}

}  // namespace engine::platform

// The page's listeners call these (library_web.js).
extern "C" {

// EMSCRIPTEN_KEEPALIVE keeps these functions in the build although no C++ calls them. Events that
// come while no canvas is open are dropped.
EMSCRIPTEN_KEEPALIVE void ringrun_web_pointer(float x, float y, int pressed) {
    if (auto* canvas = engine::platform::WebCanvas::Current()) canvas->OnPointer(x, y, pressed != 0);
}

EMSCRIPTEN_KEEPALIVE void ringrun_web_key(int code) {
    if (auto* canvas = engine::platform::WebCanvas::Current()) canvas->OnKey(code);
}

EMSCRIPTEN_KEEPALIVE void ringrun_web_text(const char* text) {
    if (auto* canvas = engine::platform::WebCanvas::Current()) canvas->OnText(text);
}

EMSCRIPTEN_KEEPALIVE void ringrun_web_visibility(int hidden) {
    if (auto* canvas = engine::platform::WebCanvas::Current()) canvas->OnVisibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void ringrun_web_context(int lost) {
    auto* canvas = engine::platform::WebCanvas::Current();
    if (!canvas) return;
    if (lost)
        canvas->OnContextLost();
    else
        canvas->OnContextRestored();
}

}  // extern "C"
