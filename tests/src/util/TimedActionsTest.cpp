// Timed actions: wait then act, act after the next frame, the two repeats, and what ends them.
#include <gtest/gtest.h>

#include "UtilTestSupport.h"
#include "engine/core/GameObject.h"
#include "util/CoroutineTemplate.h"

using engine::Time;

TEST(WaitAndDoCoroutine, FiresOnceInTheFirstFrameAtWhichTheTimeHasPassed) {
    struct Case {
        float frameTime;
        float wait;
        int frame;  // the first frame whose game time is at least `wait` after the call
    };
    const Case cases[] = {
        {1.0f / 60, 2.0f, 120},  // the game's frame rate
        {0.3f, 2.0f, 7},         // 1.8 s after 6 frames is short; 7 frames are 2.1 s
        {0.25f, 2.0f, 8},        // a frame lands exactly on the time
        {1.0f / 60, 0.0f, 1},    // no time at all still waits for the next frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame time " << c.frameTime << ", wait " << c.wait);
        CallLog log;
        TestWorld w(c.frameTime);
        auto* host = w.Create("Host")->AddComponent<Host>();
        w.Step();  // the call is made after frame 0, at game time 0
        CoroutineTemplate::WaitAndDoCoroutine(host, c.wait, log.Action("a"));
        w.Step(c.frame + 30);
        EXPECT_EQ(log.FramesOf("a"), std::vector<int>{c.frame});
    }
}

TEST(DoAfterNextFrameCoroutine, FiresInTheFrameAfterTheCallNeverInIt) {
    // Where the call is made from: the frame it is made in must not run the action.
    struct Case {
        const char* from;
        std::function<void(Host*, CallLog&)> arrange;
    };
    const auto callNow = [](Host* host, CallLog& log) {
        log.Add("call", 0);
        CoroutineTemplate::DoAfterNextFrameCoroutine(host, log.Action("a"));
    };
    const Case cases[] = {
        {"between frames", [&](Host* host, CallLog& log) { callNow(host, log); }},
        {"a Start hook (the game controller's case)",
         [&](Host* host, CallLog& log) { host->onStart = [=, &log] { callNow(host, log); }; }},
        {"an Update hook",
         [&](Host* host, CallLog& log) {
             host->onUpdate = [=, &log] {
                 if (Time::FrameCount() == 3) callNow(host, log);
             };
         }},
        {"another routine's step, in the routine phase",
         [&](Host* host, CallLog& log) {
             CoroutineTemplate::DoAfterNextFrameCoroutine(host, [=, &log] { callNow(host, log); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        CallLog log;
        TestWorld w;
        auto* host = w.Create("Host")->AddComponent<Host>();
        c.arrange(host, log);
        w.Step(8);
        ASSERT_EQ(log.Of("call").size(), 1u);
        EXPECT_EQ(log.FramesOf("a"), std::vector<int>{log.Of("call")[0].frame + 1});
    }
}

TEST_F(UtilTest, RepeatTimesWaitsBeforeEachActionThenEndsAtOnce) {
    struct Case {
        int repetitions;
        float interval;
        std::vector<int> actionFrames;
        int endFrame;
    };
    const Case cases[] = {
        {3, 0.5f, {30, 60, 90}, 90},  // a(0) after 0.5 s, a(1) after 1 s, a(2) after 1.5 s, then the end
        {2, 0.0f, {1, 2}, 2},         // a zero interval still lasts until a later frame
        {0, 0.5f, {}, 0},             // nothing to repeat: the end comes inside the call
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.repetitions << " repetitions at " << c.interval << " s");
        const int start = Time::FrameCount();
        log.calls.clear();
        CoroutineTemplate::RepeatCoroutine(host, c.repetitions, c.interval, log.Indices("a"),
                                           log.Action("end"));
        w.Step(120);
        std::vector<int> frames = log.FramesOf("a");
        for (int& f : frames) f -= start;
        EXPECT_EQ(frames, c.actionFrames);
        std::vector<float> expectedIndices;
        for (int i = 0; i < c.repetitions; ++i) expectedIndices.push_back(static_cast<float>(i));
        EXPECT_EQ(log.ValuesOf("a"), expectedIndices);
        EXPECT_EQ(log.FramesOf("end"), std::vector<int>{start + c.endFrame});
        EXPECT_EQ(log.calls.back().what, "end");
    }
}

TEST_F(UtilTest, RepeatWithoutEndActsAtOnceThenEveryInterval) {
    CoroutineTemplate::RepeatCoroutine(host, 0.5f, log.Indices("a"));
    ASSERT_EQ(log.calls.size(), 1u) << "action(0) runs inside the call";
    w.Simulate(10.0);
    const std::vector<Call> calls = log.Of("a");
    ASSERT_EQ(calls.size(), 21u);  // at 0, 0.5, ..., 10 s
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].value, static_cast<float>(i));
        EXPECT_EQ(calls[i].frame, static_cast<int>(30 * i));
    }
}

TEST_F(UtilTest, StopBeforeTheWaitEndsMeansNever) {
    // Each item is stopped through a copy, the way callers keep them in lists.
    struct Case {
        const char* what;
        std::function<CoroutineItem()> start;
        size_t callsBeforeStop;
    };
    const Case cases[] = {
        {"wait and do", [&] { return CoroutineTemplate::WaitAndDoCoroutine(host, 2.0f, log.Action("a")); },
         0},
        {"after next frame",
         [&] { return CoroutineTemplate::DoAfterNextFrameCoroutine(host, log.Action("a")); }, 0},
        {"repeat times",
         [&] { return CoroutineTemplate::RepeatCoroutine(host, 3, 2.0f, log.Indices("a"), log.Action("a")); },
         0},
        {"repeat forever", [&] { return CoroutineTemplate::RepeatCoroutine(host, 2.0f, log.Indices("a")); },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.calls.clear();
        std::vector<CoroutineItem> kept{c.start()};
        CoroutineItem copy = kept[0];
        copy.Stop();
        w.Simulate(1.0);
        kept[0].Stop();  // stopping twice is harmless
        w.Simulate(5.0);
        EXPECT_EQ(log.calls.size(), c.callsBeforeStop);
    }
}

TEST(TimedActions, TheEndOfTheHostEndsThem) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject*)> end;
    };
    const Case cases[] = {
        {"destroyed", [](engine::GameObject* g) { engine::Destroy(g); }},
        // Activating the host again does not bring its routines back.
        {"deactivated", [](engine::GameObject* g) { g->SetActive(false); }},
        {"deactivated and activated again",
         [](engine::GameObject* g) {
             g->SetActive(false);
             g->SetActive(true);
         }},
        {"its parent deactivated",
         [](engine::GameObject* g) { g->GetTransform()->Parent()->GetGameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallLog log;
        TestWorld w;
        auto* parent = w.Create("Parent");
        auto* host = w.Create("Host", parent->GetTransform())->AddComponent<Host>();
        w.Step();
        CoroutineItem wait = CoroutineTemplate::WaitAndDoCoroutine(host, 2.0f, log.Action("a"));
        CoroutineTemplate::RepeatCoroutine(host, 0.5f, log.Indices("r"));
        w.Simulate(1.0);
        const size_t repeats = log.Of("r").size();
        c.end(host->GetGameObject());
        w.Simulate(3.0);
        wait.Stop();  // the item outlives its host safely
        EXPECT_TRUE(log.Of("a").empty());
        EXPECT_EQ(log.Of("r").size(), repeats);
    }
}
