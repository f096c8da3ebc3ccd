/*
 * Adds any missing Destroyeble on waking, so that the base Start has one to find and keep.
 */
#include "track/GroundObsticle.h"

#include "engine/core/GameObject.h"
#include "track/Destroyeble.h"

void GroundObsticle::Awake() {
    Obstacle::Awake();
    if (!GetComponent<Destroyeble>()) GetGameObject()->AddComponent<Destroyeble>();
}

void GroundObsticle::Start() {
    SetObsticleType(::ObsticleType::Ground);
    Obstacle::Start();
}
