// Additive asynchronous scene loading and unloading: when in the frame they complete, the
// loaded list, the active scene, survivors, and requests that cannot be met.
#include <algorithm>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/routine/Routine.h"

namespace {

using engine::AsyncOperation;
using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::Scene;

// A world with the run-time scene "Test" (active, holding the recorder "T") and a build list
// of "Main" (empty) and two levels. A level holds a root with a child and a separate
// "keeper" root, each with a recorder labelled "<level>.<object>".
struct Game {
    // Declared before the world because the recorders and phases keep references to it. Members
    // are destroyed in reverse order, so the trace is still there for whatever hooks run while the
    // world goes down.
    Trace trace;
    PhaseRecorder phases{trace};
    TestWorld w{0.02f};  // one physics step in every frame after the first
    engine::SceneManager& scenes = w.World().Scenes();
    Recorder* t = nullptr;

    Game() {
        w.World().AddSystem(&phases);
        // The order of these calls sets the build indices: "Main" is 0, "Level 1" is 1 and "Level
        // 2" is 2. An entry that a test adds later gets 3.
        scenes.AddToBuildList("Main", [](Scene&) {});
        scenes.AddToBuildList("Level 1", [this](Scene&) { BuildLevel("L1"); });
        scenes.AddToBuildList("Level 2", [this](Scene&) { BuildLevel("L2"); });
        t = w.Create("T")->AddComponent<Recorder>(trace, "T");
        w.Step();  // T has started
        // Drops the hooks of T's own start, so that each test begins with an empty trace and its
        // first step is frame 1.
        trace.clear();
    }
    // The destructor body runs before any member is destroyed, so the world is still alive here
    // and lets go of phases before either of them goes.
    ~Game() { w.World().RemoveSystem(&phases); }

    // The order of creation here, root, child, keeper, is the order of the hooks in
    // kLevel1Creation. Change one and the other must follow.
    void BuildLevel(const std::string& level) {
        GameObject* root = GameObject::Create(level + ".root");
        root->AddComponent<Recorder>(trace, level + ".root");
        GameObject::Create(level + ".child", root->GetTransform())
            ->AddComponent<Recorder>(trace, level + ".child");
        GameObject::Create(level + ".keeper")->AddComponent<Recorder>(trace, level + ".keeper");
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        // The run-time scene has an empty path, so it shows up as "" in these lists.
        for (int i = 0; i < scenes.SceneCount(); ++i) paths.push_back(scenes.GetSceneAt(i)->Path());
        return paths;
    }
};

// The lines of the trace that start with `prefix`, in order.
Trace Only(const Trace& trace, const std::string& prefix) {
    Trace out;
    for (const std::string& line : trace) {
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a "starts with" test.
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

long IndexOf(const Trace& trace, const std::string& line) {
    // A missing line gives the size of the trace, which is why callers compare the result with the
    // size before they index with it.
    return std::find(trace.begin(), trace.end(), line) - trace.begin();
}

const Trace kLevel1Creation{"L1.root.Awake",     "L1.root.OnEnable", "L1.child.Awake",
                            "L1.child.OnEnable", "L1.keeper.Awake",  "L1.keeper.OnEnable"};

TEST(SceneLoading, ALoadCompletesInTheRoutinePhaseOfALaterFrameNeverInsideTheCall) {
    enum class Ask { ByIndex, ByPath, FromAnUpdate };
    struct Case {
        const char* name;
        Ask ask;
        int completesInFrame;  // the frame after the one it was asked in
    };
    const Case cases[] = {
        {"by build index, between frames 0 and 1", Ask::ByIndex, 1},
        {"by path, between frames 0 and 1", Ask::ByPath, 1},
        {"by build index, from an Update of frame 1", Ask::FromAnUpdate, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        AsyncOperation op;
        // Both start values are the opposite of what is expected below, so the checks fail if ask
        // never runs.
        bool doneInCall = true;
        int countInCall = -1;
        const auto ask = [&] {
            op = c.ask == Ask::ByPath ? g.scenes.LoadSceneAsync("Level 1") : g.scenes.LoadSceneAsync(1);
            doneInCall = op.IsDone();
            countInCall = g.scenes.SceneCount();
        };
        if (c.ask == Ask::FromAnUpdate) {
            g.t->on["Update"] = [&] {
                // The hook runs in every Update, so the frame check keeps it to a single request.
                if (engine::Time::FrameCount() == 1) ask();
            };
        } else {
            ask();
            EXPECT_TRUE(g.trace.empty()) << "no hook runs inside the call";
        }
        // Three frames are enough for the latest case: asked in frame 1, built in frame 2, started
        // in frame 3.
        StepMarked(g.w, g.trace, 3);

        // Checked only after the steps, because in the last case the request is made inside frame
        // 1.
        EXPECT_FALSE(doneInCall);
        EXPECT_EQ(countInCall, 1);
        ASSERT_TRUE(op.IsDone());
        EXPECT_FALSE(op.Failed());
        // The level's creation hooks run together, after this frame's updates and before
        // animation; its start hooks come in the next frame.
        const Trace frame = From(g.trace, "frame " + std::to_string(c.completesInFrame));
        const long first = IndexOf(frame, "L1.root.Awake");
        ASSERT_LT(first, static_cast<long>(frame.size()));
        // T is the only other recorder, so its Update is the last line of the update phase and the
        // level must wake right after it.
        EXPECT_EQ(frame[first - 1], "T.Update");
        EXPECT_EQ(Trace(frame.begin() + first, frame.begin() + first + 6), kLevel1Creation);
        EXPECT_EQ(frame[first + 6], "Animate");
        // Finds the first Awake in the whole trace, not just in the cut part. It must sit in the
        // expected frame, which rules out a load that already ran in an earlier one.
        EXPECT_EQ(IndexOf(g.trace, "L1.root.Awake"),
                  IndexOf(g.trace, "frame " + std::to_string(c.completesInFrame)) + first);
        const Trace next = From(frame, "frame " + std::to_string(c.completesInFrame + 1));
        EXPECT_EQ(Only(next, "L1").front(), "L1.root.Start");
        ASSERT_EQ(g.scenes.SceneCount(), 2);
        EXPECT_EQ(g.scenes.GetSceneAt(1)->Path(), "Level 1");
        EXPECT_TRUE(g.scenes.GetSceneAt(1)->IsLoaded());
    }
}

TEST(SceneLoading, TheBuildersObjectsAllExistAndAreSetUpWhenTheFirstAwakeRuns) {
    Game g;
    bool sawChild = false;
    int value = 0;
    int valueSeen = -1;
    g.scenes.AddToBuildList("Level 3", [&](Scene&) {
        auto* root = GameObject::Create("root")->AddComponent<Recorder>(g.trace, "root");
        // This hook is attached after AddComponent has returned. It can run only if Awake is held
        // back until the builder is done; otherwise sawChild stays false and valueSeen stays -1.
        root->on["Awake"] = [&, root] {
            sawChild = root->GetTransform()->Find("child") != nullptr;
            valueSeen = value;
        };
        GameObject::Create("child", root->GetTransform());
        value = 42;  // set after AddComponent, as content code does
    });
    g.scenes.LoadSceneAsync(3);
    g.w.Step();
    EXPECT_TRUE(sawChild);
    EXPECT_EQ(valueSeen, 42);
}

TEST(SceneLoading, TheLoadedListKeepsLoadOrderAndTheActiveSceneGetsNewObjects) {
    Game g;
    Scene* test = g.scenes.ActiveScene();
    g.scenes.LoadSceneAsync(2);
    g.scenes.LoadSceneAsync("Level 1");
    g.scenes.LoadSceneAsync(2);  // a scene may be loaded twice
    g.w.Step();
    // All three requests completed in one step and stand in the order they were asked, after the
    // run-time scene.
    EXPECT_EQ(g.Paths(), (std::vector<std::string>{"", "Level 2", "Level 1", "Level 2"}));
    EXPECT_EQ(g.scenes.GetSceneAt(4), nullptr);
    EXPECT_EQ(g.scenes.GetSceneAt(-1), nullptr);
    EXPECT_EQ(g.scenes.SceneCountInBuildSettings(), 3);
    // Two loaded scenes have build index 2, at positions 1 and 3, and the lookup gives the one
    // loaded first.
    EXPECT_EQ(g.scenes.GetSceneByBuildIndex(2), g.scenes.GetSceneAt(1));

    // Loading additively leaves the active scene alone.
    EXPECT_EQ(g.scenes.ActiveScene(), test);
    EXPECT_EQ(g.w.Create("before")->GetScene(), test);
    Scene* level1 = g.scenes.GetSceneAt(2);
    EXPECT_TRUE(g.scenes.SetActiveScene(level1));
    EXPECT_EQ(g.w.Create("after")->GetScene(), level1);
    // The template store, the survivors' scene and null cannot become active, and a refused call
    // leaves the active scene as it was.
    for (Scene* refused :
         {g.scenes.TemplateStore(), g.scenes.PersistentScene(), static_cast<Scene*>(nullptr)}) {
        EXPECT_FALSE(g.scenes.SetActiveScene(refused));
        EXPECT_EQ(g.scenes.ActiveScene(), level1);
    }

    // Unloading the active scene hands the role to the first loaded scene.
    g.scenes.UnloadSceneAsync(level1);
    g.w.Step();
    EXPECT_EQ(g.Paths(), (std::vector<std::string>{"", "Level 2", "Level 2"}));
    EXPECT_EQ(g.scenes.ActiveScene(), test);
}

TEST(SceneLoading, AnUnloadRemovesTheScenesObjectsOnALaterFrameButNotTheSurvivors) {
    for (bool byIndex : {false, true}) {
        SCOPED_TRACE(byIndex ? "by build index" : "by scene");
        Game g;
        g.scenes.LoadSceneAsync(1);
        // The first step builds the level and the second starts it, so no Start lines get into the
        // trace compared below.
        g.w.Step(2);  // loaded and started
        Scene* level = g.scenes.GetSceneAt(1);
        // The Refs turn false once their objects are destroyed, which the test checks after the
        // unload. The keeper survives, so a plain pointer to it stays valid.
        const Ref<GameObject> root = GameObject::Find("L1.root");
        const Ref<GameObject> child = GameObject::Find("L1.child");
        GameObject* keeper = GameObject::Find("L1.keeper");
        engine::DontDestroyOnLoad(keeper);
        g.trace.clear();

        AsyncOperation op = byIndex ? g.scenes.UnloadSceneAsync(1) : g.scenes.UnloadSceneAsync(level);
        EXPECT_FALSE(op.IsDone());
        EXPECT_TRUE(g.trace.empty());
        EXPECT_TRUE(root && child);
        EXPECT_EQ(g.scenes.SceneCount(), 2);

        StepMarked(g.w, g.trace);
        ASSERT_TRUE(op.IsDone());
        EXPECT_FALSE(op.Failed());
        // The unload falls between the updates and the late updates. Both objects are disabled
        // before either is destroyed, and the keeper gets no OnDisable: its move to the persistent
        // scene goes unnoticed by its hooks.
        EXPECT_EQ(Only(g.trace, "L1"), (Trace{"L1.root.Update", "L1.child.Update", "L1.keeper.Update",
                                              "L1.root.OnDisable", "L1.child.OnDisable", "L1.root.OnDestroy",
                                              "L1.child.OnDestroy", "L1.keeper.LateUpdate"}));
        EXPECT_FALSE(root || child);
        EXPECT_EQ(g.Paths(), (std::vector<std::string>{""}));
        EXPECT_EQ(keeper->GetScene(), g.scenes.PersistentScene());
        g.trace.clear();
        g.w.Step();
        EXPECT_EQ(Only(g.trace, "L1"), (Trace{"L1.keeper.Update", "L1.keeper.LateUpdate"}));
    }
}

TEST(SceneLoading, RequestsCompleteInTheOrderTheyWereMade) {
    Game g;
    // A load and the unload of the same scene, asked in one frame: built, then removed.
    AsyncOperation load = g.scenes.LoadSceneAsync(1);
    // Nothing with index 1 is loaded at this moment. The request can still be met because the load
    // ahead of it in the queue completes first.
    AsyncOperation unload = g.scenes.UnloadSceneAsync(1);
    AsyncOperation again = g.scenes.UnloadSceneAsync(1);  // the same scene, already going
    g.w.Step();
    EXPECT_TRUE(load.IsDone() && unload.IsDone() && again.IsDone());
    EXPECT_FALSE(load.Failed() || unload.Failed() || again.Failed());
    // There is no Start or Update, because the level was built and removed within the same step.
    EXPECT_EQ(Only(g.trace, "L1.root"),
              (Trace{"L1.root.Awake", "L1.root.OnEnable", "L1.root.OnDisable", "L1.root.OnDestroy"}));
    EXPECT_EQ(g.scenes.SceneCount(), 1);

    // Two copies of a level: two unloads by index take both.
    g.scenes.LoadSceneAsync(2);
    g.scenes.LoadSceneAsync(2);
    g.w.Step();
    ASSERT_EQ(g.scenes.SceneCount(), 3);
    // With two copies loaded, the second request must take the other copy rather than count as a
    // repeat of the first, so the count goes from 3 to 1.
    g.scenes.UnloadSceneAsync(2);
    g.scenes.UnloadSceneAsync(2);
    g.w.Step();
    EXPECT_EQ(g.scenes.SceneCount(), 1);
    EXPECT_EQ(g.scenes.PendingCount(), 0u);
}

// The arguments are pointers, copied into the coroutine's frame. What they point to must outlive
// the wait, and here the test's Game holds both.
Routine LoadAndWait(engine::SceneManager* scenes, Trace* trace) {
    AsyncOperation op = scenes->LoadSceneAsync("Level 2");
    co_await op;
    trace->push_back("routine: frame " + std::to_string(engine::Time::FrameCount()) + ", " +
                     std::to_string(scenes->SceneCount()) + " scenes, " +
                     (GameObject::Find("L2.root") ? "L2.root found" : "L2.root missing"));
}

TEST(SceneLoading, ARoutineAwaitingALoadGoesOnInTheFrameItCompletes) {
    Game g;
    g.t->StartCoroutine(LoadAndWait(&g.scenes, &g.trace));
    EXPECT_TRUE(g.trace.empty());
    StepMarked(g.w, g.trace);
    // The three lines must be neighbours: the routine goes on straight after the level's last
    // creation hook and before the animation phase, with the new scene already counted and its
    // objects findable.
    const Trace expected{"L2.keeper.OnEnable", "routine: frame 1, 2 scenes, L2.root found", "Animate"};
    const long at = IndexOf(g.trace, "L2.keeper.OnEnable");
    ASSERT_LT(at + 2, static_cast<long>(g.trace.size()));
    EXPECT_EQ(Trace(g.trace.begin() + at, g.trace.begin() + at + 3), expected);
}

TEST(SceneLoading, ARequestThatCannotBeMetFailsOnALaterFrameWithAWarning) {
    struct Case {
        const char* name;
        AsyncOperation (*ask)(engine::SceneManager&);
    };
    // The build list holds indices 0 to 2, so 3 is the first one past its end. Index 2 is a valid
    // entry, but unloading it fails because that level was never loaded.
    const Case cases[] = {
        {"load index -1", [](engine::SceneManager& s) { return s.LoadSceneAsync(-1); }},
        {"load index past the build list", [](engine::SceneManager& s) { return s.LoadSceneAsync(3); }},
        {"load an unknown path", [](engine::SceneManager& s) { return s.LoadSceneAsync("Level 99"); }},
        {"unload no scene", [](engine::SceneManager& s) { return s.UnloadSceneAsync(nullptr); }},
        {"unload an index not loaded", [](engine::SceneManager& s) { return s.UnloadSceneAsync(2); }},
        {"unload the survivors",
         [](engine::SceneManager& s) { return s.UnloadSceneAsync(s.PersistentScene()); }},
        {"unload the templates",
         [](engine::SceneManager& s) { return s.UnloadSceneAsync(s.TemplateStore()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        // Empties the log so that the counts below belong to this one request.
        engine::Debug::Clear();
        AsyncOperation op = c.ask(g.scenes);
        EXPECT_FALSE(op.IsDone());
        // The warning is written during the call itself, while the operation reports its failure
        // only after the next step.
        EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
        g.w.Step();
        EXPECT_TRUE(op.IsDone());
        EXPECT_TRUE(op.Failed());
        EXPECT_FALSE(op.Error().empty());
        EXPECT_EQ(g.scenes.SceneCount(), 1);
        EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error), 0u);
    }
}

TEST(SceneLoading, ASceneWhoseBuilderThrowsFailsToLoadAndLeavesNothingBehind) {
    Game g;
    g.scenes.AddToBuildList("Broken", [&](Scene&) {
        GameObject::Create("half")->AddComponent<Recorder>(g.trace, "half");
        // Thrown when one object already exists, so the failed load has something to clear away.
        throw std::runtime_error("level file: track[2].width must be a number");
    });
    AsyncOperation op = g.scenes.LoadSceneAsync("Broken");
    g.w.Step();
    EXPECT_TRUE(op.Failed());
    // Looks for a part of the message only, so the error may wrap the builder's text in words of
    // its own.
    EXPECT_NE(op.Error().find("track[2].width"), std::string::npos) << op.Error();
    // A builder that throws is logged as an error, whereas a request that cannot be met only gives
    // a warning.
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(g.scenes.SceneCount(), 1);
    EXPECT_EQ(GameObject::Find("half"), nullptr);
    // The object was dropped before its creation hooks were due, so not even an OnDestroy was
    // recorded.
    EXPECT_TRUE(Only(g.trace, "half").empty()) << "nothing of it woke";
}

}  // namespace
