// Obstacle: the base of the hazards along the track. When the character (tagged "Player")
// runs into one, it reports a hit of its kind and damage to the game controller, which takes
// rings off the neck; then, unless it stays after hits, it removes itself and leaves its broken
// version (its Destroyeble's) behind.
//
// An obstacle's object carries a rigid body: one that has none when the obstacle wakes gets a
// kinematic one without gravity, so the obstacle stays where it was put and its colliders move
// with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "track/ObsticleType.h"

class Destroyeble;

class Obstacle : public engine::Behaviour {
public:
    // Editor-set: rings one hit costs.
    int damage = 2;
    // Editor-set: whether a hit removes the obstacle.
    bool IsDestroyedAfterHit = true;

    // The kind reported with a hit: Ground unless the kind's start-up step sets another.
    ::ObsticleType ObsticleType() const { return obsticleType_; }

    // Adds the rigid body when there is none.
    void Awake() override;
    // The start-up step, before the first frame. Kinds replace it; the base step finds the
    // Destroyeble on this object (an obstacle that skips it leaves no broken version).
    void Start() override;
    // A collision with the character begins: a hit, then the removal.
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    Obstacle() = default;
    Obstacle(const Obstacle&) = default;

    void SetObsticleType(::ObsticleType type) { obsticleType_ = type; }
    // Unless the obstacle stays after hits: spawns the broken version (if a Destroyeble was
    // found at start) and removes the obstacle's object at the end of the frame.
    void DestroyAfterHit();

private:
    ::ObsticleType obsticleType_ = ::ObsticleType::Ground;
    engine::Ref<Destroyeble> Destruktable;
};
