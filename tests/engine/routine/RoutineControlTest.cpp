// Stopping and restarting routines, and what the host's lifecycle does to them.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "RoutineHost.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;

Routine Steps(Log* log) {
    Note(log, "one");
    co_await engine::WaitForSeconds{1.0f};
    Note(log, "two");
    co_await engine::WaitForNextFrame{};
    Note(log, "three");
}

TEST(RoutineControl, AStoppedRoutineIsNeverResumedAndStartedAgainGoesOnFromItsPoint) {
    TestWorld w;
    Log log;
    Host* host = w.Create("Host")->AddComponent<Host>();
    Routine routine = Steps(&log);
    const RoutineHandle first = host->StartCoroutine(routine);
    ASSERT_TRUE(first);
    EXPECT_TRUE(routine.Running());
    w.Step(10);
    host->StopCoroutine(first);
    EXPECT_FALSE(routine.Running());
    EXPECT_FALSE(routine.Done()) << "it keeps its point";
    EXPECT_FALSE(w.World().Routines().IsRunning(first));
    w.Simulate(2.0);
    EXPECT_EQ(log, (Log{"one@-1"}));

    const RoutineHandle second = host->StartCoroutine(routine);
    EXPECT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(log, (Log{"one@-1", "two@129"})) << "the pending wait counts as over: it goes on at once";
    w.Step();
    EXPECT_EQ(log, (Log{"one@-1", "two@129", "three@130"}));
    EXPECT_TRUE(routine.Done());

    EXPECT_FALSE(host->StartCoroutine(routine)) << "a finished routine does not start again";
    EXPECT_FALSE(host->StartCoroutine(Routine{})) << "nor does an empty one";
    EXPECT_EQ(log.size(), 3u);
}

TEST(RoutineControl, ARunningRoutineOrACopyOfItIsNotStartedTwice) {
    TestWorld w;
    Log log;
    Host* host = w.Create("Host")->AddComponent<Host>();
    Routine routine = Steps(&log);
    const Routine copy = routine;
    EXPECT_TRUE(copy == routine);
    ASSERT_TRUE(host->StartCoroutine(routine));
    EXPECT_TRUE(copy.Running()) << "copies share one coroutine";
    EXPECT_FALSE(host->StartCoroutine(copy));
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(log, (Log{"one@-1"}));
    EXPECT_EQ(w.World().Routines().RunningCount(), 1u);
}

TEST(RoutineControl, ARoutineCannotStartOnAnInactiveHost) {
    TestWorld w;
    Log log;
    engine::GameObject* go = w.Create("Host");
    Host* host = go->AddComponent<Host>();
    go->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(Steps(&log)));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
}

TEST(RoutineControl, AStaleHandleStopsNothing) {
    TestWorld w;
    Host* host = w.Create("Host")->AddComponent<Host>();
    int a = 0, b = 0;
    const RoutineHandle first = host->StartCoroutine(CountFrames(&a));
    host->StopCoroutine(first);
    const RoutineHandle second = host->StartCoroutine(CountFrames(&b));  // may take the same slot
    host->StopCoroutine(first);
    w.Step(2);
    EXPECT_TRUE(w.World().Routines().IsRunning(second));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

// Counts its frames like CountFrames, and stops `victim` on its second.
Routine CountsAndStopsAnother(int* count, RoutineHandle* victim, Host* host) {
    while (true) {
        co_await engine::WaitForNextFrame{};
        if (++*count == 2) host->StopCoroutine(*victim);
    }
}

TEST(RoutineControl, ARoutineStoppedEarlierInTheSamePhaseIsNotResumed) {
    TestWorld w;
    Host* host = w.Create("Host")->AddComponent<Host>();
    int a = 0, b = 0;
    RoutineHandle hb;
    host->StartCoroutine(CountsAndStopsAnother(&a, &hb, host));  // waits first, goes on first
    hb = host->StartCoroutine(CountFrames(&b));
    w.Step(4);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 1);
}

Routine ChildOfAwaitsAChild(Log* log, int frames) {
    Note(log, "child begins");
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame{};
    Note(log, "child ends");
}

Routine AwaitsAChild(Log* log, int childFrames) {
    co_await ChildOfAwaitsAChild(log, childFrames);
    Note(log, "parent goes on");
}

TEST(RoutineControl, StoppingAParentStopsTheChildItWaitsFor) {
    TestWorld w;
    Log log;
    Host* host = w.Create("Host")->AddComponent<Host>();
    Routine parent = AwaitsAChild(&log, 3);
    const RoutineHandle h = host->StartCoroutine(parent);
    EXPECT_EQ(w.World().Routines().RunningCount(), 2u);
    w.Step();
    host->StopCoroutine(h);
    EXPECT_EQ(w.World().Routines().RunningCount(), 0u);
    w.Step(5);
    EXPECT_EQ(log, (Log{"child begins@-1"}));

    // Started again, the parent waits for the child again, which goes on from its own point
    // (the wait it had begun counts as over).
    host->StartCoroutine(parent);
    EXPECT_EQ(w.World().Routines().RunningCount(), 2u);
    EXPECT_EQ(log, (Log{"child begins@-1"}));
    w.Step();
    EXPECT_EQ(log, (Log{"child begins@-1", "child ends@6", "parent goes on@6"}));
}

// Three deep: the outer routine waits for the middle one, which waits for the inner one.
// Stopped and started again, each waits again for the one below it: the middle one goes on
// only after the inner one has finished, and the outer one after the middle one.
Routine Inner(Log* log) {
    Note(log, "inner begins");
    for (int i = 0; i < 3; ++i) co_await engine::WaitForNextFrame{};
    Note(log, "inner ends");
}
Routine MiddleOfThree(Log* log) {
    co_await Inner(log);
    Note(log, "middle goes on");
}
Routine OuterOfThree(Log* log) {
    co_await MiddleOfThree(log);
    Note(log, "outer goes on");
}

TEST(RoutineControl, AStoppedRoutineThreeDeepStartedAgainWaitsAllTheWayDown) {
    TestWorld w;
    Log log;
    Host* host = w.Create("Host")->AddComponent<Host>();
    Routine outer = OuterOfThree(&log);
    const RoutineHandle h = host->StartCoroutine(outer);
    EXPECT_EQ(w.World().Routines().RunningCount(), 3u);
    w.Step();
    host->StopCoroutine(h);
    EXPECT_EQ(w.World().Routines().RunningCount(), 0u);
    w.Step(5);
    host->StartCoroutine(outer);
    EXPECT_EQ(w.World().Routines().RunningCount(), 3u);
    EXPECT_EQ(log, (Log{"inner begins@-1"})) << "nobody ran past a wait";
    w.Step(3);
    EXPECT_EQ(log, (Log{"inner begins@-1", "inner ends@6", "middle goes on@6", "outer goes on@6"}));
    EXPECT_EQ(w.World().Routines().RunningCount(), 0u);
}

TEST(RoutineControl, WhatTheHostsLifecycleDoesToItsRoutines) {
    // After frame 2 something happens to the host; then 3 more frames run.
    struct Case {
        const char* what;
        std::function<void(TestWorld&, Host*)> act;
        int framesCountedAfter;
    };
    const Case cases[] = {
        {"disabling the host", [](TestWorld&, Host* h) { h->SetEnabled(false); }, 3},
        {"deactivating its object", [](TestWorld&, Host* h) { h->GetGameObject()->SetActive(false); }, 0},
        {"deactivating a parent",
         [](TestWorld&, Host* h) { h->GetTransform()->Parent()->GetGameObject()->SetActive(false); }, 0},
        {"deactivating and reactivating",
         [](TestWorld&, Host* h) {
             h->GetGameObject()->SetActive(false);
             h->GetGameObject()->SetActive(true);
         },
         0},
        // Removal comes at the end of the next frame: the routine still runs in that frame.
        {"destroying its object", [](TestWorld&, Host* h) { engine::Destroy(h->GetGameObject()); }, 1},
        {"destroying a parent",
         [](TestWorld&, Host* h) { engine::Destroy(h->GetTransform()->Parent()->GetGameObject()); }, 1},
        {"destroying the host", [](TestWorld&, Host* h) { engine::Destroy(h); }, 1},
        {"destroying it at once", [](TestWorld& w, Host* h) { w.World().DestroyNow(h->GetGameObject()); }, 0},
        {"stopping all its routines", [](TestWorld&, Host* h) { h->StopAllCoroutines(); }, 0},
        {"destroying another object", [](TestWorld& w, Host*) { engine::Destroy(w.Create("Other")); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        engine::GameObject* parent = w.Create("Parent");
        Host* host = w.Create("Host", parent->GetTransform())->AddComponent<Host>();
        int ticks = 0;
        host->StartCoroutine(CountFrames(&ticks));
        w.Step(3);
        ASSERT_EQ(ticks, 3);
        c.act(w, host);
        w.Step(3);
        EXPECT_EQ(ticks, 3 + c.framesCountedAfter);
        EXPECT_EQ(w.World().Routines().RunningCount(), c.framesCountedAfter == 3 ? 1u : 0u);
    }
}

// A routine, or a nested one, that does something to its own host in the middle of a step
// and then carries on with that step: it must not crash, and must not be resumed again.
enum class Act { StopAll, StopOwnHandle, Deactivate, DestroyNow };
enum class Where { FirstStep, LaterStep, ChildFirstStep, ChildLaterStep };

struct ActSetup {
    Log* log;
    Host* host;
    Act act;
    RoutineHandle* own;  // the handle StartCoroutine returned
};

Routine ActsOnItsHost(ActSetup s, int framesFirst) {
    // Lives in the coroutine frame: a frame freed in the middle of the step would show here.
    std::string note = "after acting, still in the step";
    for (int i = 0; i < framesFirst; ++i) co_await engine::WaitForNextFrame{};
    switch (s.act) {
        case Act::StopAll:
            s.host->StopAllCoroutines();
            break;
        case Act::StopOwnHandle:
            s.host->StopCoroutine(*s.own);
            break;
        case Act::Deactivate:
            s.host->GetGameObject()->SetActive(false);
            break;
        case Act::DestroyNow:
            engine::World::Current().DestroyNow(s.host->GetGameObject());
            break;
    }
    // The host may be gone now: touch only what the routine owns.
    Note(s.log, note);
    co_await engine::WaitForNextFrame{};
    Note(s.log, "resumed again");
}

Routine ParentOf(ActSetup s, int childFramesFirst) {
    co_await engine::WaitForNextFrame{};  // so the handle is known before the child acts
    co_await ActsOnItsHost(s, childFramesFirst);
    Note(s.log, "parent goes on");
}

TEST(RoutineControl, ARoutineThatStopsItsOwnHostMidStepFinishesTheStepAndStops) {
    const char* actNames[] = {"StopAllCoroutines", "StopCoroutine(own handle)", "SetActive(false)",
                              "DestroyNow"};
    const char* whereNames[] = {"first step", "later step", "child's first step", "child's later step"};
    for (Act act : {Act::StopAll, Act::StopOwnHandle, Act::Deactivate, Act::DestroyNow}) {
        for (Where where :
             {Where::FirstStep, Where::LaterStep, Where::ChildFirstStep, Where::ChildLaterStep}) {
            if (act == Act::StopOwnHandle && where == Where::FirstStep) continue;  // no handle yet
            SCOPED_TRACE(::testing::Message() << actNames[static_cast<int>(act)] << " in the "
                                              << whereNames[static_cast<int>(where)]);
            TestWorld w;
            Log log;
            Host* host = w.Create("Host")->AddComponent<Host>();
            RoutineHandle own;
            const ActSetup s{&log, host, act, &own};
            switch (where) {
                case Where::FirstStep:
                    own = host->StartCoroutine(ActsOnItsHost(s, 0));
                    break;
                case Where::LaterStep:
                    own = host->StartCoroutine(ActsOnItsHost(s, 1));
                    break;
                case Where::ChildFirstStep:
                    own = host->StartCoroutine(ParentOf(s, 0));
                    break;
                case Where::ChildLaterStep:
                    own = host->StartCoroutine(ParentOf(s, 1));
                    break;
            }
            w.Step(4);
            const int frame = where == Where::FirstStep ? -1 : where == Where::ChildLaterStep ? 1 : 0;
            EXPECT_EQ(log, (Log{"after acting, still in the step@" + std::to_string(frame)}));
            EXPECT_EQ(w.World().Routines().RunningCount(), 0u);
        }
    }
}

}  // namespace
