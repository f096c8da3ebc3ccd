// GoodiesCollectEffect: the pickup sparkles of a player character, a gold one for rings and a
// diamond one for diamonds. The collectors play them on pickup and keep the gold one at the
// top of the neck.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class GoodiesCollectEffect : public engine::Behaviour {
public:
    // Editor-set: played when a ring is collected; moved to the top of the neck.
    engine::Ref<engine::ParticleSystem> Gold;
    // Editor-set: played when a diamond is collected.
    engine::Ref<engine::ParticleSystem> Diamond;

    void PlayGold();
    void PlayDiamond();
    // Moves the gold sparkle's object to a world position.
    void MoveGoldPositionTo(engine::Vec3 newWorldPosition);
};
