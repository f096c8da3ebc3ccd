// A folder of level files: which files, in which order, and the scenes they become.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "TestWorld.h"
#include "content/Levels.h"

namespace fs = std::filesystem;

namespace {

// Writes real level files into a folder on disk, loads that folder and checks which files count as
// levels, the order they come in, the errors, and the scenes made from them. Each test works in a
// folder named after itself, made empty in SetUp and deleted in TearDown. Write puts a valid base
// level there under a chosen file name and title, and Names reduces a load to its titles so that
// order can be compared in one step.
class LevelFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) /
              ("levels-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left; a stale .json file would
        // change fileCount.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A level file whose name is `name` and whose level is called `title`.
    void Write(const std::string& file, const std::string& title) {
        nlohmann::json doc = leveltest::BaseLevel();
        doc["name"] = title;
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before a load reads it.
        std::ofstream(dir / file) << doc.dump(2);
    }
    static std::vector<std::string> Names(const content::LevelFolderLoad& load) {
        std::vector<std::string> names;
        for (const auto& level : load.levels) names.push_back(level.name);
        return names;
    }

    fs::path dir;
};

TEST_F(LevelFolder, LevelFilesAreReadInFileNameOrderAndOtherFilesAreNotLevels) {
    // Written in reverse, so creation order can't produce the expected order.
    Write("10_third.json", "third");
    Write("02_second.json", "second");
    Write("01_first.json", "first");
    std::ofstream(dir / "README.md") << "# notes";
    // Both the extension and the broken JSON matter: if this file were read as a level, Ok() would
    // fail.
    std::ofstream(dir / "01_first.json.bak") << "{";
    const content::LevelFolderLoad load = content::LoadLevelFolder(dir);
    EXPECT_TRUE(load.Ok());
    EXPECT_EQ(load.fileCount, 3);
    EXPECT_EQ(Names(load), (std::vector<std::string>{"first", "second", "third"}));
    // The scene is named after the file without its extension, not after the title "first".
    EXPECT_EQ(content::LevelSceneName(load.levels[0]), "01_first");
}

TEST_F(LevelFolder, ARefusedFileIsNamedAndTheOthersStillLoad) {
    Write("01_good.json", "good");
    std::ofstream(dir / "02_broken.json") << R"({"version": 1, "name": "broken"})";
    // A folder with a .json name still counts as a file found: four are counted, 02 and 03 are
    // refused, 01 and 04 load.
    fs::create_directories(dir / "03_folder.json");
    Write("04_good.json", "also good");
    const content::LevelFolderLoad load = content::LoadLevelFolder(dir);
    EXPECT_FALSE(load.Ok());
    EXPECT_EQ(load.fileCount, 4);
    EXPECT_EQ(load.refusedCount, 2);
    EXPECT_EQ(Names(load), (std::vector<std::string>{"good", "also good"}));
    ASSERT_FALSE(load.errors.empty());
    // Only the first and last errors are compared, because one broken file may give several. They
    // also show that errors follow file order.
    EXPECT_EQ(load.errors.front().Message(),
              (dir / "02_broken.json").string() + ": $.track: is missing; it must be an array");
    EXPECT_EQ(load.errors.back().Message(), (dir / "03_folder.json").string() + ": is not a file");
}

TEST_F(LevelFolder, AnEmptyOrMissingFolderIsAnError) {
    struct Case {
        fs::path folder;
        const char* reason;
    };
    const Case cases[] = {
        {dir, "holds no level files (*.json)"},
        {dir / "missing", "is not a folder"},
    };
    for (const Case& c : cases) {
        const content::LevelFolderLoad load = content::LoadLevelFolder(c.folder);
        EXPECT_FALSE(load.Ok());
        EXPECT_EQ(load.fileCount, 0);
        ASSERT_EQ(load.errors.size(), 1u);
        EXPECT_EQ(load.errors[0].Message(), c.folder.string() + ": " + c.reason);
    }
}

TEST_F(LevelFolder, EachLevelBecomesABuildListSceneAfterTheMainScene) {
    Write("01_first.json", "first");
    Write("02_second.json", "second");
    content::LevelFolderLoad load = content::LoadLevelFolder(dir);
    ASSERT_TRUE(load.Ok());

    TestWorld w;
    engine::SceneManager& scenes = w.World().Scenes();
    scenes.AddToBuildList("Main", [](engine::Scene&) { engine::GameObject::Create("MainOnly"); });
    content::RegisterLevelScenes(scenes, std::move(load.levels));
    // "Main" holds index 0, so the two levels take 1 and 2 in file order.
    ASSERT_EQ(scenes.BuildCount(), 3);
    EXPECT_EQ(scenes.BuildName(1), "01_first");
    EXPECT_EQ(scenes.BuildName(2), "02_second");

    // Loads "02_second" alone; the builder of "Main" must not run with it.
    engine::Scene* level = scenes.LoadNow(2);
    ASSERT_NE(level, nullptr);
    engine::GameObject* fall = engine::GameObject::Find("FallVolume");
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->GetScene(), level);
    EXPECT_EQ(engine::GameObject::Find("MainOnly"), nullptr);
}

}  // namespace
