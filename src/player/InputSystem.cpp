#include "player/InputSystem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

void InputSystem::Start() {
    _mainCamera = engine::Camera::Main();
}

void InputSystem::OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) {
    OnTouch.Raise();
    GetSwipePoints(_startTouchPosition);
}

void InputSystem::OnPointerUp(const engine::ui::PointerEventData& /*eventData*/) {
    OnRelease.Raise();
    GetSwipePoints(_endTouchPosition);
    Swipe();
}

void InputSystem::OnDrag(const engine::ui::PointerEventData& eventData) {
    OnDragAction.Raise(eventData.delta / ReferenceScale());
}

float InputSystem::ReferenceScale() const {
    if (const engine::ui::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::ui::Canvas>()) {
        if (const float scale = canvas->ScaleFactor(); scale > 0) return scale;
    }
    return static_cast<float>(engine::Screen::Width()) / engine::InputDevices::kReferenceWidth;
}

void InputSystem::GetSwipePoints(engine::Vec3& point) {
    // The camera of a scene that was replaced is gone: take the one that is main now.
    if (!_mainCamera) _mainCamera = engine::Camera::Main();
    engine::Camera* camera = _mainCamera.Get();
    if (!camera) {
        // Without a camera there is nothing to measure a swipe with; the point keeps its value.
        engine::Debug::LogWarning("InputSystem: no main camera, the touch point is not taken", this);
        return;
    }
    const engine::Vec2 pointer = engine::Input::PointerPosition();
    point = camera->ScreenToWorldPoint({pointer.x, pointer.y, camera->nearClipPlane});
}

void InputSystem::Swipe() {
    const engine::Vec3 d = _endTouchPosition - _startTouchPosition;
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The tests exclude one another: one swipe or none.
    if (d.x > 0 && ax > ay) OnSwipe.Raise(SwipeDirection::Right, length);
    if (d.x < 0 && ax > ay) OnSwipe.Raise(SwipeDirection::Left, length);
    if (d.y > 0 && ay > ax) OnSwipe.Raise(SwipeDirection::Up, length);
    if (d.y < 0 && ay > ax) OnSwipe.Raise(SwipeDirection::Down, length);
}
