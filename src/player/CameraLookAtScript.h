// CameraLookAtScript: marks the point on the character that the camera follows (its own
// transform; the collector moves it up and down with the neck). A character can also give
// the camera's animated child a pose of its own when it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CameraLookAtScript : public engine::Behaviour {
public:
    // Editor-set: whether this character sets the camera's animated child at its start.
    bool IsUsedAdditionalCameraSettings = false;
    // Editor-set: world Euler angles (degrees) for the camera's animated child.
    engine::Vec3 startRotation{0};
    // Editor-set: local position for the camera's animated child.
    engine::Vec3 startPosition{0};
    // The followed point: this object's transform, set at start.
    engine::Ref<engine::Transform> lookAtTransform;

    // World position of the followed point (this object's own before start).
    engine::Vec3 Position() const;

    // Registers with the game controller when it follows no point yet, and applies the
    // additional camera settings.
    void Start() override;
};
