// EventSystem: the UI event system of one world. In phase 2 of every frame it lays out the
// canvases, then turns the pointer reports since the previous frame (engine/input) into
// pointer-down, pointer-up, click and drag notifications (PointerEvents.h), sent to the
// topmost raycast target under the pointer: the root canvas with the highest sortingOrder
// first, and in a canvas the element drawn last (children over their parent, later siblings
// over earlier ones). Only active, enabled raycast-target graphics count, and none below a
// canvas group that stops raycasts. A press keeps its receivers until it is released: the
// drags and the up go to them even when the pointer has left them.
//
// The world makes its event system when its first canvas is enabled (or on Of()); the world
// owns it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class EventSystem final : public engine::FrameSystem {
public:
    static constexpr engine::SystemRank kRank = engine::SystemRank::Ui;
    explicit EventSystem(engine::World& world);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of `world`, made on first use.
    static EventSystem& Of(engine::World& world);

    // How far the pointer must move from where it was pressed before the press becomes a
    // drag (and no longer a click), in pixels of a 720 px wide screen; scaled with the
    // screen's width. 5 by default.
    float dragThreshold = 5;
    // The threshold in screen pixels for the current screen.
    float DragThresholdPixels() const;

    // The topmost raycast target under a screen point (pixels), or nullptr.
    static GameObject* Raycast(Vec2 screenPoint);

    // A click on a button by the name of its scene object (scripted input): the first
    // active, enabled Button on an active object of that name in the loaded scenes that is
    // interactable gets Click(). false, and nothing happens, when there is none.
    static bool ClickByName(std::string_view name);

    // The object the current press belongs to, or nullptr when the pointer is not pressed.
    GameObject* PressTarget() const { return press_.press.Get(); }
    // The current press has moved the drag threshold.
    bool Dragging() const { return press_.active && press_.dragging; }
    // The current press was taken for something else (a long press that opened a tool): its
    // receivers hear no more of it, no drag, no release, no click.
    void CancelPress() { press_ = {}; }

    // Phase 2 (run by the world's input devices).
    void Input() override;

private:
    struct Press {
        bool active = false;
        Vec2 pressPosition{0};
        Ref<GameObject> press;
        Ref<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    void Process(const PointerSample& sample);
    void Down(Vec2 position);
    void Move(Vec2 position, Vec2 delta);
    void Up(Vec2 position, Vec2 delta);
    // The notification's data; with `raycast`, the hit it was sent for, else one found when
    // asked for.
    PointerEventData Data(Vec2 position, Vec2 delta) const;
    PointerEventData Data(Vec2 position, Vec2 delta, GameObject* raycast) const;

    engine::World& world_;
    // Lays the canvases out once in a frame, before its first press or release is hit-tested.
    void LayOutForHitTest();

    std::vector<PointerSample> samples_;
    PointerSample last_;
    bool laidOut_ = false;
    Press press_;
};

}  // namespace engine::ui
