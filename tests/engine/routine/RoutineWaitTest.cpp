// What a routine waits for, and in which frame and phase it goes on.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "RoutineHost.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/routine/Routine.h"

namespace {

using engine::Routine;

// Suspends exactly once, so it leaves two lines in the log: "start" from inside the StartCoroutine
// call and "resume" from the phase that takes waiting routines on. The first test compares the
// frame stamps of the two.
Routine WaitOneFrame(Log* log) {
    Note(log, "start");
    co_await engine::WaitForNextFrame{};
    Note(log, "resume");
}

// Waits for frame `frame`, in the frame phase or at its end, then starts WaitOneFrame.
Routine StartLater(Log* log, Host* host, int frame, bool atEndOfFrame) {
    while (engine::Time::FrameCount() < frame) co_await engine::WaitForNextFrame{};
    // Comes after the loop, so the end it waits for is that of frame `frame` itself: with 2, the
    // loop lets go in the routine phase of frame 2 and the start falls at the end of that same
    // frame.
    if (atEndOfFrame) co_await engine::WaitForEndOfFrame{};
    // Starts a routine from inside a running one, while that phase is still being worked through.
    // "start" is noted before the call returns, and the new wait must not be served in the same
    // pass.
    host->StartCoroutine(WaitOneFrame(log));
}

TEST(RoutineWaits, NextFrameNeverGoesOnInTheFrameItWasAskedIn) {
    enum class From { Creation, Start, Update, LateUpdate, RoutinePhase, EndOfFrame };
    struct Case {
        const char* what;
        From from;
        int startFrame;
    };
    // The frame count is -1 before the first step, so the first row expects "start@-1" and
    // "resume@0". Start hooks run in frame 0, hence the 0 in the second row.
    const Case cases[] = {
        {"before the first frame", From::Creation, -1},
        {"a Start", From::Start, 0},
        {"an Update", From::Update, 2},
        {"a LateUpdate", From::LateUpdate, 2},
        {"a routine of the frame phase", From::RoutinePhase, 2},
        {"a routine at the end of the frame", From::EndOfFrame, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        Log log;
        Host* host = w.Create("Host")->AddComponent<Host>();
        auto inFrame = [&, c] {
            // Update and LateUpdate call the hook again in the following frames; without the frame
            // check each call would start another routine and add lines to the log.
            if (engine::Time::FrameCount() == c.startFrame) host->StartCoroutine(WaitOneFrame(&log));
        };
        switch (c.from) {
            case From::Creation:
                host->StartCoroutine(WaitOneFrame(&log));
                break;
            case From::Start:
                host->onStart = inFrame;
                break;
            case From::Update:
                host->onUpdate = inFrame;
                break;
            case From::LateUpdate:
                host->onLateUpdate = inFrame;
                break;
            case From::RoutinePhase:
                host->StartCoroutine(StartLater(&log, host, c.startFrame, false));
                break;
            case From::EndOfFrame:
                host->StartCoroutine(StartLater(&log, host, c.startFrame, true));
                break;
        }
        // Runs frames 0 to startFrame + 2, one more than the resume needs: with 2, frames 0 to 4
        // and the resume in 3; with -1, frames 0 and 1 and the resume in 0.
        w.Step(c.startFrame + 3);
        EXPECT_EQ(log, (Log{"start@" + std::to_string(c.startFrame),
                            "resume@" + std::to_string(c.startFrame + 1)}));
    }
}

Routine WaitSeconds(Log* log, float seconds) {
    Note(log, "start");
    co_await engine::WaitForSeconds{seconds};
    Note(log, "resume");
}

TEST(RoutineWaits, SecondsGoOnInTheFirstFrameAtWhichThatMuchGameTimeHasPassed) {
    struct Case {
        float frameTime;
        int startFrame;  // started in this frame's Update
        float seconds;
        int resumeFrame;
    };
    // The resume frame is the first whose time since the start reaches `seconds`. With frames of
    // 0.02 s, a wait of 0.05 s from frame 5 has seen 0.04 s by frame 7 and 0.06 s by frame 8, so
    // it goes on in 8.
    const Case cases[] = {
        {1.0f / 60, 0, 2.0f, 120},                           //
        {1.0f / 60, 30, 1.0f, 90}, {1.0f / 60, 0, 0.0f, 1},  // no time still waits for the next frame
        {1.0f / 60, 0, 0.01f, 1},                            // less than a frame
        {0.1f, 0, 0.3f, 3},    // float sums of frame times fall a hair short of 0.3
        {0.02f, 5, 0.05f, 8},  // between frames 7 and 8: the later one
        {1.0f, 0, 1.0f, 3},    // long frames count as the maximum frame time (1/3 s)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frames of " << c.frameTime << " s, " << c.seconds
                                          << " s from frame " << c.startFrame);
        TestWorld w(c.frameTime);
        Log log;
        Host* host = w.Create("Host")->AddComponent<Host>();
        // Negative means "not set yet", which the check on resumeTime in the loop relies on.
        double startTime = -1, resumeTime = -1;
        host->onUpdate = [&] {
            if (engine::Time::FrameCount() != c.startFrame) return;
            startTime = engine::Time::Seconds();
            host->StartCoroutine(WaitSeconds(&log, c.seconds));
        };
        // Stops at the step that adds the second line, so the time read there belongs to the
        // resume frame. The bound of 1000 frames ends the loop if a routine never goes on; the
        // longest row needs 121 steps.
        while (log.size() < 2 && w.Frame() < 1000) {
            w.Step();
            if (log.size() == 2 && resumeTime < 0) resumeTime = w.Now();
        }
        EXPECT_EQ(log,
                  (Log{"start@" + std::to_string(c.startFrame), "resume@" + std::to_string(c.resumeFrame)}));
        // The slack is for the 0.3 s row: three times 0.1f is about 0.3000000045, while 0.3f is
        // about 0.3000000119. A strict comparison would reject frame 3 there.
        EXPECT_GE(resumeTime - startTime, c.seconds - 1e-6);
    }
}

// `name` is taken by value because the body runs on after the StartCoroutine statement has ended,
// when a temporary made from "x" is gone. The second wait is asked for during the end-of-frame
// phase and has to last until the end of the next frame.
Routine AtEndOfFrame(Log* log, std::string name) {
    co_await engine::WaitForEndOfFrame{};
    Note(log, name);
    co_await engine::WaitForEndOfFrame{};
    Note(log, name + " again");
}

TEST(RoutineWaits, EndOfFrameGoesOnAfterLateUpdateInTheOrderOfWaiting) {
    TestWorld w;
    Log log;
    Host* first = w.Create("First")->AddComponent<Host>();
    Host* second = w.Create("Second")->AddComponent<Host>();
    first->onUpdate = [&] {
        if (engine::Time::FrameCount() != 0) return;
        second->StartCoroutine(AtEndOfFrame(&log, "x"));  // not in host order: in the order of waiting
        first->StartCoroutine(AtEndOfFrame(&log, "y"));
    };
    first->onLateUpdate = [&] { Note(&log, "late"); };
    second->onLateUpdate = [&] {
        // "z" begins to wait in LateUpdate, after "x" and "y" did so in Update, yet still in time
        // for the end of frame 0, where it comes third.
        if (engine::Time::FrameCount() == 0) second->StartCoroutine(AtEndOfFrame(&log, "z"));
    };
    // The third frame adds only "late@2", which shows that the routines were finished after their
    // second wait.
    w.Step(3);
    EXPECT_EQ(
        log, (Log{"late@0", "x@0", "y@0", "z@0", "late@1", "x again@1", "y again@1", "z again@1", "late@2"}));
}

// With `frames` 0 the loop never suspends, so the child begins and ends within the parent's
// co_await. With 2, begun in frame 0, it ends in frame 2.
Routine Child(Log* log, std::string name, int frames) {
    Note(log, name + " begins");
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame{};
    Note(log, name + " ends");
}

Routine ChildAtEndOfFrame(Log* log) {
    Note(log, "inner begins");
    co_await engine::WaitForEndOfFrame{};
    Note(log, "inner ends");
}

// Puts a second level between the end-of-frame wait and Parent, so the finish has to pass up
// through two awaits within one phase.
Routine Middle(Log* log) {
    co_await ChildAtEndOfFrame(log);
    Note(log, "middle goes on");
}

Routine Parent(Log* log) {
    Note(log, "parent begins");
    co_await Child(log, "quick", 0);
    Note(log, "parent after quick");
    co_await Child(log, "child", 2);
    Note(log, "parent goes on");
    co_await Middle(log);
    Note(log, "parent done");
}

TEST(RoutineWaits, AParentGoesOnInTheSameFrameAndPhaseItsChildFinishes) {
    TestWorld w;
    Log log;
    Host* host = w.Create("Host")->AddComponent<Host>();
    host->onUpdate = [&] {
        if (engine::Time::FrameCount() != 0) return;
        host->StartCoroutine(Parent(&log));
        // Its place in the log marks how far Parent ran before the call came back: through all of
        // "quick" and up to the first wait of "child".
        Note(&log, "StartCoroutine returned");
    };
    w.Step(4);
    EXPECT_EQ(log, (Log{"parent begins@0", "quick begins@0", "quick ends@0", "parent after quick@0",
                        "child begins@0", "StartCoroutine returned@0", "child ends@2", "parent goes on@2",
                        "inner begins@2", "inner ends@2", "middle goes on@2", "parent done@2"}));
    // Finished routines, nested ones included, must not stay counted as running.
    EXPECT_EQ(w.World().Routines().RunningCount(), 0u);
}

// `op` is passed by value, yet the test completes its own `op`. The copies have to share one
// state, or the routine would never hear of it.
Routine AwaitOperation(Log* log, engine::AsyncOperation op) {
    Note(log, "waits");
    co_await op;
    Note(log, "done");
}

TEST(RoutineWaits, AnAsyncOperationIsAwaitedUntilItCompletes) {
    struct Case {
        const char* what;
        int completeAt;  // -1: done before the routine starts; else in this frame's Update
        Log log;
    };
    // Start runs before Update, so in the last row the routine is already waiting when frame 0's
    // Update completes the operation; it still goes on in frame 1, not in the routine phase of
    // frame 0.
    const Case cases[] = {
        {"already done", -1, {"waits@0", "done@0"}},
        {"completed in an Update", 3, {"waits@0", "done@3"}},  // the routine phase follows Update
        {"completed in the same frame it was awaited", 0, {"waits@0", "done@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        Log log;
        engine::AsyncOperation op;
        if (c.completeAt < 0) op.Complete();
        Host* host = w.Create("Host")->AddComponent<Host>();
        host->onStart = [&] { host->StartCoroutine(AwaitOperation(&log, op)); };
        host->onUpdate = [&] {
            // This also runs in the rows where the operation is already done. The final check for
            // 1.0 therefore needs SetProgress to leave a completed operation alone.
            if (engine::Time::FrameCount() == 1) op.SetProgress(0.5f);
            if (engine::Time::FrameCount() == c.completeAt) op.Complete();
        };
        w.Step(2);
        // After frames 0 and 1 only the row that completes in frame 3 is still open, so the
        // half-way value is checked there alone.
        if (!op.IsDone()) {
            EXPECT_FLOAT_EQ(op.Progress(), 0.5f);
        }
        w.Step(4);
        EXPECT_EQ(log, c.log);
        EXPECT_FLOAT_EQ(op.Progress(), 1.0f);
    }
}

// With `frames` 0 it throws inside the StartCoroutine call, before any frame has run, hence
// "throws@-1". With 1 it is resumed in frame 0 and throws there.
Routine Throws(Log* log, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame{};
    Note(log, "throws");
    throw std::runtime_error("the track piece is missing");
}

Routine AwaitsAThrowingChild(Log* log) {
    co_await Throws(log, 1);
    Note(log, "parent goes on");
}

TEST(RoutineWaits, AnExceptionEndsTheRoutineIsLoggedAndGoesNoFurther) {
    struct Case {
        const char* what;
        int frames;  // steps before the throw
        bool nested;
    };
    const Case cases[] = {
        {"in the first step", 0, false},
        {"in a later step", 1, false},
        {"in a nested routine", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        Log log;
        Host* host = w.Create("Host")->AddComponent<Host>();
        int ticks = 0;
        // A neighbour on the same host, started before the failing routine. It is resumed in
        // frames 0, 1 and 2, which makes the 3 ticks expected below.
        host->StartCoroutine(CountFrames(&ticks));
        // AwaitsAThrowingChild passes its own 1 to Throws and does not read c.frames, so the
        // nested row must also say 1 for the expected stamp to fit.
        Routine routine = c.nested ? AwaitsAThrowingChild(&log) : Throws(&log, c.frames);
        EXPECT_NO_THROW(host->StartCoroutine(routine));
        EXPECT_NO_THROW(w.Step(3));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), c.frames == 0 ? "throws@-1" : "throws@0");
        // One error per case, also when the exception comes from a nested routine: it is reported
        // once, not once per level. The count has to start from zero with each TestWorld.
        EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error), 1u);
        ASSERT_FALSE(engine::Debug::Entries().empty());
        EXPECT_NE(engine::Debug::Entries().back().text.find("the track piece is missing"), std::string::npos);
        EXPECT_EQ(ticks, 3) << "other routines of the host go on";
        if (!c.nested) {
            EXPECT_TRUE(routine.Done());
        }
    }
}

}  // namespace
