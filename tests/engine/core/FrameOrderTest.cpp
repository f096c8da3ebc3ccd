// The order of hooks, routines, engine systems and removal within frames.
#include <string>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace {

using engine::Routine;

// Pins down the order of work within a frame by letting every participant append its name to one
// Trace and comparing the whole list. Recorder components note their hooks, a PhaseRecorder added
// as a system notes the engine's phases, and the routines here note each time they resume. The
// tests step the world with frame markers in the trace and compare from the "frame 0" marker on,
// after checking the creation hooks separately.
Routine NextFrameThenEndOfFrame(Trace* trace) {
    co_await engine::WaitForNextFrame{};
    trace->push_back("routine.NextFrame");
    co_await engine::WaitForEndOfFrame{};
    trace->push_back("routine.EndOfFrame");
}

// The coroutine keeps copies of its parameters, here a pointer, so the Trace must outlive the
// routine.
Routine AfterSeconds(Trace* trace, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    trace->push_back("routine.Seconds");
}

Routine AtEndOfFrame(Trace* trace) {
    co_await engine::WaitForEndOfFrame{};
    trace->push_back("routine.EndOfFrame");
}

TEST(FrameOrder, HooksRoutinesSystemsAndRemovalRunInTheFramesOrder) {
    // Declared before the world and so destroyed after it, as hooks and routines in the world
    // refer to it.
    Trace trace;
    PhaseRecorder phases(trace);
    TestWorld w(0.02f);  // one physics step per frame from frame 1 on
    w.World().AddSystem(&phases);

    Recorder* a = w.Create("A")->AddComponent<Recorder>(trace, "A");
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable"})) << "Awake and OnEnable run at creation";
    Recorder* b = w.Create("B")->AddComponent<Recorder>(trace, "B");
    // Started in frame 0, the first routine resumes at the end of that same frame. The second
    // resumes in frame 1 and again at its end. The third waits 0.02 s, exactly one frame, so it
    // also resumes in frame 1, after the second.
    a->on["Start"] = [&] {
        a->StartCoroutine(AtEndOfFrame(&trace));
        a->StartCoroutine(NextFrameThenEndOfFrame(&trace));
        a->StartCoroutine(AfterSeconds(&trace, 0.02f));
    };
    // Destroyed in its Update of frame 1, B still gets that frame's LateUpdate. Its OnDisable and
    // OnDestroy come after the end-of-frame routines, and frame 2 no longer lists it.
    b->on["Update"] = [&] {
        if (engine::Time::FrameCount() == 1) engine::Destroy(b->GetGameObject());
    };

    StepMarked(w, trace, 3);
    const Trace expected{"frame 0",  //
                         "Input",
                         "A.Start",
                         "B.Start",
                         "A.Update",
                         "B.Update",
                         "Animate",
                         "A.LateUpdate",
                         "B.LateUpdate",
                         "BoneOffsets",
                         "Draw",
                         "routine.EndOfFrame",
                         "frame 1",  //
                         "Physics",
                         "Input",
                         "A.Update",
                         "B.Update",
                         "routine.NextFrame",
                         "routine.Seconds",
                         "Animate",
                         "A.LateUpdate",
                         "B.LateUpdate",
                         "BoneOffsets",
                         "Draw",
                         "routine.EndOfFrame",
                         "B.OnDisable",
                         "B.OnDestroy",
                         "frame 2",  //
                         "Physics",
                         "Input",
                         "A.Update",
                         "Animate",
                         "A.LateUpdate",
                         "BoneOffsets",
                         "Draw"};
    EXPECT_EQ(From(trace, "frame 0"), expected);
    // The world was given the address of a local, so it is taken out again before either is
    // destroyed.
    w.World().RemoveSystem(&phases);
}

TEST(FrameOrder, ABuiltSceneRunsEveryCreationHookWhenItsBuildEnds) {
    Trace trace;
    TestWorld w;
    w.BuildScene([&] {
        Recorder* a = w.Create("A")->AddComponent<Recorder>(trace, "A");
        Recorder* b = w.Create("B")->AddComponent<Recorder>(trace, "B");
        // Set after both exist, as a scene's saved values are: A's Awake must already see B.
        a->on["Awake"] = [&trace, b] { trace.push_back("A sees " + b->GetGameObject()->Name()); };
        EXPECT_TRUE(trace.empty()) << "no creation hook runs while the scene is being built";
    });
    // Each behaviour gets Awake and then OnEnable before the next one wakes; the Awakes do not all
    // run first. The Recorder notes a hook before it runs the action set for it.
    EXPECT_EQ(trace, (Trace{"A.Awake", "A sees B", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    StepMarked(w, trace);
    EXPECT_EQ(From(trace, "frame 0"), (Trace{"frame 0", "A.Start", "B.Start", "A.Update", "B.Update",
                                             "A.LateUpdate", "B.LateUpdate"}));
}

TEST(FrameOrder, AnObjectMadeByAnAwakeOfTheBuildWakesAtOnce) {
    Trace trace;
    TestWorld w;
    w.BuildScene([&] {
        Recorder* a = w.Create("A")->AddComponent<Recorder>(trace, "A");
        // Runs when the build has ended, so N wakes inside A's Awake: before A's own OnEnable, and
        // ahead of B, which is still waiting for its turn.
        a->on["Awake"] = [&] { w.Create("N")->AddComponent<Recorder>(trace, "N"); };
        w.Create("B")->AddComponent<Recorder>(trace, "B");
    });
    EXPECT_EQ(trace, (Trace{"A.Awake", "N.Awake", "N.OnEnable", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

}  // namespace
