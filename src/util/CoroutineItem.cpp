#include "util/CoroutineItem.h"

#include <utility>

#include "util/CoroutineChainItem.h"

CoroutineItem::CoroutineItem() : state_(std::make_shared<State>()) {}

CoroutineItem::CoroutineItem(engine::Behaviour* host, engine::Routine routine, bool start) : CoroutineItem() {
    state_->host = host;
    state_->routine = std::move(routine);
    if (start) Start();
}

CoroutineItem::CoroutineItem(const CoroutineItem& other, SameRoutineTag)
    : CoroutineItem(other.Host(), other.GetRoutine(), false) {}

void CoroutineItem::Start() {
    // A chain item seen through a plain CoroutineItem handle still starts as a chain.
    if (state_->chain) {
        CoroutineChainItem(state_).Start();
        return;
    }
    StartOnHost(state_->routine);
}

void CoroutineItem::StartOnHost(engine::Routine routine) {
    engine::Behaviour* host = state_->host.Get();
    if (!host) return;
    // A refused start (already running, finished, inactive host) keeps the handle of the run
    // that may still go on, so Stop() still reaches it.
    if (const engine::RoutineHandle run = host->StartCoroutine(std::move(routine))) state_->coroutine = run;
}

void CoroutineItem::Stop() {
    engine::Behaviour* host = state_->host.Get();
    // A host that is gone has stopped its routines already.
    if (host && state_->coroutine) host->StopCoroutine(state_->coroutine);
}

engine::RoutineHandle CoroutineItem::Coroutine() const {
    return state_->coroutine;
}
