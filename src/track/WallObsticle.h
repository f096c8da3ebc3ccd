// WallObsticle: a wall across the track that cuts the neck down to RingsLimit rings as the
// character passes its trigger volume, then breaks. A wall with a solid collider instead hits
// like any obstacle, with kind Wall.
#pragma once

#include "engine/physics/Collider.h"
#include "track/Obstacle.h"

class WallObsticle : public Obstacle {
public:
    // Editor-set: the rings the character keeps at most.
    int RingsLimit = 0;

    // The base step, then kind Wall.
    void Start() override;
    // The character enters: every ring above the limit is lost, then the wall breaks.
    void OnTriggerEnter(engine::Collider* other) override;
};
