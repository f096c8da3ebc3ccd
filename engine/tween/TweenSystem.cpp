#include "engine/tween/TweenSystem.h"

#include <utility>

#include "engine/tween/Sequence.h"

namespace engine::tween {

TweenSystem& TweenSystem::Of(World& world) {
    return world.System<TweenSystem>();
}

TweenSystem::TweenSystem(World& world) : world_(world) {}

TweenSystem::~TweenSystem() = default;

void TweenSystem::Add(std::shared_ptr<detail::SequenceState> sequence) {
    playing_.push_back(std::move(sequence));
}

void TweenSystem::Animate() {
    const double now = world_.GetTime().time;
    size_t kept = 0;
    // By index: nothing a tween does makes sequences, but the list stays valid if it did.
    for (size_t i = 0; i < playing_.size(); ++i) {
        if (!detail::AdvanceSequence(*playing_[i], now)) continue;
        if (kept != i) playing_[kept] = std::move(playing_[i]);
        ++kept;
    }
    playing_.resize(kept);
}

}  // namespace engine::tween
