// The pointer notifications of the UI event system and the roles that receive them. A
// component takes a role by deriving from its interface; the event system finds the
// receiver from the topmost raycast target under the pointer, going up its parents to the
// first object with an active, enabled component in that role.
//
// A press belongs to the object that took its pointer-down (or, with no such receiver, its
// click): that object gets the up and the click even if the pointer left it; the drags go
// to the drag receiver found at the press.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {

struct PointerEventData {
    // Where the pointer is, screen pixels (origin bottom-left, y up).
    Vec2 position{0};
    // Movement in screen pixels since the event system's previous pointer update (zero for
    // a pointer-down).
    Vec2 delta{0};
    // Where the press began, screen pixels.
    Vec2 pressPosition{0};
    // The object the press belongs to (receives the up and the click); may be empty.
    Ref<GameObject> pointerPress;
    // The object that receives the drags of this press; may be empty.
    Ref<GameObject> pointerDrag;
    // The pointer has moved at least the drag threshold since the press.
    bool dragging = false;

    // The topmost raycast target under the pointer now, or nullptr. A press, and a release
    // that may click, carry the one they were sent for (found with this frame's layout, before
    // any handler ran). A drag, and the release of a press that dragged or has no receiver,
    // look it up on the first call, with the UI as it stands at that moment, and give that
    // same answer for the rest of the notification: one nobody asks about costs no hit test.
    GameObject* CurrentRaycast() const;

private:
    friend class EventSystem;
    mutable Ref<GameObject> currentRaycast_;
    mutable bool raycastKnown_ = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Down and up on the same receiver, without a movement of the drag threshold in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Once per press, when the pointer first has moved the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// Every pointer update with movement after the threshold was passed; `delta` is that
// update's movement.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

// At the release of a press that dragged.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
