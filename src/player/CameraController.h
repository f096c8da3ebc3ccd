// CameraController: the follow camera rig. It follows the character's look-at point with
// smoothing, turns by 90° with the track at corners, goes back to its starting pose at every
// level start, and plays the camera animations (idle, win walk, end) through the animator on
// its animated child. The game controller drives it through the virtual operations below.
#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

class CameraController : public engine::Behaviour {
public:
    // Animator states played by the rig.
    static constexpr const char* kIdleState = "CameraIdleAnimation";
    static constexpr const char* kWinWalkState = "CameraWinWalkAnimation";
    static constexpr const char* kEndState = "CameraWinAnimation";

    // The first CameraController created; never cleared.
    static CameraController* Instance() { return instance_.Get(); }

    // The rig's world position when the game initialised: its start position, and its offset
    // from the followed point.
    engine::Vec3 offsetPosition{0};
    // The rig's world Euler angles (degrees) when the game initialised.
    engine::Vec3 startRotation{0};
    // The rig's own transform, taken at initialisation.
    engine::Ref<engine::Transform> cameraTransform;
    // Editor-set: plays the camera animations.
    engine::Ref<engine::Animator> cameraAnimator;
    // The follow's smoothing velocity (world units per second), kept between frames and
    // never reset, also not at a level start.
    engine::Vec3 velocity{0};
    // Smoothing time of the follow in seconds, and the fraction of the remaining yaw a corner
    // turn covers per frame.
    float smoothSpeed = 0.125f;
    // Degrees: a corner turn snaps to its target once closer than this.
    float rotationStopAngle = 1.0f;
    // Editor-set: a child of the rig that keeps world rotation zero while the rig turns.
    engine::Ref<engine::GameObject> buildGO;
    // Editor-set: the animated child of the rig.
    engine::Ref<engine::Transform> cameraAnimatorTransform;

    // Once, at the game controller's OnInitComplite: captures the starting pose.
    void Init();
    // At every OnLevelStart (the level number is not used): back to the starting pose, idle
    // animation.
    void WhenLevelStart(int level);
    // Smoothed follow of a world point; called every frame after all frame updates. Moves the
    // rig towards observedPosition + offsetPosition; the rotation is not touched.
    virtual void UpdatePosition(engine::Vec3 observedPosition);
    // Starts a 90° turn about the vertical (right: +90° yaw) from the yaw at this moment. A
    // turn already running ends: the newer corner has the say.
    virtual void RotateCameraTo90Degree(bool isTurnRight);
    // The turn: each step (the first at once, the others at the end of a frame) moves
    // `whatRotate`'s yaw a `smoothSpeed` share of the way to targetEuler.y along the shorter
    // way round and sets `childToNotRotate` level with the world; within `rotationStopAngle`
    // it snaps to targetEuler and ends. Degrees. A newer turn, a rotation reset and a level
    // start end it.
    engine::Routine RotateTo(engine::Vec3 targetEuler, engine::Ref<engine::Transform> whatRotate,
                             engine::Ref<engine::Transform> childToNotRotate);
    void PlayIdleAnimation();
    // The character entered the finish area: rotation reset, then the win-walk animation.
    virtual void PlayWinWalkAnimation();
    // The character fell: the end animation, and a 1.5 s move to x = 0, y = offsetPosition.y at
    // the rig's current z (world).
    virtual void PlayEndAnimation();
    // Sets the rig's world Euler angles to (0, 0, 0); a turn still running ends.
    void ResetRotation();
    // Gives the animated child world Euler angles `offRotation` and local position `position`.
    void SetupOffcetRotation(engine::Vec3 offRotation, engine::Vec3 position);

    void Awake() override { instance_.Claim(this); }
    void Start() override;
    void OnDestroy() override;

private:
    void Play(const char* state);
    // Ends every turn routine at its next step.
    void EndTurns() { ++latestTurn_; }

    static inline engine::SingletonSlot<CameraController> instance_;
    // Number of the newest turn; a turn routine that is not the newest ends.
    uint32_t latestTurn_ = 0;
};
