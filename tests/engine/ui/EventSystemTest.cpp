// Pointer notifications: who receives a press, drags past the threshold with their deltas,
// and a press that keeps its receiver.
#include <functional>

#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace {

using engine::Vec2;
using uikit::PointerRecorder;
using uikit::UiScene;

// Two overlapping targets, Back (the earlier sibling) and Front (the later one); a press in
// the overlap at (150, 150), each case changing the scene first.
TEST(EventSystemTest, ThePressGoesToTheTopmostRaycastTarget) {
    struct Case {
        const char* what;
        std::function<void(UiScene&, PointerRecorder* back, PointerRecorder* front)> change;
        const char* receiver;  // nullptr: nobody
    } const cases[] = {
        {"the later sibling is on top", [](UiScene&, PointerRecorder*, PointerRecorder*) {}, "Front"},
        {"an inactive object is not hit",
         [](UiScene&, PointerRecorder*, PointerRecorder* f) { f->GetGameObject()->SetActive(false); },
         "Back"},
        {"a disabled image is not hit",
         [](UiScene&, PointerRecorder*, PointerRecorder* f) {
             f->GetComponent<engine::ui::Image>()->SetEnabled(false);
         },
         "Back"},
        {"an image that is no raycast target lets the pointer through",
         [](UiScene&, PointerRecorder*, PointerRecorder* f) {
             f->GetComponent<engine::ui::Image>()->raycastTarget = false;
         },
         "Back"},
        {"a canvas group that does not block raycasts hides its subtree",
         [](UiScene&, PointerRecorder*, PointerRecorder* f) {
             f->GetGameObject()->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
         },
         "Back"},
        {"a group that blocks (the default) changes nothing",
         [](UiScene&, PointerRecorder*, PointerRecorder* f) {
             f->GetGameObject()->AddComponent<engine::ui::CanvasGroup>();
         },
         "Front"},
        {"a group above both that does not block: nobody",
         [](UiScene& ui, PointerRecorder*, PointerRecorder*) {
             ui.canvas->GetGameObject()->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
         },
         nullptr},
        {"a label over the front does not take the pointer",
         [](UiScene& ui, PointerRecorder*, PointerRecorder*) {
             ui.Element("Caption", ui.canvas, 0, 0, 400, 400)
                 ->GetGameObject()
                 ->AddComponent<engine::ui::Label>();
         },
         "Front"},
        {"a decoration over the front takes the press and nobody handles it",
         [](UiScene& ui, PointerRecorder*, PointerRecorder*) {
             ui.Element("Glass", ui.canvas, 0, 0, 400, 400)
                 ->GetGameObject()
                 ->AddComponent<engine::ui::Image>();
         },
         nullptr},
        {"a child without a handler passes the press up to its parent",
         [](UiScene& ui, PointerRecorder*, PointerRecorder* f) {
             ui.Element("Icon", f, 0, 0, 400, 400)->GetGameObject()->AddComponent<engine::ui::Image>();
         },
         "Front"},
        {"a canvas with a lower sorting order is beneath, though enabled later",
         [](UiScene& ui, PointerRecorder*, PointerRecorder*) {
             ui.Target("Overlay", ui.MakeCanvas("Under", -1), 0, 0, 400, 400);
         },
         "Front"},
        {"equal sorting orders: the canvas enabled later is on top",
         [](UiScene& ui, PointerRecorder*, PointerRecorder*) {
             ui.Target("Overlay", ui.MakeCanvas("Second"), 0, 0, 400, 400);
         },
         "Overlay"},
        {"a disabled canvas takes nothing",
         [](UiScene& ui, PointerRecorder*, PointerRecorder*) {
             engine::ui::Canvas* second = ui.MakeCanvas("Second", 5);
             ui.Target("Overlay", second, 0, 0, 400, 400);
             second->SetEnabled(false);
         },
         "Front"},
    };
    for (const Case& c : cases) {
        UiScene ui;
        PointerRecorder* back = ui.Target("Back", ui.canvas, 0, 0, 200, 200);
        PointerRecorder* front = ui.Target("Front", ui.canvas, 100, 100, 200, 200);
        c.change(ui, back, front);
        engine::GameObject* hit = engine::ui::EventSystem::Raycast({150, 150});
        ui.w.PointerFrame(150, 150, true);
        ui.w.PointerFrame(150, 150, false);

        const engine::GameObject* receiver = c.receiver ? engine::GameObject::Find(c.receiver) : nullptr;
        for (const char* name : {"Back", "Front", "Overlay"}) {
            engine::GameObject* go = engine::GameObject::Find(name);
            if (!go) continue;
            const std::string expected = go == receiver ? "down | up | click" : "";
            EXPECT_EQ(expected, go->GetComponent<PointerRecorder>()->Joined()) << c.what << ": " << name;
        }
        if (c.receiver) {
            EXPECT_TRUE(hit == receiver || hit->GetTransform()->IsChildOf(receiver->GetTransform()))
                << c.what;
        }
    }
}

TEST(EventSystemTest, DragsStartAtTheThresholdScaledWithTheScreenWidth) {
    struct Case {
        int width;
        float move;  // pixels to the right, in one update
        bool drags;
    } const cases[] = {
        {720, 4, false},  {720, 5, true},   {720, 6, true},  // 5 px on the reference width
        {1440, 9, false}, {1440, 10, true},                  // twice that on a screen twice as wide
    };
    for (const Case& c : cases) {
        UiScene ui(c.width, c.width * 16 / 9);
        PointerRecorder* pad = ui.Target("Pad", ui.canvas, 0, 0, 700, 700);
        ui.w.PointerFrame(100, 100, true);
        ui.w.PointerFrame(100 + c.move, 100, true);
        ui.w.PointerFrame(100 + c.move, 100, false);
        const std::string m = std::to_string(static_cast<int>(c.move));
        const std::string expected =
            c.drags ? "down | begin | drag " + m + ",0 | up | end" : "down | up | click";
        EXPECT_EQ(expected, pad->Joined()) << c.width << " px wide, moved " << c.move;
    }
}

TEST(EventSystemTest, DragDeltasAreTheMovementSinceThePreviousPointerUpdate) {
    UiScene ui;
    PointerRecorder* pad = ui.Target("Pad", ui.canvas, 0, 0, 700, 700);
    ui.w.PointerFrame(100, 100, true);
    ui.w.PointerFrame(103, 100, true);  // within the threshold: nothing yet
    ui.w.PointerFrame(110, 100, true);  // 10 px from the press: the drag starts with this update's 7 px
    ui.w.PointerFrame(110, 100, true);  // no movement, no drag
    ui.w.PointerFrame(110, 95, true);
    // Two reports in one frame: the way to the release point is a drag of its own.
    ui.w.SetPointer(115, 95, true);
    ui.w.SetPointer(120, 95, false);
    ui.w.Step();
    EXPECT_EQ("down | begin | drag 7,0 | drag 0,-5 | drag 5,0 | drag 5,0 | up | end", pad->Joined());
}

TEST(EventSystemTest, APressKeepsItsReceiverWhenThePointerLeavesIt) {
    UiScene ui;
    PointerRecorder* left = ui.Target("Left", ui.canvas, 0, 0, 100, 100);
    PointerRecorder* right = ui.Target("Right", ui.canvas, 200, 0, 100, 100);
    ui.w.PointerFrame(50, 50, true);
    ui.w.PointerFrame(250, 50, true);
    ui.w.PointerFrame(260, 50, false);
    EXPECT_EQ("down | begin | drag 200,0 | drag 10,0 | up | end", left->Joined());
    EXPECT_EQ("", right->Joined());

    // Released over nothing at all: the up still comes.
    left->log.clear();
    ui.w.PointerFrame(50, 50, true);
    ui.w.PointerFrame(600, 600, false);
    EXPECT_EQ("down | begin | drag 550,550 | up | end", left->Joined());
}

TEST(EventSystemTest, ATapBetweenTwoFramesIsDeliveredWithItsOwnPositions) {
    UiScene ui;
    PointerRecorder* pad = ui.Target("Pad", ui.canvas, 0, 0, 700, 700);
    ui.w.SetPointer(100, 100, true);
    ui.w.SetPointer(300, 100, false);
    ui.w.Step();
    ASSERT_EQ("down | begin | drag 200,0 | up | end", pad->Joined());
    // Handlers read the position their notification is about; after the frame, the latest.
    EXPECT_EQ(Vec2(100, 100), pad->seenPointer.front());
    EXPECT_EQ(Vec2(300, 100), pad->seenPointer.back());
    EXPECT_EQ(Vec2(300, 100), engine::Input::PointerPosition());
}

TEST(EventSystemTest, AReceiverDestroyedOrDeactivatedDuringAPressGetsNothingMore) {
    for (const bool destroy : {true, false}) {
        UiScene ui;
        PointerRecorder* pad = ui.Target("Pad", ui.canvas, 0, 0, 700, 700);
        ui.w.PointerFrame(100, 100, true);
        if (destroy) {
            engine::Destroy(pad->GetGameObject());
        } else {
            pad->GetGameObject()->SetActive(false);
        }
        ui.w.Step();
        if (!destroy) {
            EXPECT_EQ("down", pad->Joined());
        }
        ui.w.PointerFrame(200, 100, true);
        ui.w.PointerFrame(200, 100, false);
        if (!destroy) {
            EXPECT_EQ("down", pad->Joined());
        }
        EXPECT_EQ(nullptr, ui.Events().PressTarget());
    }
}

}  // namespace

// In the input step the SDK stand-ins' answers due come first, then the pointer's
// notifications, whichever of the two systems the world made first: a tap meets the state the
// answers left.
TEST(EventSystemTest, TheSdksAnswersComeBeforeTheFramesPointerNotificationsWhicheverWasMadeFirst) {
    for (const bool sdkFirst : {true, false}) {
        SCOPED_TRACE(sdkFirst ? "the SDK host made first" : "the event system made first");
        TestWorld w;
        engine::Screen::SetSize(720, 1280);
        if (sdkFirst) engine::sdk::SdkHost::Of(w.World());
        auto* canvas = w.Create("Canvas")->AddComponent<engine::ui::Canvas>();  // makes the event system
        auto* rect = engine::ui::RectTransform::Create("Target", canvas->GetTransform());
        rect->SetAnchors(Vec2(0), Vec2(0));
        rect->SetPivot(Vec2(0));
        rect->SetSizeDelta({100, 100});
        rect->GetGameObject()->AddComponent<engine::ui::Image>();
        auto* target = rect->GetGameObject()->AddComponent<PointerRecorder>();
        engine::Input::SetPointer(50, 50, true);
        engine::sdk::SdkHost::Of(w.World()).Post(0, [&] { target->log.push_back("answer"); });
        w.Step();
        EXPECT_EQ(target->Joined(), "answer | down");
    }
}
