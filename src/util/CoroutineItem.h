// CoroutineItem: the handle of one frame routine on its host behaviour (start, stop).
//
// An item is a small shared handle: every C++ copy of an item names the same item (the same
// host, routine and running handle), so items can be passed, returned and stored by value and
// Stop() through any copy stops the run that Start() began through another. The one way to
// get a *new* item on the same host and routine, without the running handle, is the
// constructor tagged kSameRoutine.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class CoroutineItem {
public:
    // Tag of the constructor that makes a new item on another item's host and routine.
    struct SameRoutineTag {};
    static constexpr SameRoutineTag kSameRoutine{};

    // An empty item: no host, no routine; Start and Stop do nothing.
    CoroutineItem();
    // An item for `routine` on `host`; with `start` it starts at once (the routine's first step
    // runs inside this call).
    CoroutineItem(engine::Behaviour* host, engine::Routine routine, bool start);
    // A new item with the host and the routine object of `other`, not its running handle.
    // Starting it goes on from wherever that routine object stopped.
    CoroutineItem(const CoroutineItem& other, SameRoutineTag);

    CoroutineItem(const CoroutineItem&) = default;
    CoroutineItem& operator=(const CoroutineItem&) = default;
    virtual ~CoroutineItem() = default;

    // Starts the routine on the host and keeps the running handle. Does nothing once the host
    // is gone; the host must be active (the engine refuses an inactive host with a warning).
    virtual void Start();
    // Stops the run begun by Start, if any; the routine keeps its point.
    virtual void Stop();
    // The handle kept by Start (empty before it, or when the engine refused to start).
    virtual engine::RoutineHandle Coroutine() const;

    // The host behaviour, or nullptr once it is gone.
    engine::Behaviour* Host() const { return state_->host.Get(); }
    // The routine this item runs (copies of a Routine share one coroutine).
    const engine::Routine& GetRoutine() const { return state_->routine; }
    // Both handles name the same item.
    bool SameItem(const CoroutineItem& other) const { return state_ == other.state_; }

protected:
    // What every copy of one item shares.
    struct State {
        virtual ~State() = default;
        engine::Ref<engine::Behaviour> host;
        engine::Routine routine;
        engine::RoutineHandle coroutine;  // the run begun by the last Start
        bool chain = false;               // a CoroutineChainItem's state (a ChainState)
    };

    explicit CoroutineItem(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // Starts `routine` on the host and keeps the handle: the plain start, without chaining.
    void StartOnHost(engine::Routine routine);

    std::shared_ptr<State> state_;
};
