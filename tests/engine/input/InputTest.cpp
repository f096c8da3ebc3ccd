// The devices as the platform feeds them: screen size, pointer reports, gyroscope.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"

namespace {

using engine::InputDevices;
using engine::PointerSample;
using engine::Vec2;
using engine::Vec3;

// A rejected size changes neither dimension: each bad pair has at least one value that is zero or
// negative, and 1080 x 2340 must still stand after it.
TEST(ScreenTest, StartsAtTheReferenceSizeAndIgnoresSizesThatAreNotPositive) {
    TestWorld w;
    EXPECT_EQ(720, engine::Screen::Width());
    EXPECT_EQ(1280, engine::Screen::Height());
    EXPECT_TRUE(engine::Screen::SetSize(1080, 2340));
    for (const auto& [width, height] : {std::pair{0, 0}, {-5, 100}, {100, 0}}) {
        EXPECT_FALSE(engine::Screen::SetSize(width, height));
        EXPECT_EQ(1080, engine::Screen::Width());
        EXPECT_EQ(2340, engine::Screen::Height());
    }
    TestWorld next;  // each world has its own devices
    // The static calls take no world, so this read must answer for the world made last, even
    // though w is still alive.
    EXPECT_EQ(720, engine::Screen::Width());
}

TEST(InputTest, PointerReportsKeepEveryPressAndReleaseAndMergeMoves) {
    TestWorld w;
    InputDevices& devices = InputDevices::Of(w.World());
    struct Case {
        const char* what;
        std::vector<PointerSample> reports;
        std::vector<PointerSample> kept;
    } const cases[] = {
        {"moves while up merge", {{{1, 1}, false}, {{2, 2}, false}}, {{{2, 2}, false}}},
        {"a tap between frames", {{{5, 5}, true}, {{6, 5}, false}}, {{{5, 5}, true}, {{6, 5}, false}}},
        {"moves while pressed merge",
         {{{5, 5}, true}, {{7, 5}, true}, {{9, 5}, true}, {{9, 5}, false}},
         {{{5, 5}, true}, {{9, 5}, true}, {{9, 5}, false}}},
    };
    std::vector<PointerSample> taken;
    // The cases share one world, so each take has to empty the queue and replace what taken held.
    // In the last case (7, 5) gives way to (9, 5), but the press at (5, 5) stays a sample of its
    // own.
    for (const Case& c : cases) {
        for (const PointerSample& r : c.reports)
            engine::Input::SetPointer(r.position.x, r.position.y, r.pressed);
        devices.TakePointerSamples(taken);
        EXPECT_EQ(c.kept, taken) << c.what;
        EXPECT_EQ(c.reports.back().position, engine::Input::PointerPosition()) << c.what;
        EXPECT_EQ(c.reports.back().pressed, engine::Input::PointerPressed()) << c.what;
    }
}

TEST(InputTest, BadPointerReportsAreDroppedAndAFloodStaysBounded) {
    TestWorld w;
    InputDevices& devices = InputDevices::Of(w.World());
    engine::Input::SetPointer(10, 20, false);
    // One coordinate that is not finite discards the whole report, the press included, so position
    // and state stay as (10, 20) and up.
    EXPECT_FALSE(engine::Input::SetPointer(NAN, 5, true));
    EXPECT_FALSE(engine::Input::SetPointer(5, INFINITY, true));
    EXPECT_EQ(Vec2(10, 20), engine::Input::PointerPosition());
    EXPECT_FALSE(engine::Input::PointerPressed());

    // A platform gone wrong: thousands of presses and releases before one frame.
    for (int i = 0; i < 5001; ++i) engine::Input::SetPointer(static_cast<float>(i), 0, i % 2 == 0);
    std::vector<PointerSample> taken;
    devices.TakePointerSamples(taken);
    EXPECT_LE(taken.size(), InputDevices::kMaxPendingSamples);
    EXPECT_EQ((PointerSample{{5000, 0}, true}), taken.back()) << "the final state survives";
    devices.TakePointerSamples(taken);
    EXPECT_TRUE(taken.empty());
}

TEST(InputTest, TheGyroscopeReadsZeroUntilSwitchedOnAndForBadRates) {
    TestWorld w;
    // The rate given while switched off is remembered, since it is read after enabling without a
    // new report. A bad rate then replaces it with zero, whereas a bad pointer report leaves the
    // old values.
    engine::Input::SetGyroRate({0.1f, -0.2f, 0.3f});
    EXPECT_EQ(Vec3(0), engine::Input::GyroRate());
    engine::Input::SetGyroEnabled(true);
    EXPECT_EQ(Vec3(0.1f, -0.2f, 0.3f), engine::Input::GyroRate());
    engine::Input::SetGyroRate({NAN, 0, 0});
    EXPECT_EQ(Vec3(0), engine::Input::GyroRate());
}

}  // namespace
