// The eases: their shape at the ends and the middle, and their names in level files.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::tween::Ease;

// Evaluates each ease at its ends, its middle and outside 0..1, then turns names into eases and
// back. Both tests lean on AllEases: its size is compared with the table here, and the name test
// walks through it.
TEST(Ease, EveryEaseRunsFromZeroToOneThroughItsOwnMiddle) {
    struct Case {
        Ease ease;
        float middle;  // value at t = 0.5
    };
    // The sine rows are 1 - cos 45° = 0.2929 and sin 45° = 0.7071. A power ease gives 0.5 squared
    // or cubed going in, and one minus that going out: 1 - 0.125 = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::OutBack, 1.0877f},  // past the middle's share, on its way beyond 1
    };
    ASSERT_EQ(std::size(cases), engine::tween::AllEases().size()) << "a new ease needs a case here";
    for (const Case& c : cases) {
        const std::string name(engine::tween::EaseName(c.ease));
        EXPECT_NEAR(engine::tween::Evaluate(c.ease, 0), 0, 1e-6) << name;
        EXPECT_NEAR(engine::tween::Evaluate(c.ease, 1), 1, 1e-6) << name;
        // Wider tolerance than at the ends, as the out-back value is written with four decimals.
        EXPECT_NEAR(engine::tween::Evaluate(c.ease, 0.5f), c.middle, 1e-4) << name;
        // Times outside 0..1 are held at the ends.
        EXPECT_NEAR(engine::tween::Evaluate(c.ease, -1), 0, 1e-6) << name;
        EXPECT_NEAR(engine::tween::Evaluate(c.ease, 2), 1, 1e-6) << name;
    }
    EXPECT_GT(engine::tween::Evaluate(Ease::OutBack, 0.7f), 1.07f) << "out back overshoots before settling";
}

TEST(Ease, NamesReadBackToTheirEaseAndUnknownNamesToNone) {
    for (Ease ease : engine::tween::AllEases()) {
        // An empty optional compares unequal to any ease, so a name that is not found fails here
        // without being dereferenced.
        EXPECT_EQ(engine::tween::EaseFromName(engine::tween::EaseName(ease)), ease);
    }
    EXPECT_EQ(engine::tween::EaseName(Ease::InOutSine), "inOutSine");
    EXPECT_FALSE(engine::tween::EaseFromName("InOutSine").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(engine::tween::EaseFromName("").has_value());
}

}  // namespace
