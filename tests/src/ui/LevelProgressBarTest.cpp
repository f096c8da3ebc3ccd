// The HUD's progress bar in the real main scene: the level numbers at its ends, and the share
// of the level behind the character as it runs, never falling back, empty again at a restart.
#include <gtest/gtest.h>

#include "MainSceneWorld.h"
#include "content/LevelEconomy.h"
#include "content/Levels.h"
#include "engine/ui/Image.h"
#include "game/GameC.h"
#include "ui/LevelProgressBar.h"

namespace {

class ProgressScreen : public MainSceneWorld {
protected:
    float Fill() { return w.Named("ProgressFill")->GetComponent<engine::ui::Image>()->FillAmount(); }
};

TEST_F(ProgressScreen, FillsAsTheCharacterRunsAndStartsEmptyAgainAtARestart) {
    Boot(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":4}}}"})");
    EXPECT_EQ(Text("CurrentLevel"), "5");
    EXPECT_EQ(Text("NextLevel"), "6");
    EXPECT_FLOAT_EQ(Fill(), 0);

    SwipeUp();
    float last = Fill();
    for (int second = 0; second < 6; ++second) {
        w.Simulate(1.0);
        EXPECT_GE(Fill(), last);
        last = Fill();
    }
    // Six seconds of the level's walk (the level's first steps may turn and slow it a little).
    const content::LevelFolderLoad levels =
        content::LoadLevelFolder(content::LevelsFolder(RINGRUN_CONTENT_DIR));
    ASSERT_GT(levels.levels.size(), 4u);
    const float expected = 6.0f / content::EconomyOf(levels.levels[4]).seconds;
    EXPECT_NEAR(last, expected, 0.25f * expected);

    GameC::Instance()->RestartLevel();
    w.Step();
    EXPECT_FLOAT_EQ(Fill(), 0);
    w.Simulate(1.0);
    EXPECT_LT(Fill(), 0.05f) << "the new character waits at the start";
    EXPECT_EQ(Text("CurrentLevel"), "5");
}

}  // namespace
