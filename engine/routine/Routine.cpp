/*
 * Connects coroutines to the scheduler that drives them. The scheduler writes itself and the
 * current run into the promise before each resume, and the awaiters read both back to register
 * their wait. An awaiter therefore relies on the coroutine having been resumed by a scheduler,
 * never directly through its handle.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"

namespace engine {

Routine Routine::promise_type::get_return_object() {
    Routine routine;
    // The Frame owns the coroutine from here and destroys it with the last Routine or run that
    // shares it.
    routine.frame_ = std::make_shared<Frame>(Handle::from_promise(*this));
    return routine;
}

void Routine::promise_type::unhandled_exception() noexcept {
    // No exception may cross the frame loop: the routine ends here.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a routine ended with an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("a routine ended with an exception");
    }
}

bool Routine::Done() const {
    return frame_ && frame_->handle.done();
}

bool Routine::Running() const {
    return frame_ && frame_->running;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitNextFrame(h.promise().run);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitSeconds(h.promise().run, seconds);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitEndOfFrame(h.promise().run);
}

// A false result means there is nothing to wait for, so the caller goes on without suspending.
bool NestedAwaiter::await_suspend(Routine::Handle h) {
    return h.promise().scheduler->StartNested(h.promise().run, std::move(child));
}

void AsyncAwaiter::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitAsync(h.promise().run, op);
}

}  // namespace engine
