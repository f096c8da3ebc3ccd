/*
 * Holds the SDK objects of one world and delivers their delayed answers: Post queues a callback,
 * and Input runs those that have come due, earliest first.
 */
#include "engine/sdk/SdkHost.h"

#include <algorithm>

#include "engine/routine/Scheduler.h"

namespace engine::sdk {

SdkHost::SdkHost(World& world)
    : world_(world), logWindow_(*this), analytics_(*this), social_(*this), ads_(*this) {}

SdkHost::~SdkHost() = default;

SdkHost& SdkHost::Of(World& world) {
    return world.System<SdkHost>();
}

SdkHost& SdkHost::Current() {
    return Of(World::Current());
}

void SdkHost::Post(float delaySeconds, std::function<void()> callback) {
    const TimeState& t = world_.GetTime();
    // Unscaled time lets answers arrive while the game is paused; a negative delay counts as zero.
    pending_.push_back(
        {t.unscaledTime + std::max(delaySeconds, 0.0f), t.frameCount, nextOrder_++, std::move(callback)});
}

void SdkHost::Input() {
    if (pending_.empty()) return;
    const TimeState& t = world_.GetTime();
    auto isDue = [&](const Pending& p) {
        // Even a zero delay waits for a later frame than the one it was posted in.
        return p.postedFrame < t.frameCount && p.due <= t.unscaledTime + Scheduler::kTimeSlack;
    };
    if (std::none_of(pending_.begin(), pending_.end(), isDue)) return;
    // Taken out first: a callback may post further answers, which wait for a later frame.
    std::vector<Pending> ready;
    std::vector<Pending> waiting;
    for (Pending& p : pending_) (isDue(p) ? ready : waiting).push_back(std::move(p));
    pending_.swap(waiting);
    std::sort(ready.begin(), ready.end(), [](const Pending& a, const Pending& b) {
        // std::sort is not stable, so the order number keeps callbacks due at the same time in the
        // order they were posted.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : ready) p.callback();
}

}  // namespace engine::sdk
