// Frame routines: C++20 coroutines run by a behaviour's scheduler.
//
//   engine::Routine Blink(Ref<Light> light) {
//       while (true) {
//           co_await engine::WaitForSeconds{0.5f};
//           if (!light) co_return;  // the world may have changed across the wait
//           light->Toggle();
//       }
//   }
//   RoutineHandle h = StartCoroutine(Blink(light));
//
// A routine's first step runs inside StartCoroutine. Each co_await waits for the next frame,
// some seconds of game time, the end of the frame, a nested routine (co_await another Routine:
// it runs on the same host and the caller goes on when it finishes) or an AsyncOperation.
// Stopping a routine leaves the routine object at the point it reached; starting the same
// object again goes on from there (a wait it had begun counts as over; a nested routine it was
// waiting for is waited for again, and goes on from its own point). Copies of a Routine share
// one coroutine.
//
// Pass parameters by value: a coroutine keeps its parameters, not what they point to.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/routine/CoroutineCompat.h"

namespace engine {

class Scheduler;
class AsyncOperation;

// Names one run of a routine on a host; empty (false) when no routine was started.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    // Holds a coroutine (a default-constructed Routine holds none).
    bool Valid() const { return frame_ != nullptr; }
    // The coroutine ran to its end.
    bool Done() const;
    // The coroutine is being run by a scheduler right now.
    bool Running() const;
    friend bool operator==(const Routine& a, const Routine& b) { return a.frame_ == b.frame_; }

    struct Frame;

private:
    friend class Scheduler;
    friend struct NestedAwaiter;
    std::shared_ptr<Frame> frame_;
};

struct Routine::promise_type {
    Scheduler* scheduler = nullptr;
    RoutineHandle run{};  // the run that drives this coroutine now (or last did)

    Routine get_return_object();
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
};

struct Routine::Frame {
    explicit Frame(Handle h) : handle(h) {}
    ~Frame() {
        if (handle) handle.destroy();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    Handle handle;
    bool running = false;  // a scheduler runs it now
    // The nested routine it was waiting for when it was stopped: started again, it waits for
    // that one to finish first.
    std::shared_ptr<Frame> awaitedChild;
};

// co_await WaitForNextFrame{}: goes on in the routine phase of the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds{s}: goes on at the first later frame whose game time is at least
// `s` seconds after the wait began.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitForEndOfFrame{}: goes on after this frame is drawn, in the order of waiting.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline NestedAwaiter operator co_await(Routine child) {
    return {std::move(child)};
}

}  // namespace engine
