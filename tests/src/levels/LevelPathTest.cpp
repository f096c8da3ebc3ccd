// The path a level is walked along, and the share of it behind a point.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "levels/LevelPath.h"

namespace {

TEST(LevelPath, TheShareBehindAPointIsMeasuredWhereThePathComesNearest) {
    TestWorld w;
    auto* path = w.Create("Level")->AddComponent<LevelPath>();
    EXPECT_EQ(LevelPath::Current(), path);
    // 10 up +z, then 10 along +x: 20 in all.
    path->points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    EXPECT_FLOAT_EQ(path->Length(), 20);
    struct Case {
        engine::Vec3 at;
        float share;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0},         // the start
        {{1.5f, 0, 5}, 0.25f},  // off to the side, halfway up the first leg
        {{0, -3, 5}, 0.25f},    // fallen below: heights do not count
        {{5, 0, 9}, 0.75f},     // on the second leg
        {{0, 0, -4}, 0},        // behind the start
        {{30, 0, 10}, 1},       // past the end
    };
    for (const Case& c : cases) EXPECT_NEAR(path->Progress(c.at), c.share, 1e-5f) << c.at.x << " " << c.at.z;
}

TEST(LevelPath, APathWithoutLengthShowsNothingAndTheLastOneLoadedIsCurrent) {
    TestWorld w;
    auto* first = w.Create("First")->AddComponent<LevelPath>();
    EXPECT_EQ(first->Progress({1, 0, 1}), 0);
    first->points = {{2, 0, 2}};
    EXPECT_EQ(first->Progress({1, 0, 1}), 0);
    auto* second = w.Create("Second")->AddComponent<LevelPath>();
    EXPECT_EQ(LevelPath::Current(), second);
    engine::Destroy(second->GetGameObject());
    w.Step();
    EXPECT_EQ(LevelPath::Current(), nullptr);
}

}  // namespace
