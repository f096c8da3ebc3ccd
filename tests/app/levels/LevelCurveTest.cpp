// The shipped level set as a curve: the autoplay player wins every level, and from the sixth
// on rings are what carries it through. A player who keeps clear of every ring it can loses
// each of those levels, except the breathers, which it wins all the same.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/LevelAutoplay.h"
#include "content/Levels.h"

namespace {

// The breathers, by level number (1 is the first file): nothing on them needs a ring.
const std::set<int> kBreathers = {9, 12, 15, 18, 21, 24, 27};
// The levels before this one teach steering and the first gates; rings do not decide them yet.
constexpr int kRingsMatterFrom = 6;

TEST(LevelCurve, RingsDecideEveryLevelFromTheSixthButTheBreathers) {
    const std::filesystem::path contentDir = RINGRUN_CONTENT_DIR;
    const content::LevelFolderLoad load = content::LoadLevelFolder(content::LevelsFolder(contentDir));
    ASSERT_TRUE(load.Ok());
    const int count = static_cast<int>(load.levels.size());
    ASSERT_GE(count, 30);
    for (const int breather : kBreathers) EXPECT_LE(breather, count) << "a breather past the last level";

    app::LevelAutoplayOptions ignoring;
    ignoring.ignoreRings = true;
    for (int number = 1; number <= count; ++number) {
        const std::string& file = load.levels[static_cast<size_t>(number - 1)].file;
        const app::LevelAutoplayResult played = app::AutoplayLevel(contentDir, number - 1);
        EXPECT_EQ(played.end, app::LevelAutoplayResult::End::Won) << file;
        if (number < kRingsMatterFrom) continue;
        const bool breather = kBreathers.count(number) > 0;
        const app::LevelAutoplayResult bare = app::AutoplayLevel(contentDir, number - 1, ignoring);
        EXPECT_EQ(bare.end,
                  breather ? app::LevelAutoplayResult::End::Won : app::LevelAutoplayResult::End::Lost)
            << file
            << (breather ? ": a breather the ring-ignoring player does not win"
                         : ": won without going for the rings")
            << " (" << bare.rings << " rings at the end, after " << bare.gameSeconds << " s)";
    }
}

}  // namespace
