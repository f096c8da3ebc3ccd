// Groups in a level file: members laid out round one spot, read and checked with their paths,
// built under the group; a split group hands them to the scene root, a moving group carries
// them except where a member is pinned to the start or held upright.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../src/track/TrackGame.h"
#include "LevelTestSupport.h"
#include "TestWorld.h"
#include "content/LevelBuilder.h"
#include "content/LevelEconomy.h"
#include "content/LevelFile.h"
#include "engine/core/Time.h"
#include "track/HandSlapObsticle.h"
#include "track/Spliter.h"
#include "track/TrackMovers.h"

namespace {

using content::LevelLoad;
using engine::GameObject;
using engine::Vec3;
using nlohmann::json;

using leveltest::Describe;
using leveltest::LoadWithObjects;

TEST(LevelGroups, MembersStandRoundTheirGroupAndCountInTheEconomy) {
    const LevelLoad load = LoadWithObjects(json::parse(R"([
        {"kind": "group", "piece": 0, "at": 5, "side": 0.5, "split": true, "members": [
            {"kind": "ring"},
            {"kind": "obstacle", "at": 2, "side": -1, "damage": 3},
            {"kind": "gate", "at": -4, "ringCount": 4}
        ]},
        {"kind": "group", "piece": 5, "at": 3, "moveBack": 1, "members": [
            {"kind": "giantRing", "ringCount": 5, "pinned": true},
            {"kind": "handSlap", "side": 1, "upright": true}
        ]}
    ])"));
    ASSERT_TRUE(load.level) << Describe(load);
    const content::LevelDefinition& level = *load.level;
    ASSERT_EQ(level.objects.size(), 2u);
    const content::LevelObject& split = level.objects[0];
    EXPECT_EQ(split.values, json::parse(R"({"split": true, "rotate": null, "moveBack": 0})"));
    ASSERT_EQ(split.members.size(), 3u);
    struct Spot {
        float at, side;
    };
    const Spot spots[] = {{5, 0.5f}, {7, -0.5f}, {1, 0.5f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(split.members[i].piece, 0);
        EXPECT_FLOAT_EQ(split.members[i].at, spots[i].at) << i;
        EXPECT_FLOAT_EQ(split.members[i].side, spots[i].side) << i;
    }
    EXPECT_EQ(split.members[1].values["damage"], 3);
    const content::LevelObject& moving = level.objects[1];
    EXPECT_TRUE(moving.members[0].pinned && !moving.members[0].upright);
    EXPECT_EQ(moving.members[0].piece, 0) << "a pinned member stands where the track starts";
    EXPECT_EQ(moving.members[0].at, 0);
    EXPECT_TRUE(moving.members[1].upright && !moving.members[1].pinned);

    const content::LevelEconomy economy = content::EconomyOf(level);
    EXPECT_EQ(economy.ringsAvailable, 1 + 4 + 6);
    EXPECT_EQ(economy.ringsHazardsTake, 3 + 2);
}

TEST(LevelGroups, BrokenGroupsAreRefusedWithTheirPaths) {
    struct Broken {
        const char* group;
        const char* path;
        const char* reason;  // part of the reason
    };
    const Broken cases[] = {
        {R"({"kind": "group"})", "$.objects[0].members", "is missing"},
        {R"({"kind": "group", "members": []})", "$.objects[0].members", "at least one object"},
        {R"({"kind": "group", "members": {"kind": "ring"}})", "$.objects[0].members", "array"},
        {R"({"kind": "group", "members": [{"kind": "group", "members": [{"kind": "ring"}]}]})",
         "$.objects[0].members[0].kind", "a group cannot hold a group"},
        {R"({"kind": "group", "members": [{"kind": "rnig"}]})", "$.objects[0].members[0].kind",
         "unknown object kind \"rnig\""},
        // A member stands on its group's piece: it names none of its own.
        {R"({"kind": "group", "members": [{"kind": "ring", "piece": 2}]})", "$.objects[0].members[0].piece",
         "unknown member; this object takes kind, pinned, upright, at, side"},
        {R"({"kind": "group", "members": [{"kind": "obstacle", "scale": 9}]})",
         "$.objects[0].members[0].scale", "from 0.2 to 5"},
        // The group stands 5 along the first straight (10 long, 4 wide).
        {R"({"kind": "group", "members": [{"kind": "ring", "at": 6}]})", "$.objects[0].members[0].at",
         "must be a number from -5 to 5 (the member must stand on $.track[0], and its group stands 5 "
         "along it and 0 across), not 6"},
        {R"({"kind": "group", "side": 1, "members": [{"kind": "ring", "side": 1.5}]})",
         "$.objects[0].members[0].side", "must be a number from -3 to 1"},
        {R"({"kind": "group", "members": [{"kind": "ring", "pinned": true, "side": 1}]})",
         "$.objects[0].members[0].side", "a pinned member stands at the world origin"},
        {R"({"kind": "group", "members": [{"kind": "ring", "upright": "yes"}]})",
         "$.objects[0].members[0].upright", "true or false"},
        {R"({"kind": "group", "split": true, "moveBack": 1, "members": [{"kind": "ring"}]})",
         "$.objects[0].split", "cannot turn or slide them"},
        {R"({"kind": "group", "split": true, "rotate": {"by": [0, 90, 0], "seconds": 1}, "members": [{"kind": "ring"}]})",
         "$.objects[0].split", "give the members their own rotate or moveBack"},
        // Only a group's members can be pinned or held upright.
        {R"({"kind": "ring", "pinned": true})", "$.objects[0].pinned", "unknown member"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.group);
        json object = json::parse(c.group);
        object["piece"] = 0;
        object["at"] = 5;
        const LevelLoad load = LoadWithObjects(json::array({object}));
        EXPECT_FALSE(load.level);
        EXPECT_TRUE(leveltest::HasError(load, c.path, c.reason));
    }
}

TEST(LevelGroups, GroupsCountWithTheirMembersTowardsTheMostALevelHolds) {
    const json ring = {{"kind", "ring"}};
    const json group = {{"kind", "group"}, {"piece", 0}, {"at", 5}, {"members", json::array()}};
    // Two groups of 50,000 rings and a ring: past the most by one.
    json objects = {group, group, {{"kind", "ring"}, {"piece", 0}, {"at", 1}}};
    for (int i = 0; i < 50000; ++i) {
        objects[0]["members"].push_back(ring);
        objects[1]["members"].push_back(ring);
    }
    LevelLoad load = LoadWithObjects(objects);
    ASSERT_EQ(load.errors.size(), 1u) << Describe(load);
    EXPECT_EQ(load.errors[0].Message(),
              "test.json: $.objects: holds 100003 objects with the groups' members; a level may have at "
              "most 100000");
    // One group past the most on its own is refused before its members are read.
    objects = {group};
    objects[0]["members"] = json::array();
    for (size_t i = 0; i <= content::kMaxObjects; ++i) objects[0]["members"].push_back(ring);
    load = LoadWithObjects(objects);
    ASSERT_EQ(load.errors.size(), 1u) << Describe(load);
    EXPECT_EQ(load.errors[0].Message(),
              "test.json: $.objects[0].members: holds 100001 objects; a level may have at most 100000");
}

class GroupsBuilt : public ::testing::Test {
protected:
    void Build(const json& objects) {
        const LevelLoad load = LoadWithObjects(objects);
        ASSERT_TRUE(load.level) << Describe(load);
        level = *load.level;
        w.BuildScene([&] { built = content::BuildLevel(level); });
    }
    engine::Transform* Member(size_t group, size_t member) {
        return GameObject::Find(std::to_string(group) + "." + std::to_string(member))->GetTransform();
    }

    TestWorld w;
    content::LevelDefinition level;
    content::BuiltLevel built;
};

TEST_F(GroupsBuilt, ASplitGroupHandsItsMembersToTheRootWhereTheyStood) {
    // On the straight after the first corner, which heads +x.
    Build(json::parse(R"([
        {"kind": "group", "piece": 2, "at": 3, "split": true, "members": [
            {"kind": "obstacle", "side": -1},
            {"kind": "laser", "at": 2, "width": 3.6}
        ]}
    ])"));
    const Vec3 block = Member(0, 0)->Position();
    const Vec3 beam = Member(0, 1)->Position();
    EXPECT_NEAR(glm::distance(block, Vec3(5, 0, 13)), 0, 1e-4) << "1 to the right of the heading is -z";
    EXPECT_NEAR(glm::distance(beam, Vec3(7, 0, 12)), 0, 1e-4);
    w.Step();
    EXPECT_EQ(built.objects[0]->GetTransform()->ChildCount(), 0u);
    EXPECT_TRUE(built.objects[0]->GetComponent<Spliter>());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Member(0, i)->Parent(), nullptr) << i;
        EXPECT_EQ(Member(0, i)->GetGameObject()->GetScene(), built.root->GetScene())
            << "unloaded with the level";
        EXPECT_NEAR(Member(0, i)->EulerAngles().y, 90, 1e-3) << "still facing along the piece";
    }
    EXPECT_NEAR(glm::distance(Member(0, 0)->Position(), block), 0, 1e-4);
    EXPECT_NEAR(glm::distance(Member(0, 1)->Position(), beam), 0, 1e-4);
}

TEST_F(GroupsBuilt, AMovingGroupCarriesItsMembersButNeitherAPinnedNorAnUprightOne) {
    Build(json::parse(R"([
        {"kind": "group", "piece": 0, "at": 8, "moveBack": 2, "members": [
            {"kind": "obstacle", "side": 1},
            {"kind": "ring", "pinned": true}
        ]},
        {"kind": "group", "piece": 5, "at": 3, "rotate": {"by": [0, 360, 0], "seconds": 4, "loop": true}, "members": [
            {"kind": "handSlap", "side": 1, "rotationForce": 180},
            {"kind": "handSlap", "side": -1, "rotationForce": 180, "upright": true}
        ]}
    ])"));
    EXPECT_TRUE(built.objects[0]->GetComponent<Mover>() && built.objects[1]->GetComponent<Mover>());
    const Vec3 slapAt = Member(1, 0)->Position();
    w.Simulate(1.0);
    // The sliding group: 2 units back along -z in a second; the pinned ring at the start.
    EXPECT_NEAR(Member(0, 0)->Position().z, 6, 0.05);
    EXPECT_NEAR(glm::length(Member(0, 1)->Position()), 0, 1e-4);
    // The turning group has turned a quarter: both slaps have gone round with it, but only the
    // one that is not held upright has spun half a turn more of its own.
    EXPECT_GT(glm::distance(Member(1, 0)->Position(), slapAt), 1.0f);
    // A hand slap spins at the end of a frame, after the upright one was set back: what shows
    // of its own spin is at most one frame's.
    const float groupYaw = built.objects[1]->GetTransform()->EulerAngles().y;
    EXPECT_NEAR(groupYaw, 90, 2);
    EXPECT_NEAR(Member(1, 1)->EulerAngles().y, groupYaw, 180 / 60.0f + 1e-3f);
    EXPECT_LT(std::abs(glm::dot(Member(1, 0)->LocalRotation(), engine::Quat(1, 0, 0, 0))), 0.1f)
        << "the free slap spins within the group";
}

using leveltest::Walker;

TEST(LevelGroupsOnALevel, WhatASplitGroupHandsOverStillWorks) {
    TestWorld w;
    json doc = json::parse(R"({
        "version": 1, "name": "Walk",
        "track": [{"type": "straight", "length": 20, "width": 4}],
        "fall": {"depth": 3},
        "finish": {"length": 10, "width": 8},
        "objects": [
            {"kind": "group", "piece": 0, "at": 4, "split": true, "members": [
                {"kind": "gate", "ringCount": 5, "width": 3.6},
                {"kind": "obstacle", "at": 4, "damage": 2},
                {"kind": "ring", "at": 6},
                {"kind": "wall", "at": 9, "ringsLimit": 3}
            ]}
        ]
    })");
    const LevelLoad load = content::LoadLevelText(doc.dump(), "walk.json");
    ASSERT_TRUE(load.level) << Describe(load);
    w.BuildScene([&] { content::BuildLevel(*load.level); });
    tracktest::TrackGame run(w);
    run.root->AddComponent<Walker>();
    int most = 0;
    while (run.ends.empty() && w.Now() < 20) {
        w.Step();
        most = std::max(most, run.Rings());
    }
    // +5, -2 at the block, +1, down to 3 at the wall.
    EXPECT_EQ(most, 5);
    EXPECT_EQ(run.Rings(), 3);
    EXPECT_EQ(run.ends, std::vector<bool>{true});
}

}  // namespace
