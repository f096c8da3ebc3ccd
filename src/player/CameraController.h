// CameraController: the follow camera rig. The game controller drives it through these
// operations; the rig's motion arrives with the camera work.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

class CameraController : public engine::Behaviour {
public:
    static CameraController* Instance() { return instance_.Get(); }

    // Smoothed follow of a world point; called every frame after all frame updates.
    virtual void UpdatePosition(engine::Vec3 observedPosition) {}
    // Starts the 90° turn at a corner.
    virtual void RotateCameraTo90Degree(bool isTurnRight) {}
    // The character entered the finish area.
    virtual void PlayWinWalkAnimation() {}
    // The character fell: the end move.
    virtual void PlayEndAnimation() {}

    void Awake() override { instance_.Claim(this); }

private:
    static inline engine::SingletonSlot<CameraController> instance_;
};
