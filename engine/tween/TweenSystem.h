// TweenSystem: the tween part of a world's frame. It keeps every playing sequence and, in
// phase 5 (Animate), plays each on to the frame's game time, in the order they were made; the
// ones that ended are dropped. The world owns the system, made on first use.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine::tween {

namespace detail {
struct SequenceState;
}

class TweenSystem final : public FrameSystem {
public:
    static constexpr SystemRank kRank = SystemRank::Tween;
    // The system of `world`, made on first use (World::System).
    static TweenSystem& Of(World& world);

    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Animate() override;

    // A new sequence joins; it plays until it ends.
    void Add(std::shared_ptr<detail::SequenceState> sequence);
    // Sequences playing now.
    size_t PlayingCount() const { return playing_.size(); }

private:
    World& world_;
    std::vector<std::shared_ptr<detail::SequenceState>> playing_;
};

}  // namespace engine::tween
