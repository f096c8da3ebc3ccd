// Buttons: clicks by the pointer and by name, the state tint.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::Button;
using uikit::UiScene;

// Builds a canvas with one button named Play and counts its clicks, and the tests reach that
// button in three ways: pointer reports fed in frame by frame, ClickByName, and ClickAsTapped. A
// successful click ends in onClick, where the counter sees it, so the tests compare that count
// with what each case allows. Table rows build their own scene, so a disabled button or an added
// panel does not carry over. One test looks at the tint instead, which multiplies the image's
// colour by the button's state.
struct ButtonScene : UiScene {
    ButtonScene() {
        // A button at (100, 100)-(300, 200) with an icon inside it.
        engine::ui::RectTransform* rect = Element("Play", canvas, 100, 100, 200, 100);
        // This image becomes the button's target graphic, the one that shows its state.
        rect->GetGameObject()->AddComponent<engine::ui::Image>();
        button = rect->GetGameObject()->AddComponent<Button>();
        // The handler holds a pointer to this scene, so a scene must not be copied or moved once
        // built.
        button->onClick.Add([this] { ++clicks; });
        // Placed relative to the button, so it covers (110, 110)-(160, 160). A press at (120, 120)
        // lands on the icon and still has to click the button around it.
        Element("Icon", rect, 10, 10, 50, 50)->GetGameObject()->AddComponent<engine::ui::Image>();
    }
    Button* button = nullptr;
    int clicks = 0;
};

// A move from (150, 150) to (153, 152) is under 4 units and still a click. A move of 100 units
// makes it a drag, and coming back to the start does not undo that.
TEST(ButtonTest, ClicksOnlyForAPressAndReleaseOnItWithoutADrag) {
    using Change = std::function<void(ButtonScene&)>;
    const Change notInteractable = [](ButtonScene& s) { s.button->SetInteractable(false); };
    const Change groupNotInteractable = [](ButtonScene& s) {
        // The group sits on the canvas, so the button is blocked by its parent while its own
        // setting stays interactable.
        s.canvas->GetGameObject()->AddComponent<engine::ui::CanvasGroup>()->SetInteractable(false);
    };
    const std::vector<std::pair<Vec2, bool>> tap{{{150, 150}, true}, {{150, 150}, false}};
    struct Case {
        const char* what;
        Change before;  // before the first report
        Change held;    // after the first report
        std::vector<std::pair<Vec2, bool>> reports;
        int clicks;
    } const cases[] = {
        {"press and release on it", {}, {}, tap, 1},
        {"a wobble within the threshold",
         {},
         {},
         {{{150, 150}, true}, {{153, 152}, true}, {{154, 150}, false}},
         1},
        {"on the icon inside it", {}, {}, {{{120, 120}, true}, {{120, 120}, false}}, 1},
        {"released outside", {}, {}, {{{150, 150}, true}, {{500, 500}, false}}, 0},
        {"dragged and back", {}, {}, {{{150, 150}, true}, {{250, 150}, true}, {{150, 150}, false}}, 0},
        {"pressed outside, released on it", {}, {}, {{{500, 500}, true}, {{150, 150}, false}}, 0},
        {"not interactable", notInteractable, {}, tap, 0},
        {"in a group that is not interactable", groupNotInteractable, {}, tap, 0},
        {"made not interactable while held", {}, notInteractable, tap, 0},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        // Calling an empty std::function throws, so a row with {} means no change and is skipped.
        if (c.before) c.before(s);
        for (size_t i = 0; i < c.reports.size(); ++i) {
            s.w.PointerFrame(c.reports[i].first.x, c.reports[i].first.y, c.reports[i].second);
            // Runs between press and release, so the button has to check again at the release
            // whether it may be clicked.
            if (i == 0 && c.held) c.held(s);
        }
        EXPECT_EQ(c.clicks, s.clicks) << c.what;
    }
}

TEST(ButtonTest, TheTargetGraphicShowsPressedAndDisabled) {
    ButtonScene s;
    s.button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    s.button->disabledColor = {1, 1, 1, 0.25f};
    auto* image = s.button->GetComponent<engine::ui::Image>();
    // The state colour is multiplied into this one, channel by channel: pressed gives (1 x 0.5, 0
    // x 0.5, 0 x 0.5, 1), and disabled only lowers alpha to 0.25.
    image->SetColor({1, 0, 0, 1});
    ASSERT_EQ(image, s.button->TargetGraphic());
    s.w.Step();
    EXPECT_EQ((Color{1, 0, 0, 1}), image->DrawColor());
    s.w.PointerFrame(150, 150, true);
    EXPECT_TRUE(s.button->IsPressed());
    EXPECT_EQ((Color{0.5f, 0, 0, 1}), image->DrawColor());
    s.w.PointerFrame(150, 150, false);
    // The full red returns because the tint goes into the draw colour. Were it stored in the
    // image's own colour, each press would darken it further.
    EXPECT_EQ((Color{1, 0, 0, 1}), image->DrawColor());
    // Disabled by a canvas group: the tint follows before the frame is drawn.
    s.canvas->GetGameObject()->AddComponent<engine::ui::CanvasGroup>()->SetInteractable(false);
    s.w.Step();
    EXPECT_EQ((Color{1, 0, 0, 0.25f}), image->DrawColor());
}

// The name alone is not enough: the object needs a button, and it and its parents have to be
// active, enabled and interactable.
TEST(ButtonTest, ClickByNameFindsAnActiveInteractableButton) {
    struct Case {
        const char* what;
        std::function<void(ButtonScene&)> change;
        const char* name;
        bool clicked;
    } const cases[] = {
        {"by its object's name", {}, "Play", true},
        {"an unknown name", {}, "Pause", false},
        {"an object of that name without a button", {}, "Icon", false},
        {"inactive", [](ButtonScene& s) { s.button->GetGameObject()->SetActive(false); }, "Play", false},
        {"under an inactive parent", [](ButtonScene& s) { s.canvas->GetGameObject()->SetActive(false); },
         "Play", false},
        {"a disabled button", [](ButtonScene& s) { s.button->SetEnabled(false); }, "Play", false},
        {"not interactable", [](ButtonScene& s) { s.button->SetInteractable(false); }, "Play", false},
        {"in a group that is not interactable",
         [](ButtonScene& s) {
             s.canvas->GetGameObject()->AddComponent<engine::ui::CanvasGroup>()->SetInteractable(false);
         },
         "Play", false},
        {"a first object of that name cannot be clicked, a second one can",
         [](ButtonScene& s) {
             // The first match refuses the click, so the search has to go on to the next object of
             // the same name and not stop there.
             s.button->SetInteractable(false);
             auto* other = s.Element("Play", s.canvas, 0, 0, 10, 10)->GetGameObject()->AddComponent<Button>();
             // Counts in the same counter, so the check below notices a click on either button.
             other->onClick.Add([&s] { s.clicks += 10; });
         },
         "Play", true},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        if (c.change) c.change(s);
        const int before = s.clicks;
        EXPECT_EQ(c.clicked, engine::ui::EventSystem::ClickByName(c.name)) << c.what;
        // The answer and the effect have to agree: true only when a handler ran, and no click
        // behind a false.
        EXPECT_EQ(c.clicked, s.clicks != before) << c.what;
    }
}

TEST(ButtonTest, ClickByNameReachesObjectsThatSurviveSceneLoads) {
    ButtonScene s;
    // Applied to the canvas, and the button goes along as its descendant. The search by name has
    // to cover such kept objects as well as those of the loaded scene.
    engine::DontDestroyOnLoad(s.canvas->GetGameObject());
    EXPECT_TRUE(engine::ui::EventSystem::ClickByName("Play"));
    EXPECT_EQ(1, s.clicks);
}

}  // namespace

namespace {

// A key that stands for a button clicks it only where a tap in its middle would: not while it
// does not respond, and not while a panel covers it.
TEST(ButtonTest, AClickAsTappedNeedsTheButtonToRespondAndToBeOnTop) {
    const struct {
        const char* what;
        std::function<void(ButtonScene&)> change;
        int clicks;
    } cases[] = {
        {"free", [](ButtonScene&) {}, 1},
        {"not interactable", [](ButtonScene& s) { s.button->SetInteractable(false); }, 0},
        {"covered by a panel",
         [](ButtonScene& s) {
             // Added to the canvas after the button and over its whole area, so it lies on top and
             // would take a tap at the button's middle, (200, 150).
             s.Element("Panel", s.canvas, 0, 0, 720, 1280)
                 ->GetGameObject()
                 ->AddComponent<engine::ui::Image>();
         },
         0},
        {"a panel beside it",
         [](ButtonScene& s) {
             // Spans x from 400 to 720, while the button ends at 300, so its middle stays free.
             s.Element("Panel", s.canvas, 400, 0, 320, 1280)
                 ->GetGameObject()
                 ->AddComponent<engine::ui::Image>();
         },
         1},
        {"inactive", [](ButtonScene& s) { s.button->GetGameObject()->SetActive(false); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonScene s;
        c.change(s);
        s.w.Step();
        // The return value tells the caller whether the click went through, and the counter
        // confirms it.
        EXPECT_EQ(s.button->ClickAsTapped(), c.clicks == 1);
        EXPECT_EQ(s.clicks, c.clicks);
    }
}

}  // namespace
