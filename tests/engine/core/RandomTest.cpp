// The shared random generator, and the haptics switch.
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Random.h"
#include "engine/sdk/Haptics.h"

namespace {

using engine::RandomGenerator;

// Takes the generator by reference, so every call moves the caller's sequence on by n values and a
// second call continues where the first stopped.
std::vector<uint32_t> Draw(RandomGenerator& rng, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(rng.NextU32());
    return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    RandomGenerator a(42), b(42), other(43);
    const std::vector<uint32_t> first = Draw(a, 64);
    EXPECT_EQ(first, Draw(b, 64));
    EXPECT_NE(first, Draw(other, 64));
    // By now a has made 64 draws, so only a full reset of its state can bring back the values
    // saved in first.
    a.Seed(42);
    EXPECT_EQ(Draw(a, 64), first) << "seeding again starts the sequence over";

    // The world's generator behind the static front end.
    TestWorld w1;
    engine::Random::InitState(7);
    std::vector<int> fromWorld;
    for (int i = 0; i < 32; ++i) fromWorld.push_back(engine::Random::Range(0, 1000));
    // Seeded like the front end but used directly. The lists agree only if each static call makes
    // the same draws as Range does here and nothing else draws in between.
    RandomGenerator same(7);
    std::vector<int> direct;
    for (int i = 0; i < 32; ++i) direct.push_back(same.Range(0, 1000));
    EXPECT_EQ(fromWorld, direct);
}

TEST(Random, IntegerRangeStaysInTheHalfOpenRangeAndCoversIt) {
    struct Case {
        int min, max;
    };
    // The cases cover a range across zero, one with a single value ({5, 6} can only give 5) and
    // one wholly below zero.
    const Case cases[] = {{0, 2}, {0, 3}, {-2, 2}, {5, 6}, {-10, -7}, {0, 10}};
    RandomGenerator rng(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The bounds were checked on each draw, so the count of distinct values proves coverage:
        // {-10, -7} must give -10, -9 and -8, which is 3. The fixed seed makes the result
        // repeatable.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
}

TEST(Random, AnEmptyRangeGivesItsMinimum) {
    struct Case {
        int min, max;
    };
    // {5, 4} is reversed rather than empty, and it too must give its first bound, 5.
    const Case cases[] = {{5, 5}, {5, 4}, {-3, -3}, {0, 0}};
    RandomGenerator rng(3);
    for (const Case& c : cases) EXPECT_EQ(rng.Range(c.min, c.max), c.min) << c.min << ", " << c.max;
}

TEST(Random, ExtremeRangesDoNotOverflow) {
    RandomGenerator rng(9);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, which does not fit in a signed 32-bit int.
        const int v = rng.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatsStayInTheClosedRange) {
    RandomGenerator rng(5);
    for (int i = 0; i < 1000; ++i) {
        const float v = rng.Value();
        ASSERT_TRUE(v >= 0 && v <= 1) << v;
        // The float arguments pick the float overload, whose upper bound may be returned, unlike
        // that of the integer one.
        const float r = rng.Range(-2.0f, 3.0f);
        ASSERT_TRUE(r >= -2 && r <= 3) << r;
    }
}

TEST(Haptics, TheClassWideSwitchStopsTaps) {
    TestWorld w;  // resets the switch and the count
    int vibrations = 0;
    engine::sdk::Haptics::SetDevice([&] { ++vibrations; });
    engine::sdk::Haptics::LightTap();
    engine::sdk::Haptics::HapticsEnabled = false;
    engine::sdk::Haptics::LightTap();
    engine::sdk::Haptics::LightTap();
    // The two taps made while the switch was off neither count nor reach the device, and they are
    // not made up for when it is turned on again.
    EXPECT_EQ(engine::sdk::Haptics::TapCount(), 1);
    EXPECT_EQ(vibrations, 1);
    engine::sdk::Haptics::HapticsEnabled = true;
    engine::sdk::Haptics::LightTap();
    EXPECT_EQ(engine::sdk::Haptics::TapCount(), 2);
    EXPECT_EQ(vibrations, 2);
    // The device callback is shared by the whole class and refers to the local vibrations, so it
    // is replaced before that variable goes out of scope.
    engine::sdk::Haptics::SetDevice({});
}

}  // namespace
