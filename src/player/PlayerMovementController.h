// PlayerMovementController: the runner movement of a character (walk, steer inside the lane,
// lean, corner turn, ragdoll, dance). The game controller decides when it walks, steers, turns,
// stops and falls, through these operations; disabled, the character stands still.
#pragma once

#include "collect/ICollector.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class PlayerMovementController : public engine::Behaviour {
public:
    // The character's ring collector (editor-set).
    engine::Ref<ICollector> collector;
    ICollector* Collector() const { return collector.Get(); }

    // Walk animation on or off.
    virtual void ChangeWalkingState(bool state) {}
    // Steering on: drags move the character sideways.
    virtual void EnableControll() {}
    // Steering off; the character straightens.
    virtual void TurnOfPlayerControll() {}
    // Starts the 90° corner turn.
    virtual void RotatePlayerTo90Degree(bool isTurnRight) {}
    // New sideways bounds of the lane, as world positions.
    virtual void SetClampValue(engine::Vec3 minClamp, engine::Vec3 maxClamp) {}
    virtual void PlayDanceAnimation() {}
    // true: the character goes limp (ragdoll); false: animated again.
    virtual void ChangeRagdollActivity(bool isRagdollAplied) {}
};
