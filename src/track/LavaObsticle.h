// LavaObsticle: a patch that burns. The first touch is a hit like any obstacle's (which also
// removes the lava unless it stays after hits); then, for as long as the character stands on
// it, one more hit every timeToTakeDamage seconds. It leaves no broken version.
#pragma once

#include "track/Obstacle.h"

class LavaObsticle : public Obstacle {
public:
    // Seconds of contact gathered towards the next burn. Never reset: the remainder carries
    // over to the next contact, and every body touching the lava (not only the character)
    // advances it.
    float timeOnObsticle = 0;
    // Editor-set: seconds of contact per burn.
    float timeToTakeDamage = 0.5f;

    // Kind Lava only.
    void Start() override;
    // Once per physics step and body in contact: burns the character when enough time has
    // gathered, then adds the physics step's length.
    void OnCollisionStay(const engine::Collision& collision) override;
};
