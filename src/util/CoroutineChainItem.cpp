/*
 * Builds chains by wrapping each step's routine in RunStep, a coroutine that awaits the routine
 * and then starts the linked step. Then links two steps through their shared states, and Start
 * puts the wrapper, not the bare routine, on the host. The forward link is shared and the backward
 * one weak, so two neighbours do not keep each other alive.
 */
#include "util/CoroutineChainItem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

CoroutineChainItem::CoroutineChainItem(engine::Behaviour* host, engine::Routine routine, bool head)
    : CoroutineItem(std::make_shared<ChainState>()) {
    state_->host = host;
    state_->routine = std::move(routine);
    // Started here rather than by the base constructor, which would not chain.
    if (head) Start();
}

CoroutineChainItem::CoroutineChainItem(const CoroutineItem& other, SameRoutineTag)
    : CoroutineChainItem(other.Host(), other.GetRoutine(), false) {}

engine::Routine CoroutineChainItem::RunStep(std::shared_ptr<ChainState> step) {
    co_await step->routine;
    // Read only after the wait, so a step linked while this one is running still gets started.
    if (step->nextCoroutine) CoroutineChainItem(step->nextCoroutine).Start();
}

void CoroutineChainItem::Start() {
    engine::Behaviour* host = Host();
    if (!host) return;
    // A second wrapper would run the same routine's end twice and start the next step early.
    if (state_->coroutine && engine::World::Current().Routines().IsRunning(state_->coroutine)) {
        engine::Debug::LogWarning("a chain item that is already running was started again", host);
        return;
    }
    StartOnHost(RunStep(Chain()));
}

CoroutineChainItem CoroutineChainItem::Then(CoroutineItem nextCoroutine) {
    // Without this the item's old run and the new step would both drive the one routine object.
    nextCoroutine.Stop();
    CoroutineChainItem copy(nextCoroutine, kSameRoutine);
    Step().nextCoroutine = copy.Chain();
    copy.Step().parrentCoroutine = Chain();
    return copy;
}

std::optional<CoroutineChainItem> CoroutineChainItem::NextCoroutine() const {
    if (!Step().nextCoroutine) return std::nullopt;
    return CoroutineChainItem(Step().nextCoroutine);
}

std::optional<CoroutineChainItem> CoroutineChainItem::ParrentCoroutine() const {
    std::shared_ptr<ChainState> parent = Step().parrentCoroutine.lock();
    if (!parent) return std::nullopt;
    return CoroutineChainItem(std::move(parent));
}
