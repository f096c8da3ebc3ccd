// A UI scene for the tests: a world, a screen size, canvases and elements placed by their
// rectangles, and a recorder of the pointer notifications.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace uikit {

using engine::Vec2;

// Records every notification as text ("down", "drag 3,0", ...) and fails the test on a
// broken protocol: an up without a down, a drag outside begin/end, two begins.
class PointerRecorder : public engine::Behaviour,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IPointerClickHandler,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
public:
    std::vector<std::string> log;
    // Input::PointerPosition() as each handler saw it.
    std::vector<Vec2> seenPointer;

    void OnPointerDown(const engine::ui::PointerEventData& e) override {
        EXPECT_FALSE(down_) << Name() << ": a second down before the up";
        down_ = true;
        EXPECT_EQ(e.pointerPress.Get(), GetGameObject());
        Note("down");
    }
    void OnPointerUp(const engine::ui::PointerEventData&) override {
        EXPECT_TRUE(down_) << Name() << ": an up without a down";
        down_ = false;
        Note("up");
    }
    void OnPointerClick(const engine::ui::PointerEventData&) override {
        EXPECT_FALSE(down_) << Name() << ": a click before the up";
        Note("click");
    }
    void OnBeginDrag(const engine::ui::PointerEventData& e) override {
        EXPECT_FALSE(dragging_) << Name() << ": a second begin";
        EXPECT_TRUE(e.dragging);
        dragging_ = true;
        Note("begin");
    }
    void OnDrag(const engine::ui::PointerEventData& e) override {
        EXPECT_TRUE(dragging_) << Name() << ": a drag outside begin and end";
        Note("drag " + Num(e.delta.x) + "," + Num(e.delta.y));
    }
    void OnEndDrag(const engine::ui::PointerEventData&) override {
        EXPECT_TRUE(dragging_) << Name() << ": an end without a begin";
        dragging_ = false;
        Note("end");
    }

    std::string Joined() const {
        std::string out;
        for (const std::string& s : log) out += (out.empty() ? "" : " | ") + s;
        return out;
    }

private:
    static std::string Num(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    void Note(std::string what) {
        log.push_back(std::move(what));
        seenPointer.push_back(engine::Input::PointerPosition());
    }
    bool down_ = false;
    bool dragging_ = false;
};

class UiScene {
public:
    explicit UiScene(int width = 720, int height = 1280) {
        engine::Screen::SetSize(width, height);
        canvas = MakeCanvas("Canvas");
    }

    engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* c = w.Create(name)->AddComponent<engine::ui::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // An element placed by its rectangle inside its parent's (bottom-left anchors and pivot).
    engine::ui::RectTransform* Element(const std::string& name, engine::Component* parent, float x, float y,
                                       float width, float height) {
        auto* rect = engine::ui::RectTransform::Create(name, parent->GetTransform());
        rect->SetAnchors(Vec2(0), Vec2(0));
        rect->SetPivot(Vec2(0));
        rect->SetSizeDelta({width, height});
        rect->SetAnchoredPosition({x, y});
        return rect;
    }
    // The same with an image and a recorder: a target that takes the pointer.
    PointerRecorder* Target(const std::string& name, engine::Component* parent, float x, float y, float width,
                            float height) {
        engine::ui::RectTransform* rect = Element(name, parent, x, y, width, height);
        rect->GetGameObject()->AddComponent<engine::ui::Image>();
        return rect->GetGameObject()->AddComponent<PointerRecorder>();
    }

    // The pointer goes through the world: w.SetPointer reports it (screen pixels) for the next
    // Step, w.PointerFrame reports it and steps.
    engine::ui::EventSystem& Events() { return engine::ui::EventSystem::Of(w.World()); }

    TestWorld w;
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace uikit
