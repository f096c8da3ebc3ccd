/*
 * Recomputes the camera's size or field of view each frame from the values Start captured, never
 * from its own last result, so changes of aspect do not add up.
 */
#include "player/CameraConstantWidth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void CameraConstantWidth::Start() {
    m_Camera = GetComponent<engine::Camera>();
    engine::Camera* camera = m_Camera.Get();
    if (!camera) {
        engine::Debug::LogError("CameraConstantWidth needs a Camera on the same object", GetGameObject());
        return;
    }
    m_InitialSize = camera->orthographicSize;
    m_TargetAspect = m_DefaultResolution.x / m_DefaultResolution.y;
    m_InitialFov = camera->fieldOfView;
    // The inverse aspect swaps the axes, turning the vertical angle into the horizontal one.
    m_HorizontalFov = engine::Camera::VerticalFieldOfView(m_InitialFov, 1.0f / m_TargetAspect);
}

void CameraConstantWidth::Update() {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    const float aspect = camera->Aspect();
    if (camera->orthographic) {
        // With size 5 authored at 720 by 1280 (0.5625), a 0.45 screen gets 6.25 at blend 0.
        camera->orthographicSize =
            Lerp(m_InitialSize * (m_TargetAspect / aspect), m_InitialSize, m_WidthOrHeight);
    } else {
        camera->fieldOfView =
            Lerp(engine::Camera::VerticalFieldOfView(m_HorizontalFov, aspect), m_InitialFov, m_WidthOrHeight);
    }
}
