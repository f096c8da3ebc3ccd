// Camera: a view of the scene (perspective or orthographic) and the conversions between
// screen pixels (origin bottom-left, y up) and world space. The camera looks along its
// object's forward axis (+z), with +x to the right of the screen and +y up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Behaviour {
public:
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60;
    bool orthographic = false;
    // Half the view's height in world units (orthographic).
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Cameras draw from low depth to high.
    float depth = 0;
    Color backgroundColor{0.2f, 0.3f, 0.45f, 1};

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* Main();

    // Width over height of the screen the camera draws to.
    float Aspect() const;
    // Vertical and horizontal fields of view in degrees (perspective), for a given aspect.
    static float HorizontalFieldOfView(float verticalDegrees, float aspect);
    static float VerticalFieldOfView(float horizontalDegrees, float aspect);

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // A screen point (x, y in pixels; z the distance from the camera along its view axis) to
    // world space.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // A world point to the screen: x, y in pixels, z its distance along the view axis.
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
