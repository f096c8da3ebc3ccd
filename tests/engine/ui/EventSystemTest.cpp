// Pointer notifications: who receives a press, drags past the threshold with their deltas,
// and a press that keeps its receiver.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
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

// Asks each notification for the hit under the pointer, and notes its name.
class HitReader : public engine::Behaviour,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler,
                  public engine::ui::IDragHandler {
public:
    std::vector<std::string> seen;
    // Run in a drag before the first question and between the first and the second.
    std::function<void()> beforeAsking;
    std::function<void()> betweenAsking;

    void OnPointerDown(const engine::ui::PointerEventData& e) override {
        seen.push_back("down " + NameOf(e));
    }
    void OnPointerUp(const engine::ui::PointerEventData& e) override { seen.push_back("up " + NameOf(e)); }
    void OnDrag(const engine::ui::PointerEventData& e) override {
        if (beforeAsking) beforeAsking();
        const std::string first = NameOf(e);
        if (betweenAsking) betweenAsking();
        seen.push_back("drag " + first + (NameOf(e) == first ? "" : " then " + NameOf(e)));
    }

private:
    static std::string NameOf(const engine::ui::PointerEventData& e) {
        const engine::GameObject* hit = e.CurrentRaycast();
        return hit ? hit->Name() : "nothing";
    }
};

// Pad at the left, Cover over the right part of it. A drag finds the hit when its handler
// asks, with the UI as it stands then, and keeps that answer for the rest of the drag.
TEST(EventSystemTest, HandlersAskingForTheHitUnderThePointerGetIt) {
    UiScene ui;
    engine::ui::RectTransform* padRect = ui.Element("Pad", ui.canvas, 0, 0, 300, 100);
    padRect->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* reader = padRect->GetGameObject()->AddComponent<HitReader>();
    engine::GameObject* cover = ui.Element("Cover", ui.canvas, 200, 0, 100, 100)->GetGameObject();
    cover->AddComponent<engine::ui::Image>();

    ui.w.PointerFrame(50, 50, true);
    ui.w.PointerFrame(250, 50, true);
    ui.w.PointerFrame(600, 600, true);
    ui.w.PointerFrame(100, 50, true);
    reader->beforeAsking = [&] { cover->SetActive(false); };
    reader->betweenAsking = [&] { cover->SetActive(true); };
    ui.w.PointerFrame(250, 60, true);
    reader->beforeAsking = reader->betweenAsking = nullptr;
    ui.w.PointerFrame(250, 50, false);
    const std::vector<std::string> expected = {"down Pad", "drag Cover", "drag nothing", "drag Pad",
                                               "drag Pad", "drag Cover", "up Cover"};
    EXPECT_EQ(expected, reader->seen);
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

// The raycast as each graphic answers for itself (Graphic::Raycast, looking everything up):
// children before their parent, later siblings first, canvases from the top.
engine::GameObject* RaycastGraphicByGraphic(engine::Transform* t, Vec2 point) {
    engine::GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return nullptr;
    for (size_t i = t->ChildCount(); i-- > 0;) {
        if (engine::GameObject* hit = RaycastGraphicByGraphic(t->GetChild(i), point)) return hit;
    }
    for (engine::ui::Graphic* graphic : go->GetComponents<engine::ui::Graphic>()) {
        if (graphic->Raycast(point)) return go;
    }
    return nullptr;
}

// The event system's raycast carries the canvas, the groups and the parent's size down the
// tree: over a grid of points it finds what each graphic's own test finds, among turned and
// scaled elements, groups that block or not (above the canvas too, ignoring their parents,
// several on one object, disabled), a nested canvas, an element below a plain object, an
// image on a canvas's own object, inactive and disabled parts.
TEST(EventSystemTest, TheRaycastFindsWhatEachGraphicsOwnTestFinds) {
    using engine::ui::CanvasGroup;
    using engine::ui::Image;
    UiScene ui(1080, 2340);
    auto image = [](engine::ui::RectTransform* rect) {
        rect->GetGameObject()->AddComponent<Image>();
        return rect;
    };
    auto group = [](engine::ui::RectTransform* rect, bool blocks, bool ignoreParents) {
        auto* g = rect->GetGameObject()->AddComponent<CanvasGroup>();
        g->SetBlocksRaycasts(blocks);
        g->ignoreParentGroups = ignoreParents;
        return g;
    };
    engine::ui::Canvas* canvas = ui.canvas;
    // The whole screen, beneath everything (a canvas's own rectangle is centred, whatever
    // the pivot says).
    canvas->GetGameObject()->AddComponent<engine::ui::RectTransform>()->SetPivot({0.2f, 0.9f});
    canvas->GetGameObject()->AddComponent<Image>();
    engine::ui::RectTransform* turned = image(ui.Element("Turned", canvas, 100, 900, 300, 120));
    turned->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    turned->GetTransform()->SetLocalScale({1.5f, 0.5f, 1});
    image(ui.Element("TurnedChild", turned, 200, -40, 150, 150))
        ->GetTransform()
        ->SetLocalEulerAngles({0, 0, -75});

    engine::ui::RectTransform* shut = image(ui.Element("Shut", canvas, 0, 0, 400, 400));
    group(shut, false, false);
    image(ui.Element("ShutChild", shut, 20, 20, 200, 200));
    engine::ui::RectTransform* reopened = image(ui.Element("Reopened", shut, 150, 150, 200, 200));
    group(reopened, true, true);
    image(ui.Element("ReopenedChild", reopened, 50, 50, 50, 50));

    engine::ui::RectTransform* twoGroups = ui.Element("TwoGroups", canvas, 420, 0, 200, 300);
    group(twoGroups, true, true);
    group(twoGroups, false, false);
    image(ui.Element("BelowTwoGroups", twoGroups, 0, 0, 200, 300));

    engine::ui::RectTransform* offGroup = ui.Element("OffGroup", canvas, 420, 320, 200, 200);
    group(offGroup, false, false)->SetEnabled(false);
    image(ui.Element("BelowOffGroup", offGroup, 10, 10, 150, 150));

    engine::ui::RectTransform* nested = ui.Element("Nested", canvas, 100, 1200, 500, 300);
    nested->GetGameObject()->AddComponent<engine::ui::Canvas>();
    engine::ui::RectTransform* filling =
        image(engine::ui::RectTransform::Create("Filling", nested->GetTransform()));
    filling->SetAnchors({0.1f, 0.2f}, {0.7f, 0.9f});
    filling->SetSizeDelta({-10, 6});
    filling->SetPivot({0.2f, 0.8f});

    engine::GameObject* plain = ui.w.Create("Plain", canvas->GetTransform());
    plain->GetTransform()->SetLocalPosition({-100, 300, 0});
    image(engine::ui::RectTransform::Create("BelowPlain", plain->GetTransform()))->SetSizeDelta({120, 80});

    image(ui.Element("Inactive", canvas, 0, 500, 300, 300))->GetGameObject()->SetActive(false);
    image(ui.Element("Disabled", canvas, 0, 500, 250, 250))
        ->GetGameObject()
        ->GetComponent<Image>()
        ->SetEnabled(false);
    image(ui.Element("NoTarget", canvas, 0, 500, 200, 200))
        ->GetGameObject()
        ->GetComponent<Image>()
        ->raycastTarget = false;

    // A canvas beneath a plain parent whose group lets raycasts through it, one beneath a
    // parent that stops them, with elements over the first canvas's.
    engine::GameObject* open = ui.w.Create("Open");
    engine::ui::Canvas* over = ui.w.Create("Over", open->GetTransform())->AddComponent<engine::ui::Canvas>();
    over->sortingOrder = 2;
    open->AddComponent<CanvasGroup>();
    image(ui.Element("OverItem", over, 300, 600, 200, 500));
    engine::GameObject* veil = ui.w.Create("Veil");
    veil->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    engine::ui::Canvas* veiled =
        ui.w.Create("Veiled", veil->GetTransform())->AddComponent<engine::ui::Canvas>();
    veiled->sortingOrder = 5;
    image(ui.Element("VeiledItem", veiled, 0, 0, 720, 1280));
    engine::ui::Canvas::LayoutAll();

    int hits = 0;
    std::set<std::string> seen;
    for (float y = 3; y < 2340; y += 19) {
        for (float x = 3; x < 1080; x += 17) {
            const Vec2 p(x, y);
            engine::GameObject* expected = nullptr;
            const std::vector<engine::ui::Canvas*>& canvases = engine::ui::Canvas::SortedCanvases();
            for (size_t i = canvases.size(); i-- > 0 && !expected;)
                expected = RaycastGraphicByGraphic(canvases[i]->GetTransform(), p);
            engine::GameObject* hit = engine::ui::EventSystem::Raycast(p);
            ASSERT_EQ(expected, hit) << x << ", " << y << ": " << (expected ? expected->Name() : "nothing")
                                     << " expected, " << (hit ? hit->Name() : "nothing") << " hit";
            if (hit) {
                ++hits;
                seen.insert(hit->Name());
            }
        }
    }
    // The grid reaches every kind of element.
    for (const char* name : {"Canvas", "Turned", "TurnedChild", "Reopened", "ReopenedChild", "BelowOffGroup",
                             "Filling", "BelowPlain", "OverItem"})
        EXPECT_TRUE(seen.count(name)) << name;
    for (const char* name :
         {"Shut", "ShutChild", "BelowTwoGroups", "Inactive", "Disabled", "NoTarget", "VeiledItem"})
        EXPECT_FALSE(seen.count(name)) << name;
    EXPECT_GT(hits, 0);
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
