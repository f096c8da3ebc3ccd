// The time scale: game time, physics, timed routines and timed removal follow it; the
// unscaled clock and the frames themselves do not.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace {

using engine::Routine;
using engine::Time;

struct StepCounter final : engine::FrameSystem {
    int steps = 0;
    void FixedStep(float) override { ++steps; }
};

// Routines are started on a component, and this empty one exists only to own them.
struct Host : engine::Behaviour {};

Routine AfterSeconds(bool* done, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    *done = true;
}

Routine CountFrames(int* frames) {
    for (;;) {
        co_await engine::WaitForNextFrame{};
        ++*frames;
    }
}

TEST(TimeScale, AtZeroGameTimePhysicsTimedRoutinesAndTimedRemovalStandStillWhileFramesRun) {
    TestWorld w(0.02f);  // one physics step per frame
    // The counter is declared after the world and so is destroyed before it. The world was given
    // only its address, which is why the test ends by removing it.
    StepCounter physics;
    w.World().AddSystem(&physics);
    Host* host = w.Create("Host")->AddComponent<Host>();
    engine::GameObject* effect = w.Create("Effect");
    engine::Ref<engine::GameObject> effectRef(effect);
    bool waited = false;
    int frames = 0;
    host->StartCoroutine(AfterSeconds(&waited, 0.1f));
    host->StartCoroutine(CountFrames(&frames));
    engine::Destroy(effect, 0.1f);
    // The first step is frame 0 at time 0, so two steps bring game time to 0.02 s, well short of
    // the 0.1 s that the wait and the removal need.
    w.Step(2);
    const double gameTime = Time::Seconds();
    const double unscaledTime = Time::UnscaledTime();
    const int steps = physics.steps;
    const int framesBefore = frames;

    Time::SetTimeScale(0);
    w.Step(50);  // a second of frames
    EXPECT_DOUBLE_EQ(Time::Seconds(), gameTime);
    // The delta is compared exactly, since a paused frame must add nothing at all, while 50 frames
    // of 0.02 s still add 1 s to the unscaled clock.
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_NEAR(Time::UnscaledTime(), unscaledTime + 1.0, 1e-6);
    EXPECT_EQ(physics.steps, steps) << "no physics step while paused";
    EXPECT_FALSE(waited) << "a timed wait does not run out while paused";
    EXPECT_TRUE(effectRef) << "a timed removal waits too";
    EXPECT_EQ(frames, framesBefore + 50) << "frame routines still run every frame";

    Time::SetTimeScale(1);
    // Five frames of 0.02 s add 0.1 s, taking game time to about 0.12 s, past both deadlines. Had
    // the pause counted, they would have run out during it.
    w.Step(5);
    EXPECT_NEAR(Time::Seconds(), gameTime + 0.1, 1e-6);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(effectRef);
    EXPECT_EQ(physics.steps, steps + 5);
    w.World().RemoveSystem(&physics);
}

TEST(TimeScale, GameTimeRunsAtTheScaleAndBadScalesCountAsZero) {
    struct Case {
        float set;
        float expected;  // the scale in effect
    };
    const Case cases[] = {
        {1, 1},
        {0.5f, 0.5f},
        {2, 2},
        {-1, 0},  // game time never runs backwards
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, and the check below shows that the scale left by the case
        // before does not carry over.
        TestWorld w(0.02f);
        EXPECT_EQ(Time::TimeScale(), 1.0f) << "default";
        Time::SetTimeScale(c.set);
        EXPECT_EQ(Time::TimeScale(), c.expected) << "set " << c.set;
        w.Step(11);  // frame 0 at time 0, then ten frames
        // Ten frames of 0.02 s make 0.2 s unscaled, so scale 2 gives 0.4 s, 0.5 gives 0.1 s, and
        // -1 or NaN gives 0.
        EXPECT_NEAR(Time::Seconds(), 0.2 * c.expected, 1e-6) << "set " << c.set;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f * c.expected) << "set " << c.set;
        EXPECT_NEAR(Time::UnscaledTime(), 0.2, 1e-6) << "set " << c.set;
    }
}

}  // namespace
