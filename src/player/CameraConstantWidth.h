// CameraConstantWidth: adapts the game camera's view to the screen's shape, so that a screen
// of any aspect shows the horizontal extent of the view authored for a reference resolution
// (a taller phone sees more above and below, not less to the sides). Needs an engine::Camera
// on its own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class CameraConstantWidth : public engine::Behaviour {
public:
    // Editor-set: the reference resolution (width, height) in pixels the view was authored for.
    engine::Vec2 m_DefaultResolution{720, 1280};
    // Editor-set: blend between keeping the width (0) and keeping the authored view (1).
    float m_WidthOrHeight = 0;

    // Taken at start: the camera on this object and its authored values.
    engine::Ref<engine::Camera> m_Camera;
    float m_InitialSize = 0;      // orthographic size as authored
    float m_TargetAspect = 0;     // reference width / height
    float m_InitialFov = 0;       // vertical field of view as authored, degrees
    float m_HorizontalFov = 120;  // horizontal field of view at the reference aspect, degrees

    void Start() override;
    // Every frame: the view for the screen's current aspect.
    void Update() override;
};
