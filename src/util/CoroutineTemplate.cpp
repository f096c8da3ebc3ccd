// CoroutineTemplate: settings, curves and the timed actions (the tweens are in
// CoroutineTemplateTweens.cpp).
#include "util/CoroutineTemplate.h"

#include <utility>

namespace {

// The routines below take everything by value: a coroutine keeps its parameters, not what
// they refer to.

engine::Routine WaitAndDo(float time, std::function<void()> action) {
    co_await engine::WaitForSeconds{time};
    action();
}

engine::Routine DoAfterNextFrame(std::function<void()> action) {
    co_await engine::WaitForNextFrame{};
    action();
}

// Has no exit of its own: it runs until its item is stopped or its host ends.
engine::Routine RepeatForever(float interval, std::function<void(int)> action) {
    for (int i = 0;; ++i) {
        // Acts before waiting, so action(0) runs inside the call that starts the routine.
        action(i);
        co_await engine::WaitForSeconds{interval};
    }
}

engine::Routine RepeatTimes(int repetitions, float interval, std::function<void(int)> action,
                            std::function<void()> onEnd) {
    // Waits before each action: with 3 repetitions and an interval of 0.5 the actions come about
    // 0.5, 1.0 and 1.5 seconds after the start, and onEnd follows the third without another wait.
    // With 0 or fewer repetitions no action runs and onEnd is called at once.
    for (int i = 0; i < repetitions; ++i) {
        co_await engine::WaitForSeconds{interval};
        action(i);
    }
    if (onEnd) onEnd();
}

}  // namespace

// Passes no curve, so the linear default is chosen in one place, the constructor below.
CoroutineTemplate::Settings::Settings() : Settings(false, 0, false, false, 0, std::nullopt) {}

CoroutineTemplate::Settings::Settings(bool invokeOnceBeforeDelay, float delay, bool pingPong, bool repeat,
                                      float interval, std::optional<engine::AnimationCurve> curve)
    : invokeOnceBeforeDelay(invokeOnceBeforeDelay),
      delay(delay),
      pingPong(pingPong),
      repeat(repeat),
      interval(interval),
      curve(curve ? std::move(*curve) : LinearCurve()) {}

engine::AnimationCurve CoroutineTemplate::LinearCurve() {
    return engine::AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}});
}

// Both slopes are 0, so the curve leaves and arrives flat: 0.25 yields 3 * 0.0625 - 2 * 0.015625 =
// 0.15625, while 0.5 yields 0.5.
engine::AnimationCurve CoroutineTemplate::EaseInOutCurve() {
    return engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

CoroutineItem CoroutineTemplate::WaitAndDoCoroutine(engine::Behaviour* host, float time,
                                                    std::function<void()> action) {
    return CoroutineItem(host, WaitAndDo(time, std::move(action)), true);
}

CoroutineItem CoroutineTemplate::DoAfterNextFrameCoroutine(engine::Behaviour* host,
                                                           std::function<void()> action) {
    return CoroutineItem(host, DoAfterNextFrame(std::move(action)), true);
}

CoroutineItem CoroutineTemplate::RepeatCoroutine(engine::Behaviour* host, float interval,
                                                 std::function<void(int)> action) {
    return CoroutineItem(host, RepeatForever(interval, std::move(action)), true);
}

CoroutineItem CoroutineTemplate::RepeatCoroutine(engine::Behaviour* host, int repetitions, float interval,
                                                 std::function<void(int)> action,
                                                 std::function<void()> onEnd) {
    return CoroutineItem(host, RepeatTimes(repetitions, interval, std::move(action), std::move(onEnd)), true);
}
