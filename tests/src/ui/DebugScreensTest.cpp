// The testing screens on the real screens: the QA console hidden until opened, the log window
// following its switch, the frame-rate counter.
#include <string>

#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "engine/sdk/LogWindow.h"
#include "engine/ui/Label.h"
#include "ui/LogWindowPanel.h"
#include "util/QAConsole.h"

namespace screens {
namespace {

using engine::ui::Label;

TEST_F(Screens, TheQAConsoleIsHiddenUntilItsButtonOrTheKeyOpensIt) {
    StartLevel();
    EXPECT_FALSE(Named("QAPanel")->ActiveSelf());
    EXPECT_FALSE(Click("LoadLevelButton")) << "nothing to press while closed";
    ASSERT_TRUE(Click("QAConsoleButton"));
    EXPECT_TRUE(Named("QAPanel")->ActiveSelf());
    ASSERT_TRUE(Click("LoadLevelButton"));  // this world's build list holds no level scenes
    EXPECT_EQ(Get<Label>("QAMessage")->Text(), "there are no level scenes to load");
    EXPECT_TRUE(Named("QAPanel")->ActiveSelf());
    EXPECT_TRUE(QAConsole::Toggle());
    EXPECT_FALSE(Named("QAPanel")->ActiveSelf());
}

TEST_F(Screens, TheLogWindowShowsItsLatestLinesWhileOpen) {
    StartLevel();  // the analytics' lines of the start-up come first
    engine::sdk::LogWindow& window = engine::sdk::LogWindow::Current();
    for (int i = 0; i < 30; ++i) window.Log("line", std::to_string(i), "Test");
    w.Step();
    EXPECT_FALSE(Named("LogPanel")->ActiveSelf());
    LogWindowPanel::Toggle();
    w.Step();
    EXPECT_TRUE(Named("LogPanel")->ActiveSelf());
    const std::string& text = Get<Label>("Lines")->Text();
    EXPECT_TRUE(text.starts_with("[Test] line: 12\n")) << text;
    EXPECT_TRUE(text.ends_with("[Test] line: 29")) << text;
    window.Log("later", "", "");
    w.Step();
    EXPECT_TRUE(Get<Label>("Lines")->Text().ends_with("\nlater"));
    LogWindowPanel::Toggle();
    w.Step();
    EXPECT_FALSE(Named("LogPanel")->ActiveSelf());
}

TEST_F(Screens, TheFrameRateCounterCountsOnTheMainScreen) {
    w.Simulate(1.1);
    const std::string shown = Get<Label>("FPSCounter")->Text();
    EXPECT_TRUE(shown == "60" || shown == "61") << shown;
}

}  // namespace
}  // namespace screens
