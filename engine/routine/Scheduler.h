// The frame-routine scheduler of a world. Behaviours start and stop routines through it; the
// world resumes waiting routines in two phases of each frame (see World::Tick). Waiting needs
// no allocation: the wait lists keep their capacity from frame to frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Behaviour* host, Routine routine);
    // Stops a run (and the nested routine it waits for). The routine keeps its point.
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour* host);
    bool IsRunning(RoutineHandle handle) const { return Get(handle) != nullptr; }
    size_t RunningCount() const { return running_; }

    // Frame phases, called by the world.
    void BeginFrame(int frame, double time);
    void ResumeFrameWaiters();  // next frame, seconds, async operations
    void ResumeEndOfFrame();

    // For the awaiters.
    void WaitNextFrame(RoutineHandle run);
    void WaitSeconds(RoutineHandle run, float seconds);
    void WaitEndOfFrame(RoutineHandle run);
    void WaitAsync(RoutineHandle run, AsyncOperation op);
    // Starts `child` nested under `parent`; false when the parent can go on at once.
    bool StartNested(RoutineHandle parent, Routine child);

    // Game time that counts as "reached" although float sums fall a hair short.
    static constexpr double kTimeSlack = 1e-6;

private:
    enum class Wait : uint8_t { None, NextFrame, Seconds, EndOfFrame, Async, Child, StartingChild };
    struct Run {
        std::shared_ptr<Routine::Frame> frame;
        Behaviour* host = nullptr;
        uint32_t generation = 1;
        bool live = false;
        Wait wait = Wait::None;
        int waitFrame = 0;
        double until = 0;
        AsyncOperation op;
        RoutineHandle parent{};
        RoutineHandle child{};
        uint32_t prevInHost = 0, nextInHost = 0;
    };
    struct Waiter {
        RoutineHandle run;
        Wait wait;
    };

    Run* Get(RoutineHandle h) {
        return h.index < runs_.size() && runs_[h.index].live && runs_[h.index].generation == h.generation
                   ? &runs_[h.index]
                   : nullptr;
    }
    const Run* Get(RoutineHandle h) const { return const_cast<Scheduler*>(this)->Get(h); }
    RoutineHandle Allocate(Behaviour* host, const std::shared_ptr<Routine::Frame>& frame);
    // Runs `child` nested under `parent`; true when the parent must wait for it.
    bool NestChild(RoutineHandle parent, std::shared_ptr<Routine::Frame> child);
    void Free(RoutineHandle h);
    void Resume(RoutineHandle h);
    // A run (re)started: it waits again for the nested routine it was stopped waiting for,
    // else it resumes.
    void Continue(RoutineHandle h);
    void Enqueue(RoutineHandle run, Wait wait);

    std::vector<Run> runs_;  // slot 0 is never used, so index 0 means "none"
    std::vector<uint32_t> free_;
    size_t running_ = 0;
    int frame_ = -1;
    double time_ = 0;

    std::vector<Waiter> frameWaiters_, framePending_, frameProcessing_;
    bool inFramePhase_ = false;
    std::vector<Waiter> endWaiters_, endProcessing_;
};

}  // namespace engine
