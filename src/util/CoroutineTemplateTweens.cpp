// CoroutineTemplate: the value tweens (see the cycle in CoroutineTemplate.h).
#include <utility>

#include "engine/core/Time.h"
#include "util/CoroutineTemplate.h"

namespace {

using Settings = CoroutineTemplate::Settings;
using Axis = CoroutineTemplate::Axis;

// The options of a tween given none. One shared object: a curve is only read by a tween.
const Settings& DefaultSettings() {
    // Built on first use and kept until the program ends, which lets Cycle hold a reference to it
    // across its waits.
    static const Settings settings;
    return settings;
}

// The tween cycle; `apply` receives the curve's value (the fraction handed on). A template on
// the action, so that each step calls it directly; `own` holds the tween's settings, if any.
template <class Apply>
engine::Routine Cycle(float time, Apply apply, std::function<void()> onEnd, std::optional<Settings> own) {
    // `own` is a coroutine parameter and lives as long as the coroutine, so these references stay
    // valid across every co_await below.
    const Settings& settings = own ? *own : DefaultSettings();
    const engine::AnimationCurve& curve = settings.curve;
    // Stands outside the loop, so repeats do not wait for the delay again. A delay of 0 or less
    // skips the early call too, even with invokeOnceBeforeDelay set.
    if (settings.delay > 0) {
        if (settings.invokeOnceBeforeDelay) apply(curve.Evaluate(0));
        co_await engine::WaitForSeconds{settings.delay};
    }
    do {
        float t = 0;
        // With a time of 0.2 and frames of 0.08 seconds, t is 0, 0.08 and 0.16, so the curve is
        // read at 0, 0.4 and 0.8; 0.24 ends the loop. With a time of 0 or less the body is
        // skipped, so there is no division by zero.
        while (t < time) {
            apply(curve.Evaluate(t / time));
            co_await engine::WaitForNextFrame{};
            t += engine::Time::DeltaTime();
        }
        if (!settings.pingPong) {
            // The loop's last step usually falls short of the end (0.8 in the example above), so
            // the end is applied exactly here.
            apply(curve.Evaluate(1));
        } else {
            // Restarts from `time`, not from the overshot t, so the way back begins exactly at
            // curve(1): the example reads the curve at 1, 0.6 and 0.2, and the line after the loop
            // adds the exact 0.
            t = time;
            while (t > 0) {
                apply(curve.Evaluate(t / time));
                co_await engine::WaitForNextFrame{};
                t -= engine::Time::DeltaTime();
            }
            apply(curve.Evaluate(0));
        }
        // Runs once per cycle, so a repeating tween calls it each time round, ahead of the
        // interval.
        if (onEnd) onEnd();
        // Reached even with an interval of 0, and it gives up the frame then too; without it a
        // repeating tween of zero time would loop forever inside one frame.
        co_await engine::WaitForSeconds{settings.interval};
    } while (settings.repeat);
}

// An ordinary function, not a coroutine: it moves its arguments into Cycle, whose by-value
// parameters hold them for the whole run.
template <class Apply>
engine::Routine Tween(float time, Apply apply, std::function<void()> onEnd,
                      std::optional<Settings> settings) {
    return Cycle(time, std::move(apply), std::move(onEnd), std::move(settings));
}

// Unclamped: a curve that leaves 0..1 overshoots.
template <class T>
T Lerp(T from, T to, float k) {
    // From 2 to 6, a k of 0.5 gives 4 and a k of 1.2 gives 6.8.
    return from + (to - from) * k;
}

// Copies the chosen components of `value` over `current`: (1, 2, 3) and (7, 8, 9) with XZ give (7,
// 2, 9). A value outside the enum matches no case and returns `current` unchanged.
engine::Vec3 SetAxes(engine::Vec3 current, engine::Vec3 value, Axis axis) {
    switch (axis) {
        case Axis::X:
            current.x = value.x;
            break;
        case Axis::Y:
            current.y = value.y;
            break;
        case Axis::Z:
            current.z = value.z;
            break;
        case Axis::XY:
            current.x = value.x, current.y = value.y;
            break;
        case Axis::XZ:
            current.x = value.x, current.z = value.z;
            break;
        case Axis::YZ:
            current.y = value.y, current.z = value.z;
            break;
        case Axis::ALL:
            current = value;
            break;
    }
    return current;
}

// Not a coroutine, so its body runs at the call and `transform` must exist by then. The step holds
// a Ref instead of the pointer because the transform may be destroyed between frames.
engine::Routine ScaleRoutine(engine::Transform* transform, engine::Vec3 target, float time, Axis axis,
                             std::function<void()> onEnd, std::optional<Settings> settings) {
    const engine::Vec3 from = transform->LocalScale();  // read now, not when a chain gets here
    const engine::Ref<engine::Transform> scaled(transform);
    auto apply = [scaled, from, target, axis](float k) {
        engine::Transform* t = scaled.Get();
        // Only the write is skipped: the tween keeps its timing and still calls onEnd.
        if (!t) return;
        // The scale is read afresh at each step for the components outside `axis`, while the
        // chosen ones are computed from the fixed `from`.
        t->SetLocalScale(SetAxes(t->LocalScale(), Lerp(from, target, k), axis));
    };
    return Tween(time, std::move(apply), std::move(onEnd), std::move(settings));
}

}  // namespace

CoroutineItem CoroutineTemplate::LerpCoroutine(engine::Behaviour* host, float time, float from, float to,
                                               std::function<void(float)> action, std::function<void()> onEnd,
                                               std::optional<Settings> settings) {
    // The closure owns the action and both end values, since it runs in later frames, after this
    // call has returned. The action is called without a test, so it must be set.
    auto apply = [action = std::move(action), from, to](float k) { action(Lerp(from, to, k)); };
    return CoroutineItem(host, Tween(time, std::move(apply), std::move(onEnd), std::move(settings)), true);
}

CoroutineChainItem CoroutineTemplate::LerpCoroutine(engine::Behaviour* host, bool chainHead, float time,
                                                    float from, float to, std::function<void(float)> action,
                                                    std::function<void()> onEnd,
                                                    std::optional<Settings> settings) {
    auto apply = [action = std::move(action), from, to](float k) { action(Lerp(from, to, k)); };
    // The routine is built either way; with `chainHead` false it waits until the step before it,
    // or a call to Start, runs it.
    return CoroutineChainItem(host, Tween(time, std::move(apply), std::move(onEnd), std::move(settings)),
                              chainHead);
}

CoroutineChainItem CoroutineTemplate::LerpCoroutine(engine::Behaviour* host, bool chainHead, float time,
                                                    engine::Vec3 from, engine::Vec3 to,
                                                    std::function<void(engine::Vec3)> action,
                                                    std::function<void()> onEnd,
                                                    std::optional<Settings> settings) {
    // One k serves all three components, so the value moves along a straight line: halfway from
    // (0, 0, 0) to (2, 4, 6) is (1, 2, 3).
    auto apply = [action = std::move(action), from, to](float k) { action(Lerp(from, to, k)); };
    return CoroutineChainItem(host, Tween(time, std::move(apply), std::move(onEnd), std::move(settings)),
                              chainHead);
}

CoroutineItem CoroutineTemplate::ChangeAlpha(engine::Behaviour* host, float time,
                                             engine::ui::Graphic* graphic, float to,
                                             std::function<void()> onEnd, std::optional<Settings> settings) {
    // Read during the call, so `graphic` must exist here; later steps tolerate its loss.
    const engine::Color from = graphic->Color();
    // Red, green and blue are equal at both ends, so only alpha changes between steps. A colour
    // set elsewhere during the tween is overwritten at the next step.
    const engine::Color end{from.r, from.g, from.b, to};
    const engine::Ref<engine::ui::Graphic> target(graphic);
    auto apply = [target, from, end](float k) {
        if (engine::ui::Graphic* g = target.Get()) g->SetColor(Lerp(from, end, k));
    };
    return CoroutineItem(host, Tween(time, std::move(apply), std::move(onEnd), std::move(settings)), true);
}

CoroutineItem CoroutineTemplate::MoveTo(engine::Behaviour* host, engine::Vec3 target, float time, Axis axis,
                                        engine::Space space, std::function<void()> onEnd,
                                        std::optional<Settings> settings) {
    engine::Transform* transform = host->GetTransform();
    // Chosen once, because the start value and each step's read and write must use the same space.
    // Anything other than Space::World is handled as local.
    const bool world = space == engine::Space::World;
    const engine::Vec3 from = world ? transform->Position() : transform->LocalPosition();
    const engine::Ref<engine::Transform> moved(transform);
    auto apply = [moved, world, from, target, axis](float k) {
        engine::Transform* t = moved.Get();
        if (!t) return;
        const engine::Vec3 value = Lerp(from, target, k);
        if (world) {
            t->SetPosition(SetAxes(t->Position(), value, axis));
        } else {
            t->SetLocalPosition(SetAxes(t->LocalPosition(), value, axis));
        }
    };
    return CoroutineItem(host, Tween(time, std::move(apply), std::move(onEnd), std::move(settings)), true);
}

CoroutineChainItem CoroutineTemplate::ScaleTo(engine::Behaviour* host, bool chainHead, engine::Vec3 target,
                                              float time, Axis axis, std::function<void()> onEnd,
                                              std::optional<Settings> settings) {
    // ScaleRoutine runs here whatever `chainHead` says. If two steps are built while the scale is
    // 1, the first growing to 2 and the second returning to 1, the second goes from 1 to 1 and so
    // snaps back at its first step.
    return CoroutineChainItem(
        host, ScaleRoutine(host->GetTransform(), target, time, axis, std::move(onEnd), std::move(settings)),
        chainHead);
}

// `host` only runs the routine and may belong to another object; if it ends, the scaling stops
// where it is, even though `transform` lives on.
CoroutineItem CoroutineTemplate::ScaleTo(engine::Behaviour* host, engine::Transform* transform,
                                         engine::Vec3 target, float time, Axis axis,
                                         std::function<void()> onEnd, std::optional<Settings> settings) {
    return CoroutineItem(
        host, ScaleRoutine(transform, target, time, axis, std::move(onEnd), std::move(settings)), true);
}

CoroutineChainItem CoroutineTemplate::ScaleTo(engine::Behaviour* host, bool chainHead,
                                              engine::Transform* transform, engine::Vec3 target, float time,
                                              Axis axis, std::function<void()> onEnd,
                                              std::optional<Settings> settings) {
    // The links of the chain belong to the item returned here, so keep it, or call Then on it, to
    // add the next step.
    return CoroutineChainItem(
        host, ScaleRoutine(transform, target, time, axis, std::move(onEnd), std::move(settings)), chainHead);
}
