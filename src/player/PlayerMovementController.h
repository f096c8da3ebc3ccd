// PlayerMovementController: the runner movement of a character, on the root object of the
// character template. It walks along its facing while enabled, steers sideways from the input
// system's drags inside a lane of two world bounds, leans the upper body while steering, turns
// by 90° at corners, and switches between animation and ragdoll physics. The game controller
// decides when it walks, steers, turns, stops and falls; disabled, the character stands still.
#pragma once

#include <cstdint>
#include <vector>

#include "collect/ICollector.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoneOffsets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"

class PlayerMovementController : public engine::Behaviour {
public:
    // Editor-set: entry 0 carries the lean (only the z of its offset changes).
    engine::Ref<engine::BoneOffsets> bodyOffset;
    // Seconds; the time scale of the lean easing. Must be positive.
    float offsetTime = 0.2f;
    // Lean degrees per reference pixel of sideways drag (the drag counts up to ±50 px).
    float angleOffsetScale = 0.5f;
    // Editor-set: the body animation, with the bool "walk" and the state "Armature|dance1 0".
    engine::Ref<engine::Animator> BodyAnimator;
    // Copied into ForwardSpeed and SideSpeedScale at start.
    float storedForwardSpeed = 2.0f;
    float stroedSideSpeedScale = 0.1f;
    // The character's own transform, set at start; all motion applies to it.
    engine::Ref<engine::Transform> playerTransform;
    // Editor-set: the ragdoll's limbs, bodies paired by index with colliders (at least as many
    // bodies as colliders, and at least one body).
    std::vector<engine::Ref<engine::Rigidbody>> ragdollRigidbodies;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    // Editor-set: the body and collider of the walking character's root.
    engine::Ref<engine::Rigidbody> actualRigidbody;
    engine::Ref<engine::Collider> actualCollider;
    // The lane's world bounds (x is used, or z while the game's turn flag is set); replaced at
    // start by the spawn lane, x from -1.8 to 1.8.
    engine::Vec3 MinClamp{0};
    engine::Vec3 MaxClamp{0};
    // Fraction of the remaining yaw a corner turn covers per frame.
    float rotationSmoothSpeed = 0.125f;
    // Degrees: a corner turn snaps to its target once closer than this.
    float rotationStopAngle = 1.0f;
    // Editor-set: the character's ring collector.
    engine::Ref<ICollector> collector;
    // Editor-set: switched off in ragdoll mode (may be the same component as bodyOffset).
    engine::Ref<engine::BoneOffsets> FKOffset;

    // The character's ring collector (the game controller takes it at hand-over).
    ICollector* Collector() const { return collector.Get(); }
    // World units per second along the facing; 0 until start.
    float ForwardSpeed() const { return forwardSpeed_; }
    void SetForwardSpeed(float speed) { forwardSpeed_ = speed; }
    // Sideways world units per drag pixel (reference pixels, 720 across the screen) per second
    // of the target frame time; 0 until start.
    float SideSpeedScale() const { return sideSpeedScale_; }
    void SetSideSpeedScale(float scale) { sideSpeedScale_ = scale; }
    // World units one reference pixel of drag moves the character sideways: SideSpeedScale
    // times the target frame time (1/60 s), whatever time the frame took.
    float SideStepPerDragPixel() const;

    // At start: animated mode, hand-over to the game controller (which disables this
    // component until the first swipe), the spawn lane.
    void Init();
    // Steering on: drags and releases of the input system reach this character.
    virtual void EnableControll();
    // Steering off; the character straightens.
    virtual void TurnOfPlayerControll();
    // Sets "walk" of the body animation.
    virtual void ChangeWalkingState(bool state);
    // Switches the body animation to the dance at once.
    virtual void PlayDanceAnimation();
    // true: limbs become free physics bodies, root body, collider, animation and bone offsets
    // stop; false: animated, carried by the root body and collider.
    virtual void ChangeRagdollActivity(bool isRagdollAplied);
    // The spawn lane: x from -1.8 to 1.8.
    void ResetClamp();
    // New lane bounds, world positions (at a corner, the corner's two markers).
    virtual void SetClampValue(engine::Vec3 minClamp, engine::Vec3 maxClamp);
    // Starts a smoothed 90° yaw turn (right: +90°) from the heading at this moment.
    virtual void RotatePlayerTo90Degree(bool isTurnRight);

    // Frame routines. RotateTo turns the character's yaw to `targetEuler` (world Euler degrees),
    // stepping at the end of each frame and snapping within rotationStopAngle; a newer turn
    // takes over from it. TurnSide leans towards `angle` (drag pixels) × angleOffsetScale,
    // TurnCenter straightens to exactly 0 within offsetTime.
    engine::Routine RotateTo(engine::Vec3 targetEuler);
    engine::Routine TurnSide(float angle);
    engine::Routine TurnCenter();

    // Input system handlers while control is on: one steering step (drag in reference pixels),
    // and the release (straighten).
    void Instance_OnDragAction(engine::Vec2 drag);
    void Instance_OnRelease();

    void Start() override;
    // Walks along the facing.
    void Update() override;
    // Both drop the input handlers; the routines already running go on.
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The spawn lane's upper bound; the lower one mirrors x.
    static constexpr engine::Vec3 StartClamp{1.8f, 1.8f, 0.0f};

    engine::Transform* Body() const;
    void RemoveInputHandlers();
    void RestartTurnCenter();

    // What this character is doing now; a template's clone starts afresh rather than taking
    // over the routines of its original.
    struct RunState {
        engine::RoutineHandle turnSide;
        engine::RoutineHandle turnCenter;
        uint32_t latestTurn = 0;  // number of the newest corner turn
        RunState() = default;
        RunState(const RunState&) {}
        RunState& operator=(const RunState&) { return *this; }
    };

    float forwardSpeed_ = 0;
    float sideSpeedScale_ = 0;
    RunState run_;
};
