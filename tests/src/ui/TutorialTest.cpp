// The tutorial: the passed hints in the save record, run after run, and the four kinds of
// hint animation timed by game time.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ScreensWorld.h"
#include "TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/TutorialController.h"
#include "ui/TutorialItem.h"

namespace screens {
namespace {

using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectTransform;

// Checks the tutorial from two sides: whole runs of the game, where the save record is carried
// from one run to the next, and single hint items played in a bare world. The hint tests share one
// pattern: the Hint fixture makes the item on an inactive layer, the test wires its fields, Play
// starts it, and the label, pivot, scale or colour is sampled after a stretch of simulated time.
// Frames advance only when a test steps the world, so samples are mostly taken a few hundredths of
// a second past the moment they check.
TEST(TutorialPassed, EachRunThatEndsALevelAddsOneZeroAndSavesAtOnce) {
    std::string stored;  // the record's text in the store between runs
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // The second run starts from the text the first one stored, so [0,0] shows that the list
        // was read back and extended, not begun afresh.
        ScreensWorld game(nlohmann::json{{"Data", stored}}.dump());
        game.StartLevel();
        game.game->LevelEnd(run == 1);  // won or lost, it counts
        const std::string expected = run == 1 ? "[0]" : "[0,0]";
        // Looked up before the quit further down, so a record written only on quitting would fail
        // here.
        EXPECT_NE(game.Stored().find("\"Passed\":{\"Value\":" + expected + "}"), std::string::npos)
            << "written at once: " << game.Stored();
        // Later level ends of the same run add nothing.
        ASSERT_TRUE(game.Click(run == 1 ? "WinButton" : "LoseButton"));
        game.Loaded();
        game.game->LevelEnd(false);
        // The second level end of this run has happened by now, yet the count still equals the
        // number of runs: 1, then 2.
        EXPECT_EQ(SLS::Data().TutorialData.Passed.Value().size(), static_cast<size_t>(run));
        game.w.World().SendApplicationQuit();
        stored = game.Stored();
    }
}

// A hint on its own: a world at 60 frames a second and a layer for the item.
class Hint : public ::testing::Test {
protected:
    void SetUp() override { w.Step(); }  // hints play from the first frame on
    // The layer is inactive when the item is added and wired, so it is Play that has to switch it
    // on.
    template <class Item>
    Item* Make() {
        engine::GameObject* layer = RectTransform::Create("Hint")->GetGameObject();
        layer->SetActive(false);
        return layer->AddComponent<Item>();
    }
    // The hand is a child of the item, so switching the layer off hides it too.
    RectTransform* HandRect(engine::Component* item) {
        RectTransform* hand = RectTransform::Create("Hand", item->GetTransform());
        hand->SetSizeDelta({100, 100});
        return hand;
    }
    TestWorld w;
};

TEST_F(Hint, TypeTextShowsOneMoreCharacterEachStep) {
    struct Case {
        Halvik::UI::Tutorial_TypeText::TimeType timeType;
        // Read by timeType: 2.0 for the four letters of "Swip" gives 0.5 s each, while 0.25 per
        // character finishes "Go!" at 0.75 s.
        float time;
        std::string text;
        float step;  // seconds between characters
    };
    using TimeType = Halvik::UI::Tutorial_TypeText::TimeType;
    const Case cases[] = {
        {TimeType::FullTime, 2.0f, "Swip", 0.5f},          // the whole text in 2 s
        {TimeType::TimeForEachChar, 0.25f, "Go!", 0.25f},  // a quarter second per character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* item = Make<Halvik::UI::Tutorial_TypeText>();
        item->text = w.Create("Text", item->GetTransform())->AddComponent<Label>();
        item->text->SetText(c.text);
        item->time = c.time;
        item->timeType = c.timeType;
        std::vector<std::string> shown;
        std::vector<double> at;
        item->Play();
        // Play takes the label's text as the one to type and clears the label before it returns.
        EXPECT_EQ(item->text->Text(), "");
        const double start = w.Now();
        // 180 frames are 3 s, longer than either case needs, so a surplus change after the last
        // character would be recorded as well.
        for (int frame = 0; frame < 180; ++frame) {
            w.Step();
            if (item->text->Text() != (shown.empty() ? "" : shown.back())) {
                shown.push_back(item->text->Text());
                at.push_back(w.Now() - start);
            }
        }
        // Two characters appearing in one frame would leave one entry too few, and a repeated
        // start would leave too many.
        ASSERT_EQ(shown.size(), c.text.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i], c.text.substr(0, i + 1));
            // A character can only appear on a frame, so its time may be off by up to a frame and
            // a half, 0.025 s.
            EXPECT_NEAR(at[i], c.step * static_cast<float>(i + 1), 1.5 / 60) << i;
        }
    }
}

TEST_F(Hint, TypeTextTypesNothingForAnEmptyTextAndTheWholeTextAfterACut) {
    auto* item = Make<Halvik::UI::Tutorial_TypeText>();
    item->text = w.Create("Text", item->GetTransform())->AddComponent<Label>();
    item->time = 0.1f;
    item->Play();
    w.Simulate(1);
    EXPECT_EQ(item->text->Text(), "");

    item->text->SetText("Swipe to start");
    item->Play();
    // Three steps of 0.1 s fit into 0.32 s with a little to spare. timeType keeps its default
    // here, which counts the time per character.
    w.Simulate(0.32);
    ASSERT_EQ(item->text->Text(), "Swi");
    item->GetGameObject()->SetActive(false);  // the first swipe, mid-typing
    item->Play();                             // the next level
    // The label held only "Swi" when it was cut. Had Play taken that as the full text, typing
    // would end there; all 14 characters need 1.4 s of these 2 s.
    w.Simulate(2);
    EXPECT_EQ(item->text->Text(), "Swipe to start");

    // A level start while it still types (a restart before the swipe) starts it over.
    item->Play();
    w.Simulate(0.32);
    // No deactivation comes between the two plays, so Play itself has to end the earlier typing.
    // If both went on, the list below would hold longer or mixed texts.
    item->Play();
    std::vector<std::string> shown{item->text->Text()};  // every change, frame by frame
    // 20 frames are 0.33 s, enough for three characters and too short for a fourth.
    for (int frame = 0; frame < 20; ++frame) {
        w.Step();
        if (item->text->Text() != shown.back()) shown.push_back(item->text->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "S", "Sw", "Swi"}));
}

TEST_F(Hint, TypeTextCountsSixteenBitCharactersAndShowsWholeOnes) {
    auto* item = Make<Halvik::UI::Tutorial_TypeText>();
    item->text = w.Create("Text", item->GetTransform())->AddComponent<Label>();
    // In 16-bit units this is 1 + 2 + 1 = 4. The second step reaches only the first half of the
    // hand, so the label stays at é until the third step completes it.
    item->text->SetText("é\xF0\x9F\x91\x86!");  // é, a pointing hand (two 16-bit halves), !
    item->time = 0.1f;
    item->Play();
    std::vector<std::string> shown;
    for (int step = 0; step < 4; ++step) {
        w.Simulate(0.1);
        shown.push_back(item->text->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"é", "é", "é\xF0\x9F\x91\x86", "é\xF0\x9F\x91\x86!"}));
}

TEST_F(Hint, SwipeSlidesTheHandRightFadingThenLeftFading) {
    auto* item = Make<Halvik::UI::Tutorial_Swipe>();
    item->hand = HandRect(item)->GetGameObject()->AddComponent<Image>();
    item->moveTime = 1.0f;
    item->Play();
    RectTransform* hand = item->hand->GetRectTransform();
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hand->Pivot(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(item->hand->Color().a, 1.0f);
    // One swipe takes moveTime and has two halves of 0.5 s. At 0.25 s the pivot is midway from 0.5
    // to 0 and the alpha midway from 1 to 0.
    w.Simulate(0.25);
    EXPECT_NEAR(hand->Pivot().x, 0.25f, 0.03f) << "half way out: the eased middle";
    EXPECT_NEAR(item->hand->Color().a, 0.5f, 0.03f);
    // At 0.55 s the second half has just begun, from the centre towards a pivot of 1.
    w.Simulate(0.3);
    EXPECT_GT(hand->Pivot().x, 0.5f) << "now going the other way";
    w.Simulate(0.5);  // the next swipe begins at the centre again
    EXPECT_NEAR(hand->Pivot().x, 0.5f, 0.03f);
    EXPECT_GT(item->hand->Color().a, 0.9f);
}

TEST_F(Hint, HoldToMovePressesDragsAndLetsGo) {
    auto* item = Make<Halvik::UI::Tutorial_HoldToMove>();
    item->hand = HandRect(item);
    item->moveTime = 1.0f;
    item->pressTime = 0.25f;
    item->interval = 0.5f;
    item->Play();
    engine::Transform* hand = item->hand->GetTransform();
    // One round adds up to 3 s: 0.25 press, 0.5 to pivot 0, 1.0 across to pivot 1, 0.5 back to the
    // centre, 0.25 release and 0.5 interval. The samples fall at 0.27, 0.77, 1.77, 2.62 and 3.17
    // s.
    w.Simulate(0.27);
    EXPECT_NEAR(hand->LocalScale().x, 0.8f, 1e-4f) << "pressed";
    EXPECT_NEAR(item->hand->Pivot().x, 0.5f, 0.05f);
    w.Simulate(0.5);
    EXPECT_NEAR(item->hand->Pivot().x, 0.0f, 0.05f) << "dragged left";
    w.Simulate(1.0);
    EXPECT_NEAR(item->hand->Pivot().x, 1.0f, 0.05f) << "then right";
    w.Simulate(0.85);
    EXPECT_NEAR(hand->LocalScale().x, 1.0f, 1e-4f) << "let go";
    EXPECT_NEAR(item->hand->Pivot().x, 0.5f, 1e-4f);
    w.Simulate(0.55);  // past 3 s: the next press has begun
    EXPECT_LT(hand->LocalScale().x, 0.95f);
}

TEST_F(Hint, TapToPlayPulsesTheHandAndFlashesTheCircle) {
    auto* item = Make<Halvik::UI::Tutorial_TapToPlay>();
    item->circle = w.Create("Circle", item->GetTransform())->AddComponent<Image>();
    // An opaque red that Play must replace with transparent white, so the check below cannot pass
    // on a colour left from before.
    item->circle->SetColor({1, 0, 0, 1});
    item->hand = HandRect(item);
    item->moveTime = 0.5f;
    item->interval = 0.5f;
    item->Play();
    engine::Transform* hand = item->hand->GetTransform();
    EXPECT_EQ(item->circle->Color(), (engine::Color{1, 1, 1, 0}));
    // The flash is due at 0.65 x 0.5 = 0.325 s, so at 0.25 s the hand is already shrinking while
    // the circle is still clear.
    w.Simulate(0.25);
    EXPECT_LT(hand->LocalScale().x, 1.0f);
    EXPECT_EQ(item->circle->Color().a, 0.0f) << "the flash waits 0.65 x moveTime";
    w.Simulate(0.25);
    EXPECT_NEAR(hand->LocalScale().x, 0.9f, 0.01f);
    EXPECT_GT(item->circle->Color().a, 0.5f);
    w.Simulate(0.5);
    EXPECT_NEAR(hand->LocalScale().x, 1.0f, 0.01f) << "back up";
    // Cut short mid-tap at a swipe, the next play starts from the hand's own size.
    w.Simulate(0.75);
    ASSERT_LT(hand->LocalScale().x, 0.99f);
    item->GetGameObject()->SetActive(false);
    item->Play();
    // A play that took the shrunken scale as the hand's normal size would bring it back to less
    // than 1 here.
    w.Simulate(1.0);
    EXPECT_NEAR(hand->LocalScale().x, 1.0f, 0.01f);
}

TEST(TutorialController, ShowsTheFirstItemOnlyAndToleratesAnEmptyList) {
    TestWorld w;
    auto* controller = w.Create("Tutorial")->AddComponent<Halvik::UI::TutorialController>();
    std::vector<Halvik::UI::TutorialItem*> items;
    for (const char* name : {"First", "Second"}) {
        auto* item = w.Create(name)->AddComponent<Halvik::UI::Tutorial_Swipe>();
        controller->tutorialItems.emplace_back(item);
        items.push_back(item);
    }
    w.Step();  // Start: every item hidden
    EXPECT_FALSE(items[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(items[1]->GetGameObject()->ActiveSelf());
    // Level 5 lies beyond the two items and still shows the first one, so the level number does
    // not pick the item.
    for (int level : {0, 5}) {
        controller->ShowTutorial(level);
        EXPECT_TRUE(items[0]->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(items[1]->GetGameObject()->ActiveSelf());
        controller->HideTutorial();
        EXPECT_FALSE(items[0]->GetGameObject()->ActiveSelf());
    }
    // With no items both calls simply have to return; there is no state left to compare.
    controller->tutorialItems.clear();
    controller->ShowTutorial(0);
    controller->HideTutorial();
}

}  // namespace
}  // namespace screens
