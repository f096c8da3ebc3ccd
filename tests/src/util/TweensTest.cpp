// Value tweens: the cycle (values, end, onEnd), ping-pong, repeat, delay, curves, and the
// position, scale and alpha tweens.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "UtilTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "util/CoroutineTemplate.h"

using Axis = CoroutineTemplate::Axis;
using Settings = CoroutineTemplate::Settings;
using engine::Vec3;

// UtilTest's SetUp has already run one frame, so the tween is started between frames and the frame
// numbers below are taken relative to the count at the call.
TEST_F(UtilTest, FloatTweenStartsAtOnceFollowsTheLineAndEndsExactlyOnTheTarget) {
    const int start = engine::Time::FrameCount();
    CoroutineTemplate::LerpCoroutine(host, 0.2f, 1.0f, 0.0f, log.Values("v"), log.Action("end"));
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].value, 1.0f) << "the start value comes inside the call";
    w.Step(30);

    const std::vector<Call> values = log.Of("v");
    // The first value belongs to the call itself and later ones to the frames after it. The loop
    // leaves out the last value, because that one has to equal the target exactly rather than lie
    // near the line. For example value 6 is 0.1 s in: 1 - 0.1 / 0.2 = 0.5.
    ASSERT_EQ(values.size(), 13u);  // 12 frames short of 0.2 s, then the end value
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        EXPECT_EQ(values[i].frame, start + static_cast<int>(i));
        EXPECT_NEAR(values[i].value, 1.0f - (i * kDt) / 0.2f, 1e-5f) << "value " << i;
    }
    EXPECT_EQ(values.back().value, 0.0f);
    ASSERT_EQ(log.calls.back().what, "end");
    // The end callback belongs to the same frame as the final value and follows it, so a caller
    // reacting to the end already sees the target in place.
    EXPECT_EQ(log.calls.back().frame, values.back().frame);
    EXPECT_EQ(log.Of("end").size(), 1u);
}

TEST_F(UtilTest, TweensWithoutOptionsRunningTogetherMatchTweensGivenTheirOwnDefaultOptions) {
    // Tweens given no options share one default; interleaved, of other lengths and begun on
    // other frames, each must still write exactly what a tween with options of its own writes.
    CoroutineTemplate::LerpCoroutine(host, 0.2f, 0.0f, 1.0f, log.Values("a"));
    // The twin starts in the same gap between frames as the tween above, so both see the same
    // frame times and their values can be compared for exact equality, with no tolerance.
    CoroutineTemplate::LerpCoroutine(host, 0.2f, 0.0f, 1.0f, log.Values("a.own"), {}, Settings());
    w.Step(3);
    // Begun 3 frames into the 12 of the first pair, so the pairs overlap. 0.07 s is 4.2 frames, so
    // this length also ends between two frames instead of on one.
    CoroutineTemplate::LerpCoroutine(host, 0.07f, 5.0f, -2.0f, log.Values("b"));
    CoroutineTemplate::LerpCoroutine(host, 0.07f, 5.0f, -2.0f, log.Values("b.own"), {}, Settings());
    w.Step(30);
    for (const char* name : {"a", "b"}) {
        const std::string own = std::string(name) + ".own";
        // Two empty logs would compare equal, so this makes sure that there are values to compare.
        ASSERT_GT(log.Of(name).size(), 2u) << name;
        EXPECT_EQ(log.ValuesOf(name), log.ValuesOf(own)) << name;
        EXPECT_EQ(log.FramesOf(name), log.FramesOf(own)) << name;
    }
}

TEST_F(UtilTest, ZeroTimeSetsTheEndValueInsideTheCall) {
    CoroutineTemplate::LerpCoroutine(host, 0.0f, 5.0f, 7.0f, log.Values("v"), log.Action("end"));
    // Two calls mean that the start value 5 is skipped: a tween without time reports just its end
    // value and then the end.
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0].value, 7.0f);
    EXPECT_EQ(log.calls[1].what, "end");
    // Further frames must add nothing, which shows that no routine is left running after the call.
    w.Step(10);
    EXPECT_EQ(log.calls.size(), 2u);
}

TEST_F(UtilTest, PingPongGoesUpToTheEndAndBackToTheStart) {
    CoroutineTemplate::LerpCoroutine(host, 0.1f, 0.0f, 1.0f, log.Values("v"), log.Action("end"),
                                     Settings(false, 0, true, false, 0, std::nullopt));
    w.Step(30);
    const std::vector<float> v = log.ValuesOf("v");
    ASSERT_GE(v.size(), 5u);
    // max_element gives the first of equal maxima, so a peak value reported twice would fall in
    // the downward part. Both is_sorted checks accept equal neighbours, so that would still pass.
    const auto peak = std::max_element(v.begin(), v.end());
    EXPECT_EQ(*peak, 1.0f);
    EXPECT_EQ(v.front(), 0.0f);
    EXPECT_EQ(v.back(), 0.0f);
    EXPECT_TRUE(std::is_sorted(v.begin(), peak + 1)) << "up first";
    EXPECT_TRUE(std::is_sorted(peak, v.end(), std::greater<>())) << "then back down";
    EXPECT_EQ(log.calls.back().what, "end");
    // One end, logged last, means that the turn at the peak does not count as an end; it comes
    // after the whole way up and back.
    EXPECT_EQ(log.Of("end").size(), 1u);
}

// A cycle is 6 frames of tween plus 12 of interval, so starts lie 18 frames apart: 0, 18, 36 and
// so on, with ends 6 frames after each. A delay of 0.5 s moves the first start to frame 30, and
// the next is 30 + 18 = 48, not 78, because the delay is not repeated.
TEST_F(UtilTest, RepeatStartsAgainAfterTheIntervalAndDelayComesOnlyFirst) {
    // 0 -> 1 over 0.1 s (6 frames); the interval of 0.2 s is 12 frames after each end.
    struct Case {
        const char* what;
        Settings settings;
        std::vector<int> zeroFrames;  // frames with the value 0: the start of each cycle
        std::vector<int> endFrames;
    };
    const Case cases[] = {
        {"repeat with interval",
         Settings(false, 0, false, true, 0.2f, std::nullopt),
         {0, 18, 36, 54, 72},
         {6, 24, 42, 60, 78}},
        {"delay, called once before it",
         Settings(true, 0.5f, false, true, 0.2f, std::nullopt),
         {0, 30, 48, 66},
         {36, 54, 72}},
        {"delay, nothing before it",
         Settings(false, 0.5f, false, true, 0.2f, std::nullopt),
         {30, 48, 66},
         {36, 54, 72}},
        {"no repeat", Settings(false, 0, false, false, 0.2f, std::nullopt), {0}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.calls.clear();
        // The cases share one world whose frame count keeps running, so each case measures from
        // its own start.
        const int start = engine::Time::FrameCount();
        CoroutineItem item = CoroutineTemplate::LerpCoroutine(host, 0.1f, 0.0f, 1.0f, log.Values("v"),
                                                              log.Action("end"), c.settings);
        // 80 frames take in the last listed end, at 78, and stop short of the next start, at 90
        // without a delay or 84 with it.
        w.Step(80);
        // A repeating tween does not finish by itself; left running, it would write into the log
        // of the next case.
        item.Stop();
        std::vector<int> zeros, ends;
        for (const Call& call : log.calls) {
            // On the way from 0 to 1 the value is exactly 0 just at the start of a cycle, which
            // makes it a marker for starts. With the call before the delay switched on, the extra
            // 0 at frame 0 shows up here too.
            if (call.what == "v" && call.value == 0.0f) zeros.push_back(call.frame - start);
            if (call.what == "end") ends.push_back(call.frame - start);
        }
        EXPECT_EQ(zeros, c.zeroFrames);
        EXPECT_EQ(ends, c.endFrames);
    }
}

TEST_F(UtilTest, SettingsCurveShapesTheFraction) {
    struct Case {
        const char* what;
        std::optional<engine::AnimationCurve> curve;
        float atQuarter;  // the value 0.25 s into a 0 -> 10 tween over 1 s
    };
    // At k = 0.25 the ease gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, which over the range of 10
    // is 1.5625.
    const Case cases[] = {
        {"no curve: linear", std::nullopt, 2.5f},
        {"ease in-out: 3k^2 - 2k^3", CoroutineTemplate::EaseInOutCurve(), 1.5625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.calls.clear();
        CoroutineTemplate::LerpCoroutine(host, 1.0f, 0.0f, 10.0f, log.Values("v"), {},
                                         Settings(false, 0, false, false, 0, c.curve));
        w.Step(15);
        EXPECT_NEAR(log.calls.back().value, c.atQuarter, 1e-4f);
        // Runs the tween past its full 60 frames, so that it cannot add values to the log after
        // the next case clears it.
        w.Step(60);
    }
}

TEST_F(UtilTest, VectorTweenIsComponentwise) {
    std::vector<Vec3> values;
    CoroutineTemplate::LerpCoroutine(host, true, 0.5f, Vec3(0, 10, -2), Vec3(4, 0, 2),
                                     [&](Vec3 v) { values.push_back(v); });
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], Vec3(0, 10, -2));
    w.Step(15);  // a quarter of a second: halfway
    // Each component goes its own way at the same fraction: 0 to 4 gives 2, 10 to 0 gives 5, and
    // -2 to 2 gives 0.
    EXPECT_NEAR(glm::distance(values.back(), Vec3(2, 5, 0)), 0, 1e-4f);
    w.Step(30);
    EXPECT_EQ(values.back(), Vec3(4, 0, 2));
}

// Moves its object one unit along x every frame, as something else pushing a tweened object.
struct PushX : engine::Behaviour {
    // Adds to the position it finds instead of keeping its own, so y and z written by a tween
    // survive, while a tween that also wrote x would undo pushes and show up in the sum.
    void Update() override { GetTransform()->SetPosition(GetTransform()->Position() + Vec3(1, 0, 0)); }
};

TEST_F(UtilTest, MoveToOnOneAxisLeavesTheOthersToWhateverElseMovesTheObject) {
    host->GetTransform()->SetPosition({1, 2, 3});
    host->GetGameObject()->AddComponent<PushX>();
    w.Step();  // PushX's first frame
    // Read after the push of that first frame, so the expected x below counts just the frames
    // stepped from here on.
    const float x0 = host->GetTransform()->Position().x;
    CoroutineTemplate::MoveTo(host, {10, 20, 30}, 0.5f, Axis::Y, engine::Space::World, log.Action("end"));
    w.Step(15);
    const Vec3 mid = host->GetTransform()->Position();
    // One unit for each of the 15 frames, compared exactly since small whole numbers have no
    // rounding in a float. The target's x of 10 and z of 30 must leave no trace.
    EXPECT_EQ(mid.x, x0 + 15);
    EXPECT_NEAR(mid.y, 2 + 18 * 0.5f, 1e-3f);
    EXPECT_EQ(mid.z, 3);
    w.Step(30);
    const Vec3 end = host->GetTransform()->Position();
    // The tween lasts 30 of these 45 frames; the pushes go on after it has ended.
    EXPECT_EQ(end.x, x0 + 45);
    EXPECT_EQ(end.y, 20);
    EXPECT_EQ(end.z, 3);
    EXPECT_EQ(log.Of("end").size(), 1u);
}

TEST_F(UtilTest, MoveToWorksInWorldOrLocalPosition) {
    struct Case {
        engine::Space space;
        Vec3 world, local;  // where the host ends up
    };
    // With the parent at x = 100, a world target of 5 is 5 - 100 = -95 locally, and a local target
    // of 5 is 100 + 5 = 105 in the world.
    const Case cases[] = {
        {engine::Space::World, {5, 0, 0}, {-95, 0, 0}},
        {engine::Space::Self, {105, 0, 0}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space == engine::Space::World ? "world" : "self");
        auto* parent = w.Create("Parent");
        parent->GetTransform()->SetPosition({100, 0, 0});
        auto* mover = w.Create("Mover", parent->GetTransform())->AddComponent<Host>();
        CoroutineTemplate::MoveTo(mover, {5, 0, 0}, 0.1f, Axis::ALL, c.space);
        w.Step(10);
        EXPECT_NEAR(glm::distance(mover->GetTransform()->Position(), c.world), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(mover->GetTransform()->LocalPosition(), c.local), 0, 1e-4f);
    }
}

TEST_F(UtilTest, AxisSelectsTheComponentsThatAreSet) {
    // Scale from (1, 1, 1) towards (2, 3, 4) with no time: the end value at once.
    struct Case {
        Axis axis;
        Vec3 scale;
    };
    const Case cases[] = {
        {Axis::X, {2, 1, 1}},   {Axis::Y, {1, 3, 1}},
        {Axis::Z, {1, 1, 4}},   {Axis::XY, {2, 3, 1}},
        {Axis::XZ, {2, 1, 4}},  {Axis::YZ, {1, 3, 4}},
        {Axis::ALL, {2, 3, 4}}, {static_cast<Axis>(7), {1, 1, 1}},  // any other value sets none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        // A new object for each case, so that the scale set by one axis choice does not carry over
        // into the next. No frame is stepped, as the zero time applies the end value inside the
        // call.
        engine::Transform* target = w.Create("Target")->GetTransform();
        CoroutineTemplate::ScaleTo(host, target, {2, 3, 4}, 0.0f, c.axis);
        EXPECT_EQ(target->LocalScale(), c.scale);
    }
}

TEST_F(UtilTest, ChangeAlphaFadesFromTheColourAtTheCallKeepingItsTint) {
    auto* graphic = w.Create("Overlay")->AddComponent<engine::ui::Graphic>();
    graphic->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    // The graphic is both the host of the routine and the target of the fade. Alpha goes from 1 to
    // 0 over 12 frames, so 6 frames give 0.5.
    CoroutineTemplate::ChangeAlpha(graphic, 0.2f, graphic, 0.0f, log.Action("end"));
    w.Step(6);
    engine::Color c = graphic->Color();
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_EQ(c.r, 0.2f);
    EXPECT_EQ(c.g, 0.4f);
    EXPECT_EQ(c.b, 0.6f);
    w.Step(10);
    c = graphic->Color();
    // The inner parentheses keep the macro from splitting the braced colour at its commas.
    EXPECT_EQ(c, (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(log.Of("end").size(), 1u);
}

TEST_F(UtilTest, TweenTargetDestroyedMidwayIsLeftAlone) {
    // The target of a scale or alpha tween may go before the host that runs the tween.
    engine::GameObject* target = w.Create("Target");
    auto* graphic = target->AddComponent<engine::ui::Graphic>();
    // Both tweens log the same name, so the count of 2 at the end needs each of them to finish.
    CoroutineTemplate::ScaleTo(host, target->GetTransform(), {2, 2, 2}, 0.5f, Axis::ALL, log.Action("end"));
    CoroutineTemplate::ChangeAlpha(host, 0.5f, graphic, 0.0f, log.Action("end"));
    w.Step(5);
    // 5 of the tweens' 30 frames have run, so both still have values to write when the transform
    // and the graphic go.
    engine::Destroy(target);
    w.Step(60);
    EXPECT_EQ(log.Of("end").size(), 2u);  // the routines run out on the host as usual
}
