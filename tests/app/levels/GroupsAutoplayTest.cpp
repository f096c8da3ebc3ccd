// The autoplay player plans round the members of groups as round any placed object: those a
// split group hands to the scene root, and those a moving group carries along.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/LevelAutoplay.h"

namespace {

namespace fs = std::filesystem;

// A straight with one block across the middle of the lane and no ring before it: a character
// that runs into it bare loses. The block is a group's member, placed as `group` says.
std::string LevelWithABlockIn(const std::string& group) {
    return R"({
        "version": 1, "name": "Blocked",
        "track": [{"type": "straight", "length": 30, "width": 4}],
        "fall": {"depth": 3},
        "finish": {"length": 10, "width": 8},
        "objects": [
            {"kind": "group", "piece": 0, "at": 16, )" +
           group + R"(, "members": [
                {"kind": "obstacle", "scale": 1.4, "damage": 2}
            ]},
            {"kind": "diamond", "piece": 0, "at": 19}
        ]
    })";
}

TEST(GroupsAutoplay, TheAutoplayPlayerSteersRoundWhatGroupsHold) {
    const fs::path dir = fs::path(testing::TempDir()) / ("ringrun-groups-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        const char* group;  // the group's own members
    };
    const Case cases[] = {
        {"a block a split group handed to the root", R"("split": true)"},
        {"a block a sliding group carries", R"("moveBack": 0.5)"},
        // Far from where it stood when the level was read by the time the character meets it.
        {"a block a fast sliding group carries towards the character", R"("moveBack": 3)"},
        {"a block a turning group turns in place",
         R"("rotate": {"by": [0, 360, 0], "seconds": 3, "loop": true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        std::ofstream(dir / "levels" / "01_blocked.json") << LevelWithABlockIn(c.group);
        const app::LevelAutoplayResult played = app::AutoplayLevel(dir, 0);
        EXPECT_EQ(played.end, app::LevelAutoplayResult::End::Won)
            << "after " << played.gameSeconds << " s, " << played.rings << " rings";
    }
    fs::remove_all(dir);
}

}  // namespace
