// InputSystem: turns the player's touches into game events. It sits on a UI element that
// covers the screen and takes the UI event system's pointer-down, pointer-up and drag
// notifications: a press raises OnTouch, a release OnRelease and then at most one OnSwipe, and
// every drag notification OnDragAction with its movement in reference pixels (the UI's scale,
// 720 across the screen), so that one finger movement means the same on every screen.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"

class InputSystem : public engine::Behaviour,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IDragHandler {
public:
    enum class SwipeDirection : int32_t { Up = 0, Down = 1, Right = 2, Left = 3 };

    // The first InputSystem created (a later one works but does not take over).
    static InputSystem* Instance() { return instance_.Get(); }

    // Raised on every press, before the press point is taken.
    engine::Event<> OnTouch;
    // Raised on every release, before the release point is taken and before OnSwipe.
    engine::Event<> OnRelease;
    // Raised at most once per release: the direction and the length of the press-to-release
    // difference, in world units at the main camera's near plane.
    engine::Event<SwipeDirection, float> OnSwipe;
    // Raised on every drag notification with its movement since the event system's previous
    // pointer update, in reference pixels: screen pixels divided by the scale factor of the
    // canvas the element sits on (720 across the screen without one). Not scaled by time.
    engine::Event<engine::Vec2> OnDragAction;

    // Classifies the last press and release (world x and y decide, z only adds to the
    // length) and raises OnSwipe; equal x and y magnitudes raise nothing. Called by the
    // release handling.
    void Swipe();

    void Awake() override { instance_.Claim(this); }
    // Takes the scene's main camera (the object tagged "MainCamera").
    void Start() override;

    // Pointer notifications of the UI event system (phase 2 of the frame).
    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;

private:
    // The world point under the current pointer position, on the main camera's near plane.
    void GetSwipePoints(engine::Vec3& point);
    // Screen pixels per reference pixel where this element is drawn.
    float ReferenceScale() const;

    static inline engine::SingletonSlot<InputSystem> instance_;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Vec3 _startTouchPosition{0};
    engine::Vec3 _endTouchPosition{0};
};
