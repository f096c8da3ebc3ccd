// GiantRingBehaviour: a large ring on the track. When a collider of the right layers enters
// its trigger it vanishes from view and feeds RingCount + 1 rings into the game controller,
// one after another, the first at once.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"

class GiantRingBehaviour : public engine::Behaviour {
public:
    // Editor-set: the visible ring, switched off when collected.
    engine::Ref<engine::MeshRenderer> ringMesh;
    // Editor-set: the run adds RingCount + 1 rings.
    int RingCount = 0;
    // Editor-set: layers (bit i for layer i) whose colliders collect the ring.
    uint32_t WhoCanCollect = 0;
    // Editor-set: seconds waited after each ring of the run (0: until the next frame).
    float deleyBetweenCollect = 0;
    // False once collected.
    bool isActive = true;

    // Physics phase: starts the run on the first entry of a collider of the right layers.
    void OnTriggerEnter(engine::Collider* other) override;
    // The run: GameC::RingCollected(nullptr, true) for c = 0 .. RingCount, each followed by
    // the wait.
    engine::Routine CollectRing();
};
