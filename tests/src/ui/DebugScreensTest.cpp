// The testing screens on the real screens: the QA console hidden until opened, the log window
// following its switch, the frame-rate counter.
#include <string>

#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/sdk/LogWindow.h"
#include "engine/ui/Label.h"
#include "ui/LogWindowPanel.h"
#include "util/QAConsole.h"

namespace screens {
namespace {

using engine::ui::Label;

TEST_F(Screens, TheQAConsoleIsHiddenUntilItsButtonOrTheKeyOpensIt) {
    StartLevel();
    EXPECT_FALSE(w.Named("QAPanel")->ActiveSelf());
    EXPECT_FALSE(Click("LoadLevelButton")) << "nothing to press while closed";
    ASSERT_TRUE(Click("QAConsoleButton"));
    EXPECT_TRUE(w.Named("QAPanel")->ActiveSelf());
    ASSERT_TRUE(Click("LoadLevelButton"));  // this world's build list holds no level scenes
    EXPECT_EQ(w.Get<Label>("QAMessage")->Text(), "there are no level scenes to load");
    EXPECT_TRUE(w.Named("QAPanel")->ActiveSelf());
    EXPECT_TRUE(QAConsole::Toggle());
    EXPECT_FALSE(w.Named("QAPanel")->ActiveSelf());
}

TEST_F(Screens, TheLogWindowShowsItsLatestLinesInTheirColoursWhileOpen) {
    StartLevel();  // the analytics' lines of the start-up come first
    engine::sdk::LogWindow& window = engine::sdk::LogWindow::Current();
    const engine::Color green{0, 1, 0, 1};
    for (int i = 0; i < 30; ++i)
        window.Log("line", std::to_string(i), "Test", i == 29 ? green : engine::Color{1, 1, 1, 1});
    w.Step();
    EXPECT_FALSE(w.Named("LogPanel")->ActiveSelf());
    LogWindowPanel::Toggle();
    w.Step();
    EXPECT_TRUE(w.Named("LogPanel")->ActiveSelf());
    // 18 rows: lines 12 to 29, the newest at the bottom in its own colour.
    EXPECT_EQ(w.Get<Label>("Line0")->Text(), "[Test] line: 12");
    EXPECT_EQ(w.Get<Label>("Line17")->Text(), "[Test] line: 29");
    EXPECT_EQ(w.Get<Label>("Line17")->Color(), green);
    EXPECT_EQ(w.Get<Label>("Line16")->Color(), (engine::Color{1, 1, 1, 1}));
    window.Log("later", "", "");
    w.Step();
    EXPECT_EQ(w.Get<Label>("Line17")->Text(), "later");
    EXPECT_EQ(w.Get<Label>("Line0")->Text(), "[Test] line: 13");
    LogWindowPanel::Toggle();
    w.Step();
    EXPECT_FALSE(w.Named("LogPanel")->ActiveSelf());
}

TEST_F(Screens, AFingerHeldStillOnTheTopEdgesMiddleTogglesTheLogWindowOncePerPress) {
    StartLevel();
    const engine::sdk::LogWindow& window = engine::sdk::LogWindow::Current();
    struct Case {
        const char* what;
        engine::Vec2 at;     // screen pixels, origin bottom left (the screen is 720 x 1280)
        engine::Vec2 slide;  // where the finger has moved to after half a second
        bool toggles;
    };
    const Case cases[] = {
        {"held on the level number", {360, 1240}, {366, 1236}, true},
        {"held in the middle of the screen", {360, 640}, {360, 640}, false},
        {"held in the top corner", {40, 1240}, {40, 1240}, false},
        {"slid away while held", {360, 1240}, {360, 1100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool before = window.IsVisible();
        w.SetPointer(c.at.x, c.at.y, true);
        w.Simulate(0.5);
        w.SetPointer(c.slide.x, c.slide.y, true);
        w.Simulate(1.5);  // held on: a toggle happens once, not again
        EXPECT_EQ(window.IsVisible(), before != c.toggles);
        w.SetPointer(c.slide.x, c.slide.y, false);
        w.Step();
        if (window.IsVisible()) LogWindowPanel::Toggle();
    }
}

// The long press that opens the log window is the switch's: letting go does not start the run
// of a character waiting for its first swipe, though the finger moved a little.
TEST_F(Screens, ReleasingTheLogWindowsLongPressDoesNotStartTheRun) {
    StartLevel();
    StandIn* character = Spawn();
    w.Step();
    w.SetPointer(360, 1240, true);
    w.Simulate(0.5);
    w.SetPointer(368, 1236, true);
    w.Simulate(1.5);
    ASSERT_TRUE(engine::sdk::LogWindow::Current().IsVisible());
    w.SetPointer(368, 1236, false);
    w.Step(2);
    EXPECT_FALSE(character->Enabled()) << "still waiting for its swipe";
    LogWindowPanel::Toggle();
    // The next swipe starts it.
    SwipeUp();
    EXPECT_TRUE(character->Enabled());
}

TEST_F(Screens, TheFrameRateCounterCountsOnTheMainScreen) {
    w.Simulate(1.1);
    const std::string shown = w.Get<Label>("FPSCounter")->Text();
    EXPECT_TRUE(shown == "60" || shown == "61") << shown;
}

}  // namespace
}  // namespace screens

namespace screens {
namespace {

// A paused application (the window lost the focus or was iconified) holds the game behind the
// pause screen; coming back keeps it held until the player taps the screen.
TEST_F(Screens, APauseHoldsTheGameBehindThePauseScreenUntilATap) {
    StartLevel();
    EXPECT_FALSE(w.Named("PausePanel")->ActiveSelf());
    w.World().SendApplicationPause(true);
    EXPECT_TRUE(w.Named("PausePanel")->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    const double before = w.World().GetTime().time;
    w.Simulate(1);
    EXPECT_EQ(w.World().GetTime().time, before) << "no game time passes";
    w.World().SendApplicationPause(false);
    w.Step();
    EXPECT_TRUE(w.Named("PausePanel")->ActiveSelf()) << "back, but held until the tap";
    // A tap anywhere on it.
    w.Tap(200, 300);
    EXPECT_FALSE(w.Named("PausePanel")->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
}  // namespace screens
