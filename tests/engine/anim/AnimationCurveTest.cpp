// Keyframe curves: Hermite between keys, tangents scaled by the span, clamping outside.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

// Checks curve evaluation against hand-worked values, then the rules around it: end values held
// outside the keys, keys kept in time order, and results that do not depend on which times were
// read before. The last test covers the stamp, which tells whether a curve's keys may have changed
// without comparing them. Equality looks at the keys only, so neither earlier reads nor the stamp
// affect it.
TEST(AnimationCurve, EvaluatesCubicHermiteBetweenKeys) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time, expected;
    };
    // Keys are time, value, incoming slope, outgoing slope. For the offset span, s = (2.5 - 2) / 2
    // = 0.25 and the flat blend is 0.15625, so the value is 10 + 10 * 0.15625 = 11.5625.
    const Case cases[] = {
        {"unit slopes make a line", {{0, 0, 0, 1}, {1, 1, 1, 0}}, 0.3f, 0.3f},
        {"flat tangents: 3s^2 - 2s^3", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        // A span of 2: slopes are per unit of time, so they still make the line y = t.
        {"tangents scale with the span", {{0, 0, 0, 1}, {2, 2, 1, 0}}, 0.5f, 0.5f},
        {"offset span and values", {{2, 10, 0, 0}, {4, 20, 0, 0}}, 2.5f, 11.5625f},
        {"three keys: the second span", {{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}, 1.5f, 5.0f},
        {"three keys: on the middle key", {{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}, 1.0f, 10.0f},
        {"an infinite tangent steps", {{0, 0, 0, kInf}, {1, 1, 0, 0}}, 0.9f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
    }
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    // The slopes of 3 would show any extrapolation: continuing the line to -10 would give 5 - 33 =
    // -28 instead of 5.
    const AnimationCurve curve{{1, 5, 3, 3}, {2, 7, 3, 3}};
    EXPECT_EQ(curve.Evaluate(-10), 5);
    EXPECT_EQ(curve.Evaluate(1), 5);
    EXPECT_EQ(curve.Evaluate(2), 7);
    EXPECT_EQ(curve.Evaluate(100), 7);
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 5) << "a NaN time lands on the first key";
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0) << "no keys";
    EXPECT_EQ(AnimationCurve({{3, 4, 0, 0}}).Evaluate(0.5f), 4) << "one key";
}

TEST(AnimationCurve, KeepsKeysSortedByTime) {
    AnimationCurve curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(curve.Keys()[0].time, 0);
    // AddKey returns the index where the key ended up: 0.5 goes between the keys at 0 and 1, and 2
    // goes last.
    EXPECT_EQ(curve.AddKey({0.5f, 3, 0, 0}), 1u);
    EXPECT_EQ(curve.AddKey({2, 0, 0, 0}), 3u);
    ASSERT_EQ(curve.Length(), 4u);
    EXPECT_EQ(curve.Evaluate(0.5f), 3);
    EXPECT_NEAR(curve.Evaluate(1.5f), 5, 1e-5f);
}

TEST(AnimationCurve, GivesTheSameValuesInAnyOrderOfTimes) {
    // Keys with repeated times and uneven spans; a curve read in one order (forward, backward,
    // jumping, after a key was added) gives exactly what a fresh copy gives for each time.
    AnimationCurve curve{{0, 0, 1, 1}, {0.5f, 2, 0, 0}, {0.5f, 3, 0, 0}, {0.6f, -1, 4, 4}, {2, 5, 0, 0}};
    const auto fresh = [&](float t) { return AnimationCurve(curve.Keys()).Evaluate(t); };
    std::vector<float> times;
    for (int i = 0; i <= 44; ++i) times.push_back(-0.1f + 0.05f * static_cast<float>(i));
    std::vector<float> order = times;
    order.insert(order.end(), times.rbegin(), times.rend());
    // 17 and 45 share no factor, so this visits each of the 45 times once in a jumping order: 0,
    // 17, 34, 6 and so on.
    for (int i = 0; i < 45; ++i) order.push_back(times[static_cast<size_t>((i * 17) % 45)]);
    for (float t : order) ASSERT_EQ(curve.Evaluate(t), fresh(t)) << "at " << t;
    // Reads in the last span, then inserts a key before it, so a remembered key position would now
    // point at the wrong span.
    curve.Evaluate(1.9f);
    curve.AddKey({1.0f, 9, 0, 0});
    for (float t : order) ASSERT_EQ(curve.Evaluate(t), fresh(t)) << "after a key was added, at " << t;
    EXPECT_EQ(curve, AnimationCurve(curve.Keys())) << "what was read last is not part of the curve";
}

TEST(AnimationCurve, ItsStampChangesWithItsKeysAndOnlyThen) {
    AnimationCurve curve{{0, 1, 0, 0}, {1, 2, 0, 0}};
    const uint64_t first = curve.Stamp();
    AnimationCurve copy = curve;
    EXPECT_EQ(copy.Stamp(), first) << "a copy has the same keys";
    curve.Evaluate(0.5f);
    EXPECT_EQ(curve.Stamp(), first) << "reading changes nothing";
    curve.AddKey({2, 3, 0, 0});
    EXPECT_NE(curve.Stamp(), first);
    EXPECT_EQ(copy.Stamp(), first);
    AnimationCurve moved = std::move(copy);
    EXPECT_EQ(moved.Stamp(), first);
    // The moved-from curve must not keep the stamp, or it would pass for the keys it gave away.
    EXPECT_NE(copy.Stamp(), first) << "what is left after a move is not the keys it had";
    copy = moved;
    EXPECT_EQ(copy.Stamp(), first);
    // Same keys, different stamp: equal stamps mean equal keys, but differing stamps do not mean
    // the keys differ.
    copy = AnimationCurve{{0, 1, 0, 0}, {1, 2, 0, 0}};
    EXPECT_NE(copy.Stamp(), first) << "a curve made afresh has a stamp of its own";
    EXPECT_EQ(copy, moved) << "the stamp is not part of the curve";
    EXPECT_NE(AnimationCurve().Stamp(), AnimationCurve().Stamp());
}
