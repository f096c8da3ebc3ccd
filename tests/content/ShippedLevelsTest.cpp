// The level set the game ships: its length, what it shows the player somewhere along the way,
// and the shape every level shares (rings before the first hazard, a multiplier run at the end).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/LevelFile.h"
#include "content/LevelObjectKinds.h"
#include "content/Levels.h"

namespace {

const content::LevelFolderLoad& Shipped() {
    static const content::LevelFolderLoad load = content::LoadLevelFolder(
        content::LevelsFolder(RINGRUN_CONTENT_DIR), content::LevelObjectKinds::Builtin());
    return load;
}

// The objects of a level with the members of its groups after each group.
std::vector<content::LevelObject> WithMembers(const content::LevelDefinition& level) {
    std::vector<content::LevelObject> objects;
    for (const content::LevelObject& object : level.objects) {
        objects.push_back(object);
        objects.insert(objects.end(), object.members.begin(), object.members.end());
    }
    return objects;
}

// The objects of a level and its groups' members in the order the character meets them: piece
// by piece (the finish last), then along the piece.
std::vector<content::LevelObject> InRunOrder(const content::LevelDefinition& level) {
    std::vector<content::LevelObject> objects = WithMembers(level);
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        return a.piece != b.piece ? a.piece < b.piece : a.at < b.at;
    });
    return objects;
}

bool IsHazard(const std::string& kind) {
    return kind == "obstacle" || kind == "handSlap" || kind == "laser" || kind == "lava";
}

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        std::string errors;
        for (const auto& e : Shipped().errors) errors += "\n  " + e.Message();
        ASSERT_TRUE(Shipped().Ok()) << errors;
    }
};

TEST_F(ShippedLevels, AtLeastThirtyLevelsShowEveryKindOfThingSomewhere) {
    const auto& levels = Shipped().levels;
    EXPECT_GE(levels.size(), 30u);
    std::set<std::string> kinds;
    bool positiveGate = false, negativeGate = false, solidWall = false, movingBack = false, turning = false;
    bool split = false, pinned = false, upright = false;
    for (const auto& level : levels) {
        for (const auto& object : WithMembers(level)) {
            kinds.insert(object.kind);
            pinned |= object.pinned;
            upright |= object.upright;
            split |= object.kind == "group" && object.values.at("split").get<bool>();
            if (object.values.is_object()) {
                solidWall |= object.kind == "wall" && object.values.at("solid").get<bool>();
                movingBack |=
                    object.values.contains("moveBack") && object.values.at("moveBack").get<float>() > 0;
                turning |= object.values.contains("rotate") && object.values.at("rotate").is_object();
            }
            if (object.kind == "gate") {
                const int count = object.values.at("ringCount").get<int>();
                positiveGate |= count > 0;
                negativeGate |= count < 0;
            }
        }
    }
    for (const char* kind : {"ring", "diamond", "giantRing", "gate", "multiplier", "obstacle", "handSlap",
                             "laser", "lava", "wall", "win", "group"}) {
        EXPECT_TRUE(kinds.count(kind)) << "no level has a " << kind;
    }
    EXPECT_TRUE(positiveGate && negativeGate);
    EXPECT_TRUE(solidWall) << "no level has a solid wall";
    EXPECT_TRUE(movingBack) << "no level has an obstacle that slides back";
    EXPECT_TRUE(turning) << "no level has a turning obstacle";
    EXPECT_TRUE(split) << "no level has a group that hands its members to the scene root";
    EXPECT_TRUE(pinned) << "no level pins a group's member to the start";
    EXPECT_TRUE(upright) << "no level holds a group's member upright";
}

TEST_F(ShippedLevels, EachLevelFromTheSixthEndsInARisingMultiplierRunAndTheFinishesDiffer) {
    const auto& levels = Shipped().levels;
    std::set<std::vector<int>> runs;
    bool toTen = false, hazardBetween = false, wallBetween = false;
    // The first levels teach steering, corners and bridges before the multipliers come in.
    for (size_t i = 5; i < levels.size(); ++i) {
        const auto& level = levels[i];
        std::vector<int> values;
        bool lastIsMultiplier = true;
        for (const auto& object : InRunOrder(level)) {
            if (object.kind == "multiplier") {
                values.push_back(object.values.at("value").get<int>());
                lastIsMultiplier = true;
            } else if (object.kind != "ring" && object.kind != "diamond" && object.kind != "win") {
                lastIsMultiplier = false;
                if (level.OnFinish(object) && !values.empty()) {
                    hazardBetween |= IsHazard(object.kind);
                    wallBetween |= object.kind == "wall";
                }
            }
        }
        ASSERT_GE(values.size(), 2u) << level.file;
        EXPECT_EQ(values.front(), 2) << level.file;
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()) &&
                    std::adjacent_find(values.begin(), values.end()) == values.end())
            << level.file;
        EXPECT_TRUE(lastIsMultiplier) << level.file << ": a hazard or gate after the last multiplier";
        toTen |= values.back() == 10;
        runs.insert(values);
    }
    // Finishes differ: in their zones' counts and values, some reaching x10, with walls and
    // hazards between the zones on some of them.
    EXPECT_GE(runs.size(), 10u);
    EXPECT_TRUE(toTen);
    EXPECT_TRUE(hazardBetween);
    EXPECT_TRUE(wallBetween);
}

// A character starts bare and a hit with no rings loses the level, so every level hands out
// more rings before its first hazard than that hazard costs, and no wall strips the neck bare.
TEST_F(ShippedLevels, RingsComeBeforeTheFirstHazardAndWallsLeaveSomeRings) {
    for (const auto& level : Shipped().levels) {
        int available = 0;
        bool hazardSeen = false;
        for (const auto& object : InRunOrder(level)) {
            if (object.kind == "ring") ++available;
            if (object.kind == "giantRing") available += object.values.at("ringCount").get<int>() + 1;
            if (object.kind == "gate") available += std::max(0, object.values.at("ringCount").get<int>());
            if (object.kind == "wall" && !object.values.at("solid").get<bool>()) {
                EXPECT_GT(object.values.at("ringsLimit").get<int>(), 0) << level.file;
            }
            if (IsHazard(object.kind) && !hazardSeen) {
                hazardSeen = true;
                EXPECT_GT(available, object.values.at("damage").get<int>())
                    << level.file << ": the first " << object.kind << " comes before enough rings";
            }
        }
    }
}

}  // namespace
