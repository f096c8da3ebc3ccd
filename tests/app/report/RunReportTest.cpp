// The run report in the program's own world: what it keeps, and that without --report it
// keeps nothing that grows with the levels played.
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/RunReport.h"
#include "content/MainScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GameC.h"

namespace {

// Plays `levels` quick level ends (a win, then the next level) with a report attached.
nlohmann::json PlayLevels(bool keep, int levels, int& ends) {
    // A world as the program makes it: the main scene is the first one.
    engine::Debug::SetEchoLevel(static_cast<int>(engine::LogLevel::Error) + 1);
    engine::World world;
    world.SetPrefs(std::make_unique<engine::PrefsStore>());
    EXPECT_TRUE(content::RegisterScenes(world.Scenes(), RINGRUN_CONTENT_DIR).empty());
    world.Scenes().LoadNow(0);
    app::RunReport report;
    report.Attach(keep);
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Tick(1.0f / 60.0f);
            report.AfterFrame();
        }
    };
    step(3);
    for (int i = 0; i < levels; ++i) {
        GameC::Instance()->LevelEnd(true);
        GameC::Instance()->NextLevel();
        step(3);
    }
    ends = report.LevelEnds();
    report.Detach();
    return report.Finish(0, 0, 0, nlohmann::json::object());
}

TEST(RunReport, WithoutAReportFileNothingIsKeptBeyondTheLevelInPlay) {
    constexpr int kLevels = 20;
    int ends = 0;
    const nlohmann::json unkept = PlayLevels(false, kLevels, ends);
    EXPECT_EQ(ends, kLevels) << "the level ends are counted all the same";
    EXPECT_TRUE(unkept["events"].empty());
    EXPECT_LE(unkept["levels"].size(), 1u);

    const nlohmann::json kept = PlayLevels(true, kLevels, ends);
    EXPECT_EQ(kept["levels"].size(), static_cast<size_t>(kLevels + 1));
    EXPECT_GT(kept["events"].size(), static_cast<size_t>(2 * kLevels));
}

}  // namespace
