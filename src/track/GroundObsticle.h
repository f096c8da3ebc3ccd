// GroundObsticle: the plain obstacle standing on the track. It always leaves a broken version
// behind: its object carries a Destroyeble (one is added when it wakes without one).
#pragma once

#include "track/Obstacle.h"

class GroundObsticle : public Obstacle {
public:
    // Adds the rigid body and the Destroyeble when they are missing.
    void Awake() override;
    // Kind Ground, then the base step.
    void Start() override;
};
