// The canvases lay out again only when something could have changed, and then exactly as a
// layout of everything would.
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/core/Template.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ui::Canvas;
using engine::ui::RectTransform;

// Two root canvases, one below a plain object, a canvas nested in the first, and a plain
// object in a panel. Odd anchors, pivots and offsets, so that a position taken in by hand and
// laid out again is unlikely to round back to the same bits.
struct Scene {
    uikit::UiScene ui;
    RectTransform* panel = nullptr;
    RectTransform* row = nullptr;
    RectTransform* cell = nullptr;
    engine::GameObject* plain = nullptr;
    RectTransform* nested = nullptr;
    RectTransform* side = nullptr;
    engine::GameObject* holder = nullptr;
    Canvas* deep = nullptr;

    // Sets the values through the RectTransform setters, so the cases start from elements whose
    // Transforms nobody has written directly. A case that wants a move by hand goes through
    // GetTransform() instead.
    static RectTransform* Make(const char* name, engine::Transform* parent, Vec2 anchorMin, Vec2 anchorMax,
                               Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
        RectTransform* rect = RectTransform::Create(name, parent);
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(sizeDelta);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    Scene() {
        engine::Transform* root = ui.canvas->GetTransform();
        // Anchors from 0 to 1 tie the panel to its parent's size, and the negative size delta
        // makes it 40.3 narrower than the canvas. Row and Cell stretch with their parents in turn,
        // so an outdated size here shows up in the whole chain.
        panel = Make("Panel", root, {0, 0}, {1, 1}, {0.3f, 0.7f}, {1.1f, -2.3f}, {-40.3f, -60.7f});
        row = Make("Row", panel->GetTransform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {3.3f, -7.1f},
                   {-10.1f, 80.3f});
        cell = Make("Cell", row->GetTransform(), {0.25f, 0}, {0.75f, 1}, {0.1f, 0.9f}, {0.7f, 1.3f},
                    {5.1f, -3.7f});
        // Created without a RectTransform, so Loose below it has a parent with no rectangle to
        // anchor to. A later case adds the missing rect and expects Loose to follow.
        plain = ui.w.Create("Plain", panel->GetTransform());
        Make("Loose", plain->GetTransform(), {0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.5f}, {9.9f, 9.7f},
             {33.3f, 44.4f});
        nested =
            Make("Nested", root, {0.1f, 0.2f}, {0.9f, 0.6f}, {0.4f, 0.6f}, {-5.5f, 6.6f}, {-3.3f, -4.4f});
        // The object keeps the rect it got from Make, so it is an element of the outer canvas and
        // a canvas for Inner at once.
        nested->GetGameObject()->AddComponent<Canvas>();
        Make("Inner", nested->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0.3f, 0.3f}, {-8.7f, -8.9f});
        Canvas* other = ui.MakeCanvas("Other", 3);
        side = Make("Side", other->GetTransform(), {0, 0}, {0.5f, 1}, {0, 0}, {12.3f, 4.5f}, {-1.7f, -2.9f});
        // The holder has neither rect nor canvas, which leaves Deep a root canvas although its
        // object has a parent. Several cases change only the holder, so what happens above a
        // canvas has to be noticed as well.
        holder = ui.w.Create("Holder");
        engine::GameObject* deepObject = ui.w.Create("Deep", holder->GetTransform());
        deepObject->AddComponent<RectTransform>();
        deep = deepObject->AddComponent<Canvas>();
        deep->referenceResolution = {800, 1400};
        Make("DeepItem", deepObject->GetTransform(), {0.3f, 0.1f}, {0.7f, 0.9f}, {0.2f, 0.8f}, {1.9f, -0.1f},
             {7.7f, 6.6f});
        // Every case starts from a finished layout, so its own change is the only thing the next
        // LayoutAll can react to.
        Canvas::LayoutAll();
    }
};

// Every UI object's Transform, anchored position and screen rectangle, as bits.
std::vector<uint32_t> Snapshot(Scene& s, std::vector<std::string>* names = nullptr) {
    std::vector<uint32_t> out;
    // Comparing bits is stricter than comparing floats: 0.0 and -0.0 count as different, and a NaN
    // equals itself when its bits are the same.
    auto add = [&](float v) { out.push_back(std::bit_cast<uint32_t>(v)); };
    // Values carry no label and follow the order of the scene's objects, so two snapshots can be
    // compared only if no object or rect was added or removed between them.
    for (const auto& object : s.ui.w.Scene().Objects()) {
        const engine::Transform* t = object->GetTransform();
        if (names) names->push_back(object->Name());
        const Vec3 p = t->LocalPosition(), scale = t->LocalScale();
        const engine::Quat q = t->LocalRotation();
        for (float v : {p.x, p.y, p.z, scale.x, scale.y, scale.z, q.w, q.x, q.y, q.z}) add(v);
        // An object with a rect adds six values to the ten of its Transform, 16 in all. The size
        // check in the test therefore catches a rect that exists in only one of the snapshots.
        if (const auto* rect = object->GetComponent<RectTransform>()) {
            const engine::ui::Rect r = rect->ScreenRect();
            const Vec2 a = rect->AnchoredPosition();
            for (float v : {r.x, r.y, r.width, r.height, a.x, a.y}) add(v);
        }
    }
    return out;
}

// Each case changes the scene in one way a layout depends on, lays out as a pointer press
// would (skipping what cannot have changed), and must match a full layout to the last bit.
TEST(CanvasLayoutTest, SkippingLayoutsGivesWhatAFullLayoutGives) {
    using engine::Transform;
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool laysOut;  // whether the layout after the change runs at all
    } const cases[] = {
        {"nothing changed", [](Scene&) {}, false},
        {"the screen is resized", [](Scene&) { engine::Screen::SetSize(1080, 2340); }, true},
        {"the reference resolution changes",
         [](Scene& s) {
             s.ui.canvas->referenceResolution = {800, 1200};
         },
         true},
        {"the width-or-height match changes", [](Scene& s) { s.ui.canvas->matchWidthOrHeight = 0.37f; },
         true},
        {"the canvas's object is moved",
         [](Scene& s) {
             s.ui.canvas->GetTransform()->SetLocalPosition({5, 6, 0});
         },
         true},
        {"an element moves to another parent, keeping its local values",
         [](Scene& s) { s.row->GetTransform()->SetParent(s.nested->GetTransform(), false); }, true},
        {"an element moves to another parent, keeping its world pose",
         [](Scene& s) { s.row->GetTransform()->SetParent(s.side->GetTransform()); }, true},
        {"an element goes to another canvas, is laid out there and comes back",
         [](Scene& s) {
             // The cell ends under the parent it started from, so comparing parents before and
             // after shows no difference. In between, resizing Side laid it out against another
             // rectangle, and those values must not survive the return.
             s.cell->GetTransform()->SetParent(s.side->GetTransform(), false);
             s.side->SetSizeDelta({-31.3f, 17.9f});
             s.cell->GetTransform()->SetParent(s.row->GetTransform(), false);
         },
         true},
        {"an element's Transform is moved by hand",
         [](Scene& s) {
             s.cell->GetTransform()->SetLocalPosition({17.3f, -4.1f, 0});
         },
         true},
        {"an object from outside, with a moved element below it, joins an element",
         [](Scene& s) {
             engine::GameObject* drifter = s.ui.w.Create("Drifter");
             RectTransform* item = RectTransform::Create("DrifterItem", drifter->GetTransform());
             // The move is made while no canvas is above the item, so no layout has dealt with it
             // when the drifter joins the row.
             item->GetTransform()->SetLocalPosition({0.37f, 11.3f, 0});
             drifter->GetTransform()->SetParent(s.row->GetTransform(), false);
         },
         true},
        {"an object from outside, made before the last layout, joins an element",
         [](Scene& s) {
             engine::GameObject* drifter = s.ui.w.Create("Drifter");
             RectTransform* item = RectTransform::Create("DrifterItem", drifter->GetTransform());
             item->GetTransform()->SetLocalPosition({0.37f, 11.3f, 0});
             // Unlike in the case before, the item's move is now older than the last layout.
             // Joining the row is the only recent change, and it must be enough to bring the item
             // in.
             Canvas::LayoutAll();
             Canvas::LayoutAll();  // and found to hold
             drifter->GetTransform()->SetParent(s.row->GetTransform(), false);
         },
         true},
        {"a canvas's plain parent is put below an element: the canvas is no longer a root",
         [](Scene& s) { s.holder->GetTransform()->SetParent(s.panel->GetTransform(), false); }, true},
        {"the same, laid out there, and back: the canvas is a root again",
         [](Scene& s) {
             s.holder->GetTransform()->SetParent(s.panel->GetTransform(), false);
             // Resizing the panel lays out what is below it, with Deep as a nested canvas at that
             // moment. The holder then returns to having no parent, so only the values left behind
             // tell that anything happened.
             s.panel->SetSizeDelta({-44.1f, -66.3f});
             s.holder->GetTransform()->SetParent(nullptr, false);
         },
         true},
        {"a nested canvas is taken out and becomes a root",
         [](Scene& s) { s.nested->GetTransform()->SetParent(nullptr, false); }, true},
        {"a canvas is added above a root canvas",
         [](Scene& s) {
             s.holder->AddComponent<Canvas>()->referenceResolution = {600, 1000};
         },
         true},
        {"a canvas is added on an element",
         [](Scene& s) { s.panel->GetGameObject()->AddComponent<Canvas>(); }, true},
        {"a rect is added to a plain object with children",
         [](Scene& s) {
             s.plain->AddComponent<RectTransform>()->SetSizeDelta({50, 70});
         },
         true},
        {"an element is cloned",
         [](Scene& s) { engine::Instantiate(s.row->GetGameObject(), s.panel->GetTransform()); }, true},
        {"a rect with children is destroyed",
         [](Scene& s) {
             // Only the RectTransform component goes. The Row object stays, and Cell is left below
             // an object without a rect.
             engine::Destroy(s.row);
             s.ui.w.Step();
         },
         true},
        {"an element's object is destroyed",
         [](Scene& s) {
             engine::Destroy(s.row->GetGameObject());
             s.ui.w.Step();
         },
         true},
        {"an object without a rect is destroyed and another joins in its place",
         [](Scene& s) {
             engine::GameObject* leaf = s.ui.w.Create("Leaf", s.panel->GetTransform());
             // This layout takes the leaf in. Afterwards one child leaves the panel and another
             // arrives, so it has three children before and after (Row, Plain and one more), and
             // counting them would reveal nothing.
             Canvas::LayoutAll();
             engine::Destroy(leaf);
             s.ui.w.Step();
             s.ui.w.Create("Stand-in", s.panel->GetTransform());
         },
         true},
        {"a nested canvas is destroyed",
         [](Scene& s) {
             // Removes the Canvas component but not the object or its rect, so Nested and Inner go
             // on as ordinary elements of the outer canvas.
             engine::Destroy(s.nested->GetComponent<Canvas>());
             s.ui.w.Step();
         },
         true},
        {"a setter lays its own subtree out at once: nothing is left to do",
         [](Scene& s) {
             s.panel->SetPivot({0.61f, 0.13f});
         },
         false},
    };
    // Right after a layout the record is looked through; once it has been found to hold, a
    // change must show on the clock of the Transforms it watches.
    for (const bool settled : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(settled ? "after a layout that was found to hold" : "right after a layout");
            // A new scene for each case, so that no case sees objects moved, added or destroyed by
            // an earlier one.
            Scene s;
            if (settled) Canvas::LayoutAll();
            c.change(s);
            // Read after the change, so layouts run inside the case itself, by setters or by its
            // own LayoutAll calls, are not counted.
            const uint64_t before = Canvas::Layouts();
            Canvas::LayoutAll();
            // Only whether the counter moved matters, not how far, since the scene has several
            // canvases.
            EXPECT_EQ(c.laysOut, Canvas::Layouts() != before) << c.what;
            std::vector<std::string> names;
            // Must be taken before the loop below, which writes the full layout over the same
            // Transforms.
            const std::vector<uint32_t> skipping = Snapshot(s, &names);
            // Calls Layout on the canvases directly, without the check in LayoutAll that may skip
            // the work, and so gives the reference result.
            for (Canvas* canvas : Canvas::SortedCanvases()) canvas->Layout();
            const std::vector<uint32_t> full = Snapshot(s);
            ASSERT_EQ(full.size(), skipping.size()) << c.what;
            EXPECT_EQ(full, skipping) << c.what;
        }
    }
}

// A scene with nothing changing lays its canvases out once, however often it is pressed.
TEST(CanvasLayoutTest, PressesWithNothingChangedLayNothingOut) {
    uikit::UiScene ui;
    uikit::PointerRecorder* pad = ui.Target("Pad", ui.canvas, 0, 0, 300, 300);
    // The first tap gets the initial layout done, so the count read next is that of a scene at
    // rest.
    ui.w.Tap(100, 100);
    const uint64_t before = Canvas::Layouts();
    // The positions run from 100 to 104, all inside the 300 wide pad, so each tap is also logged
    // there.
    for (int i = 0; i < 5; ++i) ui.w.Tap(100 + i, 100);
    EXPECT_EQ(before, Canvas::Layouts());
    // A move by hand is taken into the layout at the next press, and only then.
    engine::Transform* t = pad->GetTransform();
    t->SetLocalPosition(t->LocalPosition() + Vec3(400, 0, 0));
    // Three frames without a press: the moved pad alone must not cause a layout.
    ui.w.Step(3);
    EXPECT_EQ(before, Canvas::Layouts());
    // The pad reached from 0 to 300 and now from 400 to 700, so x = 450 hits it only if the layout
    // kept the move instead of putting the pad back.
    ui.w.Tap(450, 100);
    // Exactly one more is expected, as the scene has a single canvas.
    EXPECT_EQ(before + 1, Canvas::Layouts());
    // Seven taps in all: the first one, five in the loop and the one after the move. Six would
    // mean that the last tap missed the pad.
    EXPECT_EQ(
        "down | up | click | down | up | click | down | up | click | down | up | click | down | up | click | "
        "down | up | click | down | up | click",
        pad->Joined());
}

}  // namespace
