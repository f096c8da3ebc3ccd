// CameraParallax: tilts a camera by a few degrees as the device turns: the gyroscope's rate
// about the device's x axis pitches this object, the rate about its y axis turns the parent
// in yaw. The tilt accumulates and stops only at the bounds; it does not drift back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CameraParallax : public engine::Behaviour {
public:
    // One frame's change of angle, degrees.
    struct InputData {
        float vertical = 0;    // pitch of this object
        float horizontal = 0;  // yaw of the parent
    };

    // Editor-set: the object turned in yaw (the camera's parent).
    engine::Ref<engine::Transform> m_CameraParent;
    // Gain from the gyroscope's rate (radians per second) to degrees of tilt per second.
    float smoothSpeed = 5.0f;
    // Bounds of this object's local pitch, degrees (min, max).
    engine::Vec2 m_XAngleMinMax{-3, 3};
    // Bounds of the parent's local yaw, degrees (min, max).
    engine::Vec2 m_YAngleMinMax{-3, 3};

    // Switches the gyroscope on.
    void Start() override;
    void Update() override;

private:
    // A turn that gave back the rotation it read (no input, or held at a bound), with what it
    // was asked: the same turn of the same rotation would give it back again, so it is skipped.
    struct Settled {
        bool valid = false;
        engine::Quat rotation{1, 0, 0, 0};
        engine::Vec3 ask{0};  // the frame's change of angle and the two bounds
    };

    InputData ReadInput() const;
    // Turns `t` by `turn` unless `settled` says it would stay as it is.
    template <class Turn>
    static void TurnUnlessSettled(engine::Transform& t, Settled& settled, engine::Vec3 ask, Turn turn);

    Settled parentSettled_, selfSettled_;
};
