// AsyncOperation: something that completes on a later frame (a scene load, say). Copies share
// one state; a routine can co_await it.
#pragma once

#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {

class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    bool IsDone() const { return state_->done; }
    // 0..1; 1 once done.
    float Progress() const { return state_->done ? 1.0f : state_->progress; }
    // Done without doing its job (a scene that does not exist, say); Error() says why.
    bool Failed() const { return state_->failed; }
    const std::string& Error() const { return state_->error; }

    // For the producer.
    void SetProgress(float progress) { state_->progress = progress; }
    void Complete() { state_->done = true; }
    // Completes with Failed() and the reason.
    void Fail(std::string error) {
        state_->failed = true;
        state_->error = std::move(error);
        state_->done = true;
    }

private:
    struct State {
        bool done = false;
        bool failed = false;
        float progress = 0;
        std::string error;
    };
    std::shared_ptr<State> state_;
};

struct AsyncAwaiter {
    AsyncOperation op;
    bool await_ready() const noexcept { return op.IsDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline AsyncAwaiter operator co_await(AsyncOperation op) {
    return {std::move(op)};
}

}  // namespace engine
