// The screen flow of a level on the real screens: the loading overlay and the restart button,
// the win and lose panels and their buttons, the tutorial hint between level start and swipe.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "collect/GoddiesPickupBehaviour.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/StartForm.h"
#include "ui/WinUI.h"

namespace screens {
namespace {

using engine::GameObject;
using engine::ui::Label;

// A diamond as the track places it.
GameObject* Diamond(TestWorld& w) {
    GameObject* diamond = w.Create("Diamond");
    diamond->SetTag("Diamond");
    diamond->AddComponent<GoddiesPickupBehaviour>()->SetEnabled(false);
    return diamond;
}

float OverlayAlpha(ScreensWorld& s) {
    return s.menu->blackImage->Color().a;
}

TEST_F(Screens, TheWinPanelShowsTheDiamondsTheMultiplierAndTheirProduct) {
    struct Case {
        int collected, multiplier;
        std::string diamonds, times, total;
    };
    const Case cases[] = {
        {4, 3, "4", "x3", "12"},  // four diamonds and a x3 zone
        {0, 1, "0", "x1", "0"},   // a level without diamonds or multiplier zones
        {7, 1, "7", "x1", "7"},
    };
    StartLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        game->diamondsLevelColected = c.collected;
        game->currentDiamondMultiplicator = c.multiplier;
        game->LevelEnd(true);
        EXPECT_TRUE(w.Named("WinPanel")->ActiveSelf());
        EXPECT_FALSE(w.Named("LosePanel")->ActiveSelf());
        EXPECT_EQ(w.Get<Label>("DiamondsCollected")->Text(), c.diamonds);
        EXPECT_EQ(w.Get<Label>("DiamondsMultiplier")->Text(), c.times);
        EXPECT_EQ(w.Get<Label>("DiamondsTotal")->Text(), c.total);
        ASSERT_TRUE(Click("WinButton"));
        Loaded();
        w.Simulate(0.5);
    }
}

TEST_F(Screens, TheWinButtonWorksFromTheFirstFrameAndReBooksTheCoinsBeforeTheNextLevel) {
    SLS::Data().Game.Coins.SetValue(10);
    StartLevel();
    for (int i = 0; i < 4; ++i) game->DiamondCollected(Diamond(w));
    game->MultiplicatorHit(3);
    EXPECT_EQ(Coins(), 14);
    std::vector<std::string> seen;
    game->OnLevelStart.Add([&](int level) {
        seen.push_back("level " + std::to_string(level) + " coins " + std::to_string(Coins()));
    });
    int continues = 0;
    menu->WinUI()->OnContinueButtonPreased.Add([&] { ++continues; });

    game->LevelEnd(true);
    EXPECT_TRUE(w.Get<engine::ParticleSystem>("ConfettiLeft")->IsPlaying());
    EXPECT_TRUE(w.Get<engine::ParticleSystem>("ConfettiRight")->IsPlaying());
    // Still fully transparent, and the button already responds.
    EXPECT_LT(w.Get<engine::ui::CanvasGroup>("WinPanel")->Alpha(), 0.1f);
    ASSERT_TRUE(Click("WinButton"));
    EXPECT_EQ(seen, std::vector<std::string>{"level 1 coins 22"});
    EXPECT_FALSE(Click("WinButton")) << "the button stops responding once clicked";

    // A second win: the continue is raised once per click, not once per win so far.
    Loaded();
    w.Simulate(0.5);
    EXPECT_FALSE(w.Named("WinPanel")->ActiveSelf());
    game->LevelEnd(true);
    ASSERT_TRUE(Click("WinButton"));
    EXPECT_EQ(continues, 2);
    EXPECT_EQ(Level(), 2);
}

TEST_F(Screens, ALossShowsOnlyTheLosePanelAndItsButtonRestartsTheSameLevel) {
    SLS::Data().Game.Level.SetValue(2);
    StartLevel();
    for (int i = 0; i < 3; ++i) game->DiamondCollected(Diamond(w));
    EXPECT_EQ(w.Get<Label>("CoinsLabel")->Text(), "3");
    std::vector<int> starts;
    game->OnLevelStart.Add([&](int level) { starts.push_back(level); });

    game->LevelEnd(false);
    EXPECT_TRUE(w.Named("LosePanel")->ActiveSelf());
    EXPECT_FALSE(w.Named("WinPanel")->ActiveSelf());
    ASSERT_TRUE(Click("LoseButton"));
    EXPECT_EQ(starts, std::vector<int>{2});
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(w.Get<Label>("CoinsLabel")->Text(), "0") << "the level's diamonds are taken back";
    w.Simulate(0.25);
    EXPECT_FALSE(w.Named("LosePanel")->ActiveSelf()) << "faded out and put away";
}

TEST_F(Screens, TheScreenIsBlackAndTheRestartButtonDeadWhileALevelLoads) {
    // From the start until the first level is there.
    EXPECT_EQ(OverlayAlpha(*this), 1.0f);
    EXPECT_FALSE(menu->blackImage->raycastTarget) << "the overlay never takes a press";
    StartLevel(false);
    w.Step(5);
    EXPECT_EQ(OverlayAlpha(*this), 1.0f);
    EXPECT_FALSE(Click("RestartButton"));

    Loaded();
    EXPECT_TRUE(menu->restartButton->Interactable());
    w.Simulate(0.1);
    EXPECT_NEAR(OverlayAlpha(*this), 0.5f, 0.1f);
    w.Simulate(0.15);
    EXPECT_EQ(OverlayAlpha(*this), 0.0f);
    EXPECT_TRUE(w.Named("BlackOverlay")->ActiveSelf());

    // The HUD's restart: black at once, and no second restart until the level is back.
    ASSERT_TRUE(Click("RestartButton"));
    EXPECT_EQ(provider->asked.size(), 2u);
    EXPECT_EQ(OverlayAlpha(*this), 1.0f);
    EXPECT_FALSE(Click("RestartButton"));
    EXPECT_EQ(provider->asked.size(), 2u);
}

TEST_F(Screens, ALoadStartedDuringTheOverlaysFadeKeepsTheScreenBlack) {
    StartLevel();
    w.Step(3);
    ASSERT_LT(OverlayAlpha(*this), 1.0f);
    game->RestartLevel();
    EXPECT_EQ(OverlayAlpha(*this), 1.0f);
    w.Simulate(0.5);
    EXPECT_EQ(OverlayAlpha(*this), 1.0f) << "the earlier fade must not lighten the new load";
}

TEST_F(Screens, EveryLevelShowsTheFirstHintAtItsStartAndTheFirstSwipeHidesIt) {
    const char* const others[] = {"SwipeHint", "TapHint", "TypeTextHint"};
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        if (level == 0) {
            StartLevel();
        } else {
            game->LevelEnd(level % 2 == 0);
            ASSERT_TRUE(Click(level % 2 == 0 ? "WinButton" : "LoseButton"));
            Loaded();
        }
        EXPECT_TRUE(w.Named("HoldToMoveHint")->ActiveSelf());
        for (const char* other : others) EXPECT_FALSE(w.Named(other)->ActiveSelf()) << other;
        // It says what starts the run (a swipe: the finger let go) and what steers it.
        EXPECT_EQ(w.Named("HoldToMoveHint")->GetComponentInChildren<Label>()->Text(),
                  "SWIPE TO START, DRAG TO STEER");
        StandIn* character = Spawn();
        w.Simulate(0.5);
        EXPECT_TRUE(w.Named("HoldToMoveHint")->ActiveSelf()) << "up until the swipe";
        // The finger goes through the hint to the touch area.
        SwipeUp();
        EXPECT_TRUE(character->Enabled()) << "the swipe started the run";
        EXPECT_FALSE(w.Named("HoldToMoveHint")->ActiveSelf());
    }
}

// A form built on the splash, as one would call it.
struct Splash : StartForm {
    using StartForm::InitInternal;
    using StartForm::ShowInternal;
};

TEST(StartForm, ShowsTheStoredLevelNumberForItsTime) {
    TestWorld w;
    w.SetPrefsJson(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":7}}}"})");
    Splash* splash = nullptr;
    w.BuildScene([&] {
        w.Create("Save")->AddComponent<SaveLoadSystem>();
        splash = w.Create("Splash")->AddComponent<Splash>();
        GameObject* panel = w.Create("LevelPanel");
        panel->SetActive(false);
        splash->levelPanel = panel;
        splash->levelText = w.Create("LevelText", panel->GetTransform())->AddComponent<Label>();
        splash->textShowTime = 1.5f;
    });
    w.Step();
    splash->InitInternal();
    EXPECT_TRUE(splash->levelPanel->ActiveSelf());
    splash->ShowInternal();
    EXPECT_EQ(splash->levelText->Text(), "7") << "the stored, zero-based number";
    w.Simulate(1.45);
    EXPECT_TRUE(splash->levelPanel->ActiveSelf());
    w.Simulate(0.1);
    EXPECT_FALSE(splash->levelPanel->ActiveSelf());
}

}  // namespace
}  // namespace screens

namespace screens {
namespace {

// The desktop's R key stands for the HUD's restart button with its state: not while a level
// loads (the button does not respond), not under the win or lose panel (a tap there would hit
// the panel), and a restart otherwise.
TEST_F(Screens, TheRestartButtonPressedAsATapRespondsOnlyWhereATapWould) {
    engine::ui::Button* restart = menu->restartButton.Get();
    ASSERT_TRUE(restart);
    StartLevel(/*loaded=*/false);
    EXPECT_FALSE(restart->ClickAsTapped()) << "while the level loads";
    Loaded();
    Spawn();
    w.Step();
    const int starts = Level();
    EXPECT_TRUE(restart->ClickAsTapped()) << "in play";
    EXPECT_EQ(Level(), starts);
    Loaded();
    game->LevelEnd(true);
    w.Simulate(0.5);
    EXPECT_FALSE(restart->ClickAsTapped()) << "under the win panel";
}

}  // namespace
}  // namespace screens

namespace screens {
namespace {

// The HUD's light text keeps an outline for light scenery; the win panel's total is coins and
// shows the HUD's coin.
TEST_F(Screens, TheHudTextIsOutlinedAndTheWinTotalShowsTheCoin) {
    EXPECT_GT(w.Get<Label>("LevelLabel")->outlineColor.a, 0);
    EXPECT_GT(w.Get<Label>("CoinsLabel")->outlineColor.a, 0);
    EXPECT_EQ(w.Named("TotalIcon")->GetComponent<engine::ui::Image>()->Sprite(),
              w.Named("CoinIcon")->GetComponent<engine::ui::Image>()->Sprite());
}

}  // namespace
}  // namespace screens

namespace screens {
namespace {

// The win's confetti ends with the win panel: none falls on into the next level.
TEST_F(Screens, TheConfettiOfAWinDoesNotFallIntoTheNextLevel) {
    StartLevel();
    game->LevelEnd(true);
    w.Simulate(0.5);
    ASSERT_GT(w.Get<engine::ParticleSystem>("ConfettiLeft")->ParticleCount(), 0u);
    ASSERT_TRUE(Click("WinButton"));
    for (const char* side : {"ConfettiLeft", "ConfettiRight"}) {
        EXPECT_FALSE(w.Get<engine::ParticleSystem>(side)->IsPlaying()) << side;
        EXPECT_EQ(w.Get<engine::ParticleSystem>(side)->ParticleCount(), 0u) << side;
    }
}

}  // namespace
}  // namespace screens
