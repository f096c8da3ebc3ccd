// HandSlapObsticle: an obstacle that spins about its own up axis, sweeping its arm across the
// track.
#pragma once

#include "engine/routine/Routine.h"
#include "track/Obstacle.h"

class HandSlapObsticle : public Obstacle {
public:
    // Editor-set: degrees per second about the obstacle's own up axis.
    float rotationForce = 10;

    // The base step, then the spin.
    void Start() override;
    // Turns by rotationForce × frame time at once, then again at the end of every frame, for
    // as long as the obstacle exists. Far from play (see PlayReach.h) it keeps still, unless
    // something else turns it too, and on coming near turns at once by what it has missed.
    engine::Routine Spin();
};
