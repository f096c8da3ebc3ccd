// The path a level is walked along, and the share of it behind a point.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Random.h"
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

// The share as the whole path gives it, segment by segment.
float ShareOverEverySegment(const std::vector<engine::Vec3>& points, engine::Vec3 position) {
    auto ground = [](engine::Vec3 v) { return engine::Vec2(v.x, v.z); };
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += glm::distance(ground(points[i - 1]), ground(points[i]));
    const engine::Vec2 p = ground(position);
    float best = INFINITY, along = 0, walked = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 a = ground(points[i - 1]), b = ground(points[i]);
        const float length = glm::distance(a, b);
        const float t =
            length > 0 ? std::clamp(glm::dot(p - a, b - a) / (length * length), 0.0f, 1.0f) : 0.0f;
        const float distance = glm::distance(p, a + (b - a) * t);
        if (distance < best) {
            best = distance;
            along = walked + t * length;
        }
        walked += length;
    }
    return std::clamp(along / total, 0.0f, 1.0f);
}

TEST(LevelPath, ALongWindingPathGivesTheShareOfItsNearestSegmentExactly) {
    // A path that winds back near itself (so far segments come close), with repeated points,
    // walked and jumped along; changing the points is seen at the next query.
    TestWorld w;
    auto* path = w.Create("Level")->AddComponent<LevelPath>();
    for (int i = 0; i < 400; ++i) {
        const float a = static_cast<float>(i) * 0.11f;
        path->points.push_back(
            {std::cos(a) * (20 + 0.05f * i), 0, std::sin(a) * (20 + 0.05f * i) + 0.2f * i});
        if (i % 37 == 0) path->points.push_back(path->points.back());
    }
    engine::RandomGenerator rng(7);
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 3000; ++k) {
            const engine::Vec3 at = k % 3 == 0
                                        ? engine::Vec3(rng.Range(-60.0f, 60.0f), 0, rng.Range(-40.0f, 120.0f))
                                        : path->points[static_cast<size_t>(k) % path->points.size()] +
                                              engine::Vec3(rng.Range(-3.0f, 3.0f), 1, rng.Range(-3.0f, 3.0f));
            ASSERT_EQ(path->Progress(at), ShareOverEverySegment(path->points, at)) << k;
        }
        path->points.resize(path->points.size() / 2);
        path->points[5].x += 3;
    }
}

}  // namespace
