// The HUD: the level label and the coin counter on the real screens, and the general-purpose
// widgets (progress bar, stars, stage indicator) on their own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "TestWorld.h"
#include "collect/GoddiesPickupBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/LevelUI.h"
#include "ui/ProgressBar.h"
#include "ui/StageProgress.h"
#include "ui/StarsUI.h"
#include "ui/TextFormat.h"

namespace screens {
namespace {

using engine::ui::Image;
using engine::ui::Label;

// Checks the texts and pictures that the HUD shows for given game values. The level label and the
// coin counter run on the real screens and follow the saved data and the controller; the progress
// bar, stars, stage indicator and text formatter are built alone and called directly. Most tests
// walk a table of inputs and compare the exact text or sprite names, including values out of
// range. The screen tests need StartLevel first, because the labels stay empty until then.
TEST(LevelLabel, ShowsTheStoredLevelPlusOne) {
    // The save is JSON whose Data field is itself JSON in a string, hence the escaped quotes. The
    // stored level 9 counts from zero and is shown as 10.
    ScreensWorld run(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":9}}}"})");
    EXPECT_EQ(run.w.Get<Label>("LevelLabel")->Text(), "") << "until the first level starts";
    run.StartLevel();
    EXPECT_EQ(run.w.Get<Label>("LevelLabel")->Text(), "Level 10");

    struct Case {
        const char* format;
        int level;
        const char* shown;
    };
    // 2147483646 is the highest level that can be shown, since adding one gives the largest 32-bit
    // int.
    const Case cases[] = {
        {"Level {0}", 0, "Level 1"},       {"Level {0}", 9, "Level 10"}, {"Level {0}", 99, "Level 100"},
        {"{0}", 2147483646, "2147483647"}, {"LEVEL", 4, "LEVEL"},  // no placeholder: the format as it is
        {"{1} {0} {x}", 1, "{1} 2 {x}"},                           // only {0} has a value
    };
    auto* hud = run.w.Get<Halvik::UI::LevelUI>("HUD");
    for (const Case& c : cases) {
        // The format goes in before SetLevel, the call after which the new text is expected.
        hud->levelFormat = c.format;
        hud->SetLevel(c.level);
        EXPECT_EQ(hud->levelText->Text(), c.shown) << c.format << " " << c.level;
    }
}

TEST_F(Screens, TheCoinCounterFollowsEveryChangeOfTheBalance) {
    SLS::Data().Game.Coins.SetValue(10);
    EXPECT_EQ(engine::GameObject::FindWithTag("CoinUI"), w.Named("CoinCounter"));
    Label* counter = w.Get<Label>("CoinsLabel");
    w.Step();
    EXPECT_EQ(counter->Text(), "") << "before the game controller's initialisation";
    StartLevel();
    EXPECT_EQ(counter->Text(), "10");

    std::vector<std::string> shown;  // the label after each change (the counter hears it first)
    // Subscribed after StartLevel, so the counter's own handler runs first and the label already
    // shows the new balance when it is read.
    SLS::Data().Game.Coins.OnValueChanged.Add([&](int) { shown.push_back(counter->Text()); });
    auto diamond = [&] {
        engine::GameObject* d = w.Create("Diamond");
        // Disabled so that the pickup does nothing by itself; the test reports the diamond to the
        // controller directly.
        d->AddComponent<GoddiesPickupBehaviour>()->SetEnabled(false);
        game->DiamondCollected(d);
    };
    // Four diamonds raise 10 to 14. The win then takes the 4 back to 10 and adds 4 x 3 = 12,
    // giving 22, as two separate changes of the balance.
    for (int i = 0; i < 4; ++i) diamond();
    game->MultiplicatorHit(3);
    game->LevelEnd(true);
    ASSERT_TRUE(Click("WinButton"));  // the plain diamonds out, the multiplied ones in
    Loaded();
    for (int i = 0; i < 3; ++i) diamond();
    game->RestartLevel();  // the level's 3 diamonds taken back
    // Three more diamonds lead to 25 and the restart returns to 22 in one change, so the
    // multiplied coins of the finished level are kept.
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "12", "13", "14", "10", "22", "23", "24", "25", "22"}));
}

TEST(ProgressBar, FillsAndWritesItsText) {
    TestWorld w;
    engine::GameObject* object = w.Create("Bar");
    auto* bar = object->AddComponent<Halvik::UI::ProgressBar>();
    bar->bar = object->AddComponent<Image>();
    bar->text = w.Create("Text", object->GetTransform())->AddComponent<Label>();
    struct Case {
        float progress;
        const char* text;
    };
    // The text is the fraction times 100 without trailing zeros. One third shows the digits of a
    // float, which is why it ends in 4.
    const Case fractions[] = {
        {0, "0 %"}, {0.5f, "50 %"}, {1, "100 %"}, {0.125f, "12.5 %"}, {1.0f / 3, "33.33334 %"}};
    for (const Case& c : fractions) {
        bar->SetProgress(c.progress);
        EXPECT_EQ(bar->bar->FillAmount(), c.progress);
        EXPECT_EQ(bar->text->Text(), c.text);
    }
    // With two arguments the fill is step / count, 3 / 4 = 0.75, while {0} in the text is the step
    // and {1} the count.
    bar->SetProgress(3, 4);
    EXPECT_EQ(bar->bar->FillAmount(), 0.75f);
    EXPECT_EQ(bar->text->Text(), "3 %") << "the default format shows only the step";
    bar->format = "{0}/{1}";
    bar->SetProgress(3, 4);
    EXPECT_EQ(bar->text->Text(), "3/4");
    // Reset writes its text through the current format, so the percent form is put back first.
    bar->format = "{0} %";
    bar->Reset();
    EXPECT_EQ(bar->bar->FillAmount(), 0.0f);
    EXPECT_EQ(bar->text->Text(), "0 %");
}

TEST(StarsUI, EarnedStarsComeFirst) {
    TestWorld w;
    auto* stars = w.Create("Stars")->AddComponent<Halvik::UI::StarsUI>();
    stars->starIcon = "star";
    stars->starBackgroundIcon = "slot";
    for (int i = 0; i < 3; ++i) stars->stars.emplace_back(w.Create("Star")->AddComponent<Image>());
    struct Case {
        int count;
        std::vector<std::string> sprites;
    };
    // Counts outside the list are limited by it: 7 fills all three stars and -1 fills none.
    const Case cases[] = {
        {0, {"slot", "slot", "slot"}}, {2, {"star", "star", "slot"}},  {3, {"star", "star", "star"}},
        {7, {"star", "star", "star"}}, {-1, {"slot", "slot", "slot"}},
    };
    for (const Case& c : cases) {
        stars->SetCount(c.count);
        std::vector<std::string> sprites;
        for (const auto& star : stars->stars) sprites.push_back(star->Sprite());
        EXPECT_EQ(sprites, c.sprites) << c.count;
    }
}

TEST(StageProgress, MarksStagesDoneInOrder) {
    TestWorld w;
    auto* progress = w.Create("Stages")->AddComponent<StageProgress>();
    // Distinct sprite names for the three states let the test read a stage's state from its
    // picture.
    for (int i = 0; i < 3; ++i) {
        StageProgress::Stage stage;
        stage.image = w.Create("Stage")->AddComponent<Image>();
        stage.inactiveSprite = "off";
        stage.inProgressSprite = "now";
        stage.doneSprite = "done";
        progress->stages.push_back(stage);
    }
    // Joins the sprite names in list order with a space after each, which explains the trailing
    // space in the expected texts.
    auto looks = [&] {
        std::string out;
        for (const StageProgress::Stage& stage : progress->stages) out += stage.image->Sprite() + " ";
        return out;
    };
    progress->Reset();
    EXPECT_EQ(looks(), "now off off ");
    // Stage numbers count from 1. Ending stage 1 marks it done and puts the one after it in
    // progress.
    progress->EndStage(1);
    EXPECT_EQ(looks(), "done now off ");
    // Stages need not end in order: stage 2 stays in progress when stage 3 ends, and there is no
    // next stage to start.
    progress->EndStage(3);  // the last: done, nothing else changes
    EXPECT_EQ(looks(), "done now done ");
    // 0 and 4 are the nearest numbers outside the three stages, one on each side.
    progress->EndStage(0);
    progress->EndStage(4);
    EXPECT_EQ(looks(), "done now done ") << "a stage number outside the list changes nothing";
    progress->stages.clear();
    progress->Reset();  // no stages: nothing to do
}

TEST(TextFormat, ReplacesNumberedPlaceholdersOnly) {
    // A placeholder may occur more than once; both {0} become "a".
    EXPECT_EQ(Halvik::UI::FormatText("{0} of {1}, {0}!", {"a", "b"}), "a of b, a!");
    // Left as they are: a lone brace, a number without a closing brace, empty braces, and {2}, for
    // which two values hold no entry.
    EXPECT_EQ(Halvik::UI::FormatText("{ {0 {} {2}", {"a", "b"}), "{ {0 {} {2}");
    EXPECT_EQ(Halvik::UI::FormatText("", {"a"}), "");
}

}  // namespace
}  // namespace screens
