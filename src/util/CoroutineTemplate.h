// CoroutineTemplate: ready-made frame routines started on a host behaviour.
//
// Timed actions (wait then act, act after the next frame, repeats) and value tweens (float,
// vector, colour, position, scale) over a duration with a curve and options. Every operation
// builds its routine at the call, so start values (the current position, scale or colour)
// are read at the call, not when a chained step starts later; the plain forms start at once
// (the first step runs inside the call), the chained forms only when `chainHead` is true.
// The host must exist and be active; destroying or deactivating it ends its routines,
// including a chain's pending steps. Times are seconds of game time.
//
// Value tween cycle (what every tween does, k being the curve's value at normalised time):
//   1. with a delay: call the action once with curve(0) if invokeOnceBeforeDelay, then wait;
//   2. t = 0; while t < time: action(curve(t / time)), wait a frame, t += frame time;
//   3. action(curve(1)), or with pingPong run t back down to 0 the same way and end on curve(0);
//   4. onEnd; wait `interval` (0 lasts until a later frame); with `repeat`, back to 2.
// Values are lerped unclamped, so a curve leaving 0..1 overshoots. A time of 0 or less sets
// the end value at once. The routine ends one `interval` after onEnd, which is when a chained
// next step starts.
#pragma once

#include <functional>
#include <optional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Space.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "util/CoroutineChainItem.h"
#include "util/CoroutineItem.h"

class CoroutineTemplate {
public:
    // Which components of a vector a move or scale tween sets; the others keep the value the
    // target has at each step (so they follow whatever else moves it). Other values set none.
    enum class Axis { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, ALL = 6 };

    // Options of a tween. A tween given none uses a default Settings.
    struct Settings {
        bool invokeOnceBeforeDelay;    // with a delay, call the action with curve(0) before waiting
        float delay;                   // seconds before the first cycle only
        bool pingPong;                 // each cycle runs forward, then back over the same time
        bool repeat;                   // cycles again after each interval, forever
        float interval;                // seconds after each cycle, the last one included
        engine::AnimationCurve curve;  // normalised time 0..1 -> fraction handed on

        // No delay, no ping-pong, no repeat, no interval, the linear curve.
        Settings();
        // All six values; a missing curve becomes the linear curve.
        Settings(bool invokeOnceBeforeDelay, float delay, bool pingPong, bool repeat, float interval,
                 std::optional<engine::AnimationCurve> curve);
    };

    // --- Timed actions -------------------------------------------------------------------

    // Calls `action` once, in the first frame at which `time` seconds have passed since the call.
    static CoroutineItem WaitAndDoCoroutine(engine::Behaviour* host, float time,
                                            std::function<void()> action);
    // Calls `action` in the frame after the call (never in the frame of the call).
    static CoroutineItem DoAfterNextFrameCoroutine(engine::Behaviour* host, std::function<void()> action);
    // Calls action(0) at once, then action(1), action(2), ... every `interval` seconds, without end.
    static CoroutineItem RepeatCoroutine(engine::Behaviour* host, float interval,
                                         std::function<void(int)> action);
    // Waits `interval`, calls action(i), for i = 0 .. repetitions - 1; then calls onEnd (if set) at
    // once after the last action.
    static CoroutineItem RepeatCoroutine(engine::Behaviour* host, int repetitions, float interval,
                                         std::function<void(int)> action, std::function<void()> onEnd = {});

    // --- Tweens ----------------------------------------------------------------------------

    // Float tween from `from` to `to` over `time` seconds; starts at once.
    static CoroutineItem LerpCoroutine(engine::Behaviour* host, float time, float from, float to,
                                       std::function<void(float)> action, std::function<void()> onEnd = {},
                                       std::optional<Settings> settings = std::nullopt);
    // The same as a chain step; starts at once only if `chainHead`.
    static CoroutineChainItem LerpCoroutine(engine::Behaviour* host, bool chainHead, float time, float from,
                                            float to, std::function<void(float)> action,
                                            std::function<void()> onEnd = {},
                                            std::optional<Settings> settings = std::nullopt);
    // Vector tween (componentwise) as a chain step; starts at once only if `chainHead`.
    static CoroutineChainItem LerpCoroutine(engine::Behaviour* host, bool chainHead, float time,
                                            engine::Vec3 from, engine::Vec3 to,
                                            std::function<void(engine::Vec3)> action,
                                            std::function<void()> onEnd = {},
                                            std::optional<Settings> settings = std::nullopt);
    // Tweens the graphic's colour from its colour at the call to the same colour with alpha
    // `to`; each step sets the whole colour. Starts at once.
    static CoroutineItem ChangeAlpha(engine::Behaviour* host, float time, engine::ui::Graphic* graphic,
                                     float to, std::function<void()> onEnd = {},
                                     std::optional<Settings> settings = std::nullopt);
    // Tweens the host's own position from where it is at the call to `target`: world position
    // with Space::World, local position with Space::Self; each step sets the `axis`
    // components. Starts at once.
    static CoroutineItem MoveTo(engine::Behaviour* host, engine::Vec3 target, float time, Axis axis,
                                engine::Space space, std::function<void()> onEnd = {},
                                std::optional<Settings> settings = std::nullopt);
    // Tweens the host's own local scale from its scale at the call to `target`, setting the
    // `axis` components, as a chain step; starts at once only if `chainHead`.
    static CoroutineChainItem ScaleTo(engine::Behaviour* host, bool chainHead, engine::Vec3 target,
                                      float time, Axis axis, std::function<void()> onEnd = {},
                                      std::optional<Settings> settings = std::nullopt);
    // The same on `transform` (run by `host`); starts at once.
    static CoroutineItem ScaleTo(engine::Behaviour* host, engine::Transform* transform, engine::Vec3 target,
                                 float time, Axis axis, std::function<void()> onEnd = {},
                                 std::optional<Settings> settings = std::nullopt);
    // The same on `transform` as a chain step; starts at once only if `chainHead`.
    static CoroutineChainItem ScaleTo(engine::Behaviour* host, bool chainHead, engine::Transform* transform,
                                      engine::Vec3 target, float time, Axis axis,
                                      std::function<void()> onEnd = {},
                                      std::optional<Settings> settings = std::nullopt);

    // --- Curves (a new curve object each call) ----------------------------------------------

    // f(k) = k on 0..1.
    static engine::AnimationCurve LinearCurve();
    // f(k) = 3k^2 - 2k^3 on 0..1: slow start and end.
    static engine::AnimationCurve EaseInOutCurve();
};
