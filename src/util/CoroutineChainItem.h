// CoroutineChainItem: an item that starts the next item of its chain when its routine ends.
//
//   CoroutineChainItem a = CoroutineTemplate::ScaleTo(host, true, big, 0.2f, Axis::ALL);
//   a.Then(CoroutineTemplate::ScaleTo(host, false, small, 0.2f, Axis::ALL)).Then(fade);
//
// Like every CoroutineItem it is a shared handle: copies name the same chain step, so the
// item Then() returns can be kept, stopped or chained further from any copy. A step holds the
// step after it (shared) and knows the one before it (weak), so a chain lives as long as a
// handle to its head or a running step of it exists.
#pragma once

#include <memory>
#include <optional>

#include "util/CoroutineItem.h"

class CoroutineChainItem : public CoroutineItem {
public:
    // A step for `routine` on `host`; only the head of a chain (`head` true) starts at once, the
    // others are started by the step before them.
    CoroutineChainItem(engine::Behaviour* host, engine::Routine routine, bool head);
    // A new step with the host and the routine object of `other`, not its handle or links.
    CoroutineChainItem(const CoroutineItem& other, SameRoutineTag);

    // Runs `routine` nested on the host and, once it has finished, starts the next step (if one
    // is set by then). Stopping this item, or the end of its host, ends the chain here.
    void Start() override;

    // Makes `nextCoroutine` run after this step: stops it (it keeps its point, so an item that
    // was already running goes on from there, and a wait it had begun counts as over), links a
    // new step on the same host and routine behind this one and returns that step, so calls
    // chain: a.Then(b).Then(c). Steps already linked behind the given item are not carried
    // over; build chains front to back.
    CoroutineChainItem Then(CoroutineItem nextCoroutine);

    // The step after this one, if any.
    std::optional<CoroutineChainItem> NextCoroutine() const;
    // The step this one follows, if any (and still held by someone).
    std::optional<CoroutineChainItem> ParrentCoroutine() const;

private:
    friend class CoroutineItem;
    struct ChainState : State {
        ChainState() { chain = true; }
        std::shared_ptr<ChainState> nextCoroutine;
        std::weak_ptr<ChainState> parrentCoroutine;
    };

    explicit CoroutineChainItem(std::shared_ptr<State> state) : CoroutineItem(std::move(state)) {}
    // This step's state, to read or link (no shared count taken).
    ChainState& Step() const { return static_cast<ChainState&>(*state_); }
    // This step's state, shared, for what must keep it alive.
    std::shared_ptr<ChainState> Chain() const { return std::static_pointer_cast<ChainState>(state_); }
    // The wrapper routine of one step; it holds the step, so the chain outlives its handles.
    static engine::Routine RunStep(std::shared_ptr<ChainState> step);
};
