// The real main scene, run headless as the program runs it.
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/MainScene.h"
#include "game/GameC.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"

namespace {

class MainScene : public ::testing::Test {
protected:
    // Loads the main scene over a store holding `prefs`.
    void Load(const std::string& prefs) {
        w.SetPrefsJson(prefs);
        ASSERT_TRUE(content::RegisterScenes(w.World().Scenes(), RINGRUN_CONTENT_DIR).empty());
        w.World().Scenes().LoadNow(0);
        w.World().Scenes().SetActiveScene(w.World().Scenes().GetSceneByBuildIndex(0));
        GameC::Instance()->OnLevelStart.Add([this](int level) { starts.push_back(level); });
    }

    TestWorld w;
    std::vector<int> starts;
};

TEST_F(MainScene, StartsTheStoredLevelAndKeepsTheSaveAcrossSceneChanges) {
    Load(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":3},\"Coins\":{\"Value\":40}}}"})");
    w.Step(5);
    EXPECT_EQ(starts, std::vector<int>{3});
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 40);
    // The save-load system lives outside the level scenes.
    EXPECT_EQ(SaveLoadSystem::Instance()->GetGameObject()->GetScene(), w.World().Scenes().PersistentScene());
}

TEST_F(MainScene, ANextLevelIsSavedAndAQuitFlushesWhatIsPending) {
    Load("{}");
    w.Step(2);
    GameC::Instance()->NextLevel();  // written at once
    GameC::Instance()->NextLevel();  // pending in the cool-down
    EXPECT_EQ(starts, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(w.World().Prefs().GetString("Data").find(R"("Level":{"Value":1})"), std::string::npos);
    w.World().SendApplicationQuit();
    EXPECT_NE(w.World().Prefs().GetString("Data").find(R"("Level":{"Value":2})"), std::string::npos);
}

}  // namespace
