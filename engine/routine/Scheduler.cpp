#include "engine/routine/Scheduler.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Scheduler::Scheduler() {
    runs_.resize(1);
}

Scheduler::~Scheduler() {
    // Routine objects may outlive the world: they must not think they still run.
    for (Run& run : runs_) {
        if (run.live && run.frame) run.frame->running = false;
    }
}

RoutineHandle Scheduler::Allocate(Behaviour* host, const std::shared_ptr<Routine::Frame>& frame) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(runs_.size());
        runs_.emplace_back();
    }
    Run& run = runs_[index];
    run.frame = frame;
    frame->running = true;
    run.host = host;
    run.live = true;
    run.wait = Wait::None;
    run.parent = {};
    run.child = {};
    // Link at the head of the host's list.
    run.prevInHost = 0;
    run.nextInHost = host->firstRun_;
    if (host->firstRun_) runs_[host->firstRun_].prevInHost = index;
    host->firstRun_ = index;
    ++running_;
    const RoutineHandle h{index, run.generation};
    frame->handle.promise().scheduler = this;
    frame->handle.promise().run = h;
    return h;
}

void Scheduler::Free(RoutineHandle h) {
    Run& run = runs_[h.index];
    if (run.prevInHost) {
        runs_[run.prevInHost].nextInHost = run.nextInHost;
    } else {
        run.host->firstRun_ = run.nextInHost;
    }
    if (run.nextInHost) runs_[run.nextInHost].prevInHost = run.prevInHost;
    run.live = false;
    if (++run.generation == 0) run.generation = 1;
    run.frame->running = false;
    run.frame.reset();  // the running step, if any, keeps its own reference (see Resume)
    run.op = AsyncOperation();
    run.host = nullptr;
    free_.push_back(h.index);
    --running_;
}

RoutineHandle Scheduler::Start(Behaviour* host, Routine routine) {
    assert(host && "a routine needs a host");
    if (!routine.Valid() || routine.Done()) return {};
    if (routine.Running()) {
        Debug::LogWarning("a routine that is already running was started again", host);
        return {};
    }
    if (!host->GetGameObject()->ActiveInHierarchy()) {
        Debug::LogWarning("a routine cannot start on an inactive object", host);
        return {};
    }
    const RoutineHandle h = Allocate(host, routine.frame_);
    Continue(h);
    return h;
}

void Scheduler::Continue(RoutineHandle h) {
    Run* run = Get(h);
    if (!run) return;
    // Stopped while waiting for a nested routine: wait for it again, from its own point (which
    // may be a wait for a routine of its own, and so on down).
    std::shared_ptr<Routine::Frame> child = std::move(run->frame->awaitedChild);
    if (child && !child->handle.done() && !child->running && NestChild(h, std::move(child))) return;
    Resume(h);
}

bool Scheduler::StartNested(RoutineHandle parent, Routine child) {
    Run* p = Get(parent);
    if (!p) return true;  // stopped during this step: stay where it is
    if (!child.Valid() || child.Done()) return false;
    if (child.Running()) {
        Debug::LogWarning("a routine that is already running was awaited", p->host);
        return false;
    }
    return NestChild(parent, child.frame_);
}

bool Scheduler::NestChild(RoutineHandle parent, std::shared_ptr<Routine::Frame> child) {
    Run* p = Get(parent);
    Behaviour* host = p->host;
    p->wait = Wait::StartingChild;
    const RoutineHandle c = Allocate(host, child);
    runs_[c.index].parent = parent;
    Continue(c);
    p = Get(parent);
    if (!p) {
        Stop(c);  // the parent was stopped during the child's first step: the child goes with it
        return true;
    }
    if (Get(c)) {
        p->wait = Wait::Child;
        p->child = c;
        return true;
    }
    p->wait = Wait::None;
    return false;
}

void Scheduler::Resume(RoutineHandle h) {
    while (true) {
        Run* run = Get(h);
        if (!run) return;
        // Keep the coroutine alive through its step even if the run is stopped inside it.
        const std::shared_ptr<Routine::Frame> keep = run->frame;
        Routine::Handle co = keep->handle;  // resume() is not const everywhere
        co.promise().scheduler = this;
        co.promise().run = h;
        run->wait = Wait::None;
        co.resume();
        run = Get(h);
        if (!run || !co.done()) return;  // stopped, or waiting: its awaiter has queued it
        const RoutineHandle parent = run->parent;
        Free(h);
        Run* p = Get(parent);
        if (!p || p->wait != Wait::Child || p->child != h) return;
        p->child = {};
        h = parent;  // a parent waiting for this routine goes on at once
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    Run* run = Get(handle);
    if (!run) return;
    const RoutineHandle child = run->wait == Wait::Child ? run->child : RoutineHandle{};
    if (const Run* c = Get(child)) run->frame->awaitedChild = c->frame;
    Free(handle);
    Stop(child);
}

void Scheduler::StopAll(Behaviour* host) {
    while (host->firstRun_) {
        const uint32_t index = host->firstRun_;
        Stop({index, runs_[index].generation});
    }
}

void Scheduler::BeginFrame(int frame, double time) {
    frame_ = frame;
    time_ = time;
}

void Scheduler::Enqueue(RoutineHandle h, Wait wait) {
    Run* run = Get(h);
    if (!run) return;  // stopped during its own step
    run->wait = wait;
    run->waitFrame = frame_;
    if (wait == Wait::EndOfFrame) {
        endWaiters_.push_back({h, wait});
    } else {
        (inFramePhase_ ? framePending_ : frameWaiters_).push_back({h, wait});
    }
}

void Scheduler::WaitNextFrame(RoutineHandle run) {
    Enqueue(run, Wait::NextFrame);
}

void Scheduler::WaitSeconds(RoutineHandle h, float seconds) {
    if (Run* run = Get(h)) run->until = time_ + seconds;
    Enqueue(h, Wait::Seconds);
}

void Scheduler::WaitEndOfFrame(RoutineHandle run) {
    Enqueue(run, Wait::EndOfFrame);
}

void Scheduler::WaitAsync(RoutineHandle h, AsyncOperation op) {
    if (Run* run = Get(h)) run->op = std::move(op);
    Enqueue(h, Wait::Async);
}

void Scheduler::ResumeFrameWaiters() {
    frameProcessing_.swap(frameWaiters_);
    frameWaiters_.clear();
    inFramePhase_ = true;
    for (const Waiter& w : frameProcessing_) {
        const Run* run = Get(w.run);
        if (!run || run->wait != w.wait) continue;  // stopped since
        bool due = run->waitFrame < frame_;
        if (due && w.wait == Wait::Seconds) due = time_ + kTimeSlack >= run->until;
        if (due && w.wait == Wait::Async) due = run->op.IsDone();
        if (due) {
            Resume(w.run);
        } else {
            frameWaiters_.push_back(w);
        }
    }
    inFramePhase_ = false;
    frameWaiters_.insert(frameWaiters_.end(), framePending_.begin(), framePending_.end());
    framePending_.clear();
    frameProcessing_.clear();
}

void Scheduler::ResumeEndOfFrame() {
    endProcessing_.swap(endWaiters_);
    endWaiters_.clear();
    for (const Waiter& w : endProcessing_) {
        const Run* run = Get(w.run);
        if (run && run->wait == Wait::EndOfFrame) Resume(w.run);
    }
    endProcessing_.clear();
}

}  // namespace engine
