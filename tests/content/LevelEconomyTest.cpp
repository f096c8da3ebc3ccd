// A level's economy, as the level check reports it, read from the shipped object kinds.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "TestWorld.h"
#include "content/LevelBuilder.h"
#include "content/LevelEconomy.h"
#include "content/LevelFile.h"
#include "levels/LevelPath.h"

namespace {

using nlohmann::json;

// Puts the objects on the base track and reads the level with the default kinds. If the level is
// refused, its first error is shown and an empty economy comes back, so the test goes on and fails
// on the numbers.
content::LevelEconomy EconomyWith(const json& objects) {
    json level = leveltest::BaseLevel();
    level["objects"] = objects;
    const content::LevelLoad load = content::LoadLevelText(level.dump(), "test.json");
    EXPECT_TRUE(load.level) << (load.errors.empty() ? "" : load.errors[0].Message());
    return load.level ? content::EconomyOf(*load.level) : content::LevelEconomy{};
}

TEST(LevelEconomy, AnEmptyLevelIsItsWalkAndNothingElse) {
    // 10 + 4 + 6 + 6 + 4 + 6 along the track, then 12 - 1 to the stop wall's face: 47 at 2 a second.
    const content::LevelEconomy economy = EconomyWith(json::array());
    EXPECT_FLOAT_EQ(economy.seconds, 23.5f);
    EXPECT_EQ(economy.ringsAvailable, 0);
    EXPECT_EQ(economy.ringsHazardsTake, 0);
    // Without a wall there is no limit to report.
    EXPECT_FALSE(economy.lowestWallLimit);
    // A finish without multipliers still counts the rings once.
    EXPECT_EQ(economy.bestMultiplier, 1);
}

TEST(LevelEconomy, TheBuiltLevelsPathIsAsLongAsItsWalk) {
    const content::LevelLoad load = content::LoadLevelText(leveltest::BaseLevel().dump(), "test.json");
    ASSERT_TRUE(load.level);
    TestWorld w;
    const content::BuiltLevel built = content::BuildLevel(*load.level);
    auto* path = built.root->GetComponent<LevelPath>();
    ASSERT_NE(path, nullptr);
    // Two separate results must agree: the length of the path on the built root, and the economy's
    // 23.5 seconds times the walking speed of 2, which is 47.
    EXPECT_FLOAT_EQ(path->Length(), content::EconomyOf(*load.level).seconds * content::kWalkSpeed);
    // Progress runs from 0 at the start of the track to 1 at the stop wall.
    EXPECT_FLOAT_EQ(path->Progress(built.stopWall->GetTransform()->Position()), 1);
    EXPECT_FLOAT_EQ(path->Progress({0, 0, 0}), 0);
}

TEST(LevelEconomy, CountsWhatGivesAndWhatTakes) {
    const content::LevelEconomy economy = EconomyWith(json::parse(R"([
        {"kind": "ring", "piece": 0, "at": 1},
        {"kind": "ring", "piece": 0, "at": 2},
        {"kind": "giantRing", "piece": 0, "at": 3, "ringCount": 9},
        {"kind": "gate", "piece": 0, "at": 4, "ringCount": 5, "side": -0.9},
        {"kind": "gate", "piece": 0, "at": 4, "ringCount": -3, "side": 0.9},
        {"kind": "obstacle", "piece": 2, "at": 1},
        {"kind": "laser", "piece": 2, "at": 2, "damage": 4},
        {"kind": "lava", "piece": 2, "at": 4, "damage": 1},
        {"kind": "lava", "piece": 5, "at": 2, "damage": 1, "length": 2, "destroyAfterHit": false},
        {"kind": "wall", "piece": 5, "at": 4, "ringsLimit": 6},
        {"kind": "wall", "piece": 5, "at": 5, "ringsLimit": 3},
        {"kind": "wall", "piece": 5, "at": 6, "ringsLimit": 0, "solid": true, "damage": 2},
        {"kind": "multiplier", "piece": "finish", "at": 5, "value": 2},
        {"kind": "multiplier", "piece": "finish", "at": 9, "value": 7},
        {"kind": "multiplier", "piece": "finish", "at": 7, "value": 3}
    ])"));
    // Two rings give 2, the giant ring gives one more than its ringCount of 9, and the gate gives
    // 5. The gate with -3 is counted among the hazards instead.
    EXPECT_EQ(economy.ringsAvailable, 2 + 10 + 5);
    // Block 2, laser 4, lava 1, a lasting 2-long patch 1 + 2 burns, solid wall 2, gate 3.
    EXPECT_EQ(economy.ringsHazardsTake, 2 + 4 + 1 + 3 + 2 + 3);
    // The limits are 6, 3 and 0, but the solid wall with 0 is left out, so 3 is the lowest. That
    // wall adds its damage to the hazards.
    EXPECT_EQ(economy.lowestWallLimit, 3);
    // The largest value stands between the others in the list, so taking the first or the last one
    // would fail.
    EXPECT_EQ(economy.bestMultiplier, 7);
}

TEST(LevelEconomy, ARowReadsAtAGlance) {
    content::LevelEconomy economy;
    economy.seconds = 21.5f;
    economy.ringsAvailable = 9;
    economy.lowestWallLimit = 5;
    economy.bestMultiplier = 5;
    const std::string row = content::EconomyRow("01_first_steps", economy);
    EXPECT_TRUE(row.starts_with("01_first_steps ")) << row;
    // The spaces on both sides make sure the whole number is matched and not the end of a longer
    // one.
    EXPECT_NE(row.find(" 21.5 "), std::string::npos) << row;
    // Limit and multiplier are both 5 here, so only the text around them, MAX and x, tells the two
    // columns apart.
    EXPECT_NE(row.find(" MAX 5 "), std::string::npos) << row;
    EXPECT_TRUE(row.ends_with(" x5")) << row;
    // The columns stand under their titles only if header and row are equally long.
    EXPECT_EQ(content::EconomyHeader().size(), row.size());
}

}  // namespace
