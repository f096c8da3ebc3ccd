// Activation, enabling and destruction of objects and behaviours, and Ref<T> handles.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Routine;

// Checks when behaviours wake, start, run and stop, when destroyed objects really go, and that a
// Ref empties once its target is gone. Tests step a TestWorld frame by frame and compare the hooks
// noted by Recorders with the exact expected order, or read counters such as the one this endless
// routine raises at each resume. Destroy only marks its target and removal comes at the end of a
// frame, so a test has to step the world before it looks for the result. Raw pointers to destroyed
// objects must not be used after that step; Refs may.
Routine CountFrames(int* frames) {
    while (true) {
        co_await engine::WaitForNextFrame{};
        ++*frames;
    }
}

// --- Activation and enabling -----------------------------------------------------------

TEST(Lifecycle, DeactivatingDisablesTheSubtreeAndStopsItsRoutinesForGood) {
    Trace trace;
    TestWorld w;
    GameObject* parent = w.Create("A");
    Recorder* a = parent->AddComponent<Recorder>(trace, "A");
    Recorder* c = w.Create("C", parent->GetTransform())->AddComponent<Recorder>(trace, "C");
    int ticks = 0;
    c->StartCoroutine(CountFrames(&ticks));
    w.Step(2);
    // Started before frame 0, the routine already resumes in that frame, so two steps give two
    // ticks.
    EXPECT_EQ(ticks, 2);

    trace.clear();
    parent->SetActive(false);
    EXPECT_EQ(trace, (Trace{"A.OnDisable", "C.OnDisable"}));
    EXPECT_FALSE(c->GetGameObject()->ActiveInHierarchy());
    // Deactivating the parent leaves the child's own flag set, which is why activating the parent
    // alone brings the child back.
    EXPECT_TRUE(c->GetGameObject()->ActiveSelf());
    trace.clear();
    w.Step(2);
    EXPECT_TRUE(trace.empty()) << "no frame hooks while inactive";

    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"A.OnEnable", "C.OnEnable"}));
    trace.clear();
    w.Step();
    EXPECT_EQ(trace, (Trace{"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"})) << "no second Start";
    EXPECT_EQ(ticks, 2) << "routines stopped by deactivation stay stopped";
    // Two updates before the deactivation, none during it and one after.
    EXPECT_EQ(a->Updates(), 3);
}

TEST(Lifecycle, AwakeWaitsUntilTheObjectIsActiveInTheHierarchy) {
    Trace trace;
    TestWorld w;
    GameObject* parent = w.Create("P");
    // Three ways to be inactive before waking: P by its own flag, C through its parent, and B
    // switched off while its scene is still being built.
    parent->SetActive(false);
    parent->AddComponent<Recorder>(trace, "P");
    GameObject* child = w.Create("C", parent->GetTransform());
    child->AddComponent<Recorder>(trace, "C");
    GameObject* built = nullptr;
    w.BuildScene([&] {
        built = w.Create("B");
        built->AddComponent<Recorder>(trace, "B");
        built->SetActive(false);
    });
    // A whole frame passes to show that stepping does not wake them either.
    w.Step();
    EXPECT_TRUE(trace.empty());

    // Switched off itself before the parent comes on, so that activating P wakes P alone.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"P.Awake", "P.OnEnable"})) << "the child is still inactive itself";
    child->SetActive(true);
    built->SetActive(true);
    EXPECT_EQ(trace, (Trace{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "B.Awake", "B.OnEnable"}));
    trace.clear();
    w.Step();
    EXPECT_EQ(trace, (Trace{"P.Start", "C.Start", "B.Start", "P.Update", "C.Update", "B.Update",
                            "P.LateUpdate", "C.LateUpdate", "B.LateUpdate"}));
}

TEST(Lifecycle, DisablingStopsTheFrameHooksButNotTheRoutines) {
    Trace trace;
    TestWorld w;
    Recorder* a = w.Create("A")->AddComponent<Recorder>(trace, "A");
    int ticks = 0;
    a->StartCoroutine(CountFrames(&ticks));
    w.Step();
    trace.clear();

    a->SetEnabled(false);
    // Disabling twice changes nothing the second time, so OnDisable is noted once.
    a->SetEnabled(false);
    EXPECT_EQ(trace, (Trace{"A.OnDisable"}));
    EXPECT_FALSE(a->IsActiveAndEnabled());
    w.Step(3);
    EXPECT_EQ(trace, (Trace{"A.OnDisable"}));
    // One tick while enabled and three while disabled: the routine depends on the object being
    // active, not on the behaviour being enabled.
    EXPECT_EQ(ticks, 4);

    a->SetEnabled(true);
    w.Step();
    // No second A.Start: it ran in the first frame, and enabling again only brings OnEnable.
    EXPECT_EQ(trace, (Trace{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}));
}

TEST(Lifecycle, DisabledBehavioursLeaveTheFramePassesAndRejoinThemInCreationOrder) {
    Trace trace;
    TestWorld w;
    std::vector<Recorder*> r;
    for (const char* label : {"A", "B", "C", "D", "E"})
        r.push_back(w.Create(label)->AddComponent<Recorder>(trace, label));
    // Many disabled ones among them cost the passes nothing.
    std::vector<Recorder*> idle;
    // Created after A to E, so any idle one enabled later runs behind them.
    for (int i = 0; i < 500; ++i) idle.push_back(w.Create("idle")->AddComponent<Recorder>(trace, "idle"));
    w.Step();
    for (Recorder* x : idle) x->SetEnabled(false);
    r[1]->SetEnabled(false);
    r[3]->SetEnabled(false);
    w.Step();
    // Of 505 behaviours only A, C and E are enabled, and the list holds no others.
    EXPECT_EQ(w.World().UpdateListSize(), 3u);

    // Enabled by an Update: one further on in creation order runs in the same pass, one
    // already passed from the next frame on.
    r[0]->on["Update"] = [&] { r[3]->SetEnabled(true); };
    // B's place has been passed when E runs, so B misses this Update pass. It still joins the
    // LateUpdate pass of the same frame, and its first Update comes in frame 3.
    r[4]->on["Update"] = [&] { r[1]->SetEnabled(true); };
    trace.clear();
    StepMarked(w, trace, 2);
    r[0]->on.clear();
    r[4]->on.clear();
    EXPECT_EQ(trace, (Trace{"frame 2",      "A.Update",     "D.OnEnable",   "C.Update",     "D.Update",
                            "E.Update",     "B.OnEnable",   "A.LateUpdate", "B.LateUpdate", "C.LateUpdate",
                            "D.LateUpdate", "E.LateUpdate", "frame 3",      "A.Update",     "B.Update",
                            "C.Update",     "D.Update",     "E.Update",     "A.LateUpdate", "B.LateUpdate",
                            "C.LateUpdate", "D.LateUpdate", "E.LateUpdate"}));

    // Disabled and enabled again between two frames: listed once.
    r[2]->SetEnabled(false);
    // If enabling added a second entry beside the old one, C would be updated twice in the next
    // frame.
    r[2]->SetEnabled(true);
    idle[7]->SetEnabled(true);
    trace.clear();
    w.Step();
    EXPECT_EQ(trace, (Trace{"A.Update", "B.Update", "C.Update", "D.Update", "E.Update", "idle.Update",
                            "A.LateUpdate", "B.LateUpdate", "C.LateUpdate", "D.LateUpdate", "E.LateUpdate",
                            "idle.LateUpdate"}));
    // A to E and the one idle behaviour enabled again.
    EXPECT_EQ(w.World().UpdateListSize(), 6u);
}

TEST(Lifecycle, ABehaviourDisabledBeforeItWokeIsAwakeButStartsOnlyOnceEnabled) {
    Trace trace;
    TestWorld w;
    Recorder* a = nullptr;
    w.BuildScene([&] {
        a = w.Create("A")->AddComponent<Recorder>(trace, "A");
        // Awake depends only on the object being active, so it still runs when the build ends.
        // OnEnable and Start wait for the behaviour to be enabled, however many frames pass.
        a->SetEnabled(false);
    });
    w.Step(2);
    EXPECT_EQ(trace, (Trace{"A.Awake"}));
    a->SetEnabled(true);
    w.Step();
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST(Lifecycle, ABehaviourAddedDuringAFrameStartsInTheFrameThatFollowsUnlessAddedInAStart) {
    // Where the new behaviour N is added (in frame 0), and what frame 0 then looks like.
    struct Case {
        // Also the key of the Recorder action that adds N.
        const char* addedIn;
        Trace frame0;
    };
    const Case cases[] = {
        {"Start",
         {"A.Start", "N.Awake", "N.OnEnable", "N.Start", "A.Update", "N.Update", "A.LateUpdate",
          "N.LateUpdate"}},
        {"Update", {"A.Start", "A.Update", "N.Awake", "N.OnEnable", "A.LateUpdate"}},
        {"LateUpdate", {"A.Start", "A.Update", "A.LateUpdate", "N.Awake", "N.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addedIn);
        Trace trace;
        TestWorld w;
        Recorder* a = w.Create("A")->AddComponent<Recorder>(trace, "A");
        a->on[c.addedIn] = [&] {
            // Update and LateUpdate run again in frame 1, and without this check would add a
            // second N there.
            if (engine::Time::FrameCount() == 0) w.Create("N")->AddComponent<Recorder>(trace, "N");
        };
        StepMarked(w, trace, 2);
        Trace expected{"frame 0"};
        expected.insert(expected.end(), c.frame0.begin(), c.frame0.end());
        expected.push_back("frame 1");
        // N has already started in frame 0 if it was added in a Start. Otherwise its Start opens
        // frame 1, ahead of every Update.
        if (std::string(c.addedIn) != "Start") expected.push_back("N.Start");
        for (const char* hook : {"Update", "LateUpdate"}) {
            expected.push_back(std::string("A.") + hook);
            expected.push_back(std::string("N.") + hook);
        }
        EXPECT_EQ(From(trace, "frame 0"), expected);
    }
}

// --- Destruction -----------------------------------------------------------------------

// Frames pass over hooks a class leaves at their defaults; a subclass with its own still runs.
struct Quiet : engine::Behaviour {};
// Derives from Quiet so that passing over Quiet's hooks must not carry over to a subclass that has
// its own.
struct Busy : Quiet {
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

TEST(Lifecycle, HooksLeftAtTheirDefaultsAreSkippedWithoutSkippingAnyThatAreNot) {
    TestWorld w;
    w.Create("quiet")->AddComponent<Quiet>();
    Busy* early = w.Create("early")->AddComponent<Busy>();
    w.Step(3);  // Quiet's defaults have run: the class is passed over from now on
    GameObject* sleeper = w.Create("sleeper");
    Busy* late = sleeper->AddComponent<Busy>();
    // Deactivated before any frame reaches it, so `late` joins the passes only after both classes
    // have been through several frames.
    sleeper->SetActive(false);
    w.Create("another quiet")->AddComponent<Quiet>();
    w.Step(2);
    // Three frames and then two, with Quiet objects on both sides in creation order.
    EXPECT_EQ(early->updates, 5);
    EXPECT_EQ(early->lateUpdates, 5);
    EXPECT_EQ(late->updates, 0);
    sleeper->SetActive(true);
    w.Step(2);
    // Only the two frames since its object was activated count.
    EXPECT_EQ(late->updates, 2);
    EXPECT_EQ(late->lateUpdates, 2);
    EXPECT_EQ(early->updates, 7);
}

// An override that ends by calling the default it replaces; and a subclass that inherits it.
struct Polite : engine::Behaviour {
    int updates = 0, lateUpdates = 0;
    // Running the default must not mark this class as one without a hook. If it did, the count
    // would stop after the first frame.
    void Update() override {
        ++updates;
        Behaviour::Update();
    }
    void LateUpdate() override {
        ++lateUpdates;
        Behaviour::LateUpdate();
    }
};
struct PoliteHeir : Polite {};

TEST(Lifecycle, AnOverrideThatCallsTheDefaultIsStillCalledEveryFrame) {
    TestWorld w;
    Polite* polite = w.Create("polite")->AddComponent<Polite>();
    PoliteHeir* heir = w.Create("heir")->AddComponent<PoliteHeir>();
    w.Step(4);
    EXPECT_EQ(polite->updates, 4);
    EXPECT_EQ(polite->lateUpdates, 4);
    EXPECT_EQ(heir->updates, 4) << "a class inherits the hooks its base declares";
    EXPECT_EQ(heir->lateUpdates, 4);
}

// Counts its frames and notes its turn in the frame's order.
struct Counted : engine::Behaviour {
    // Shared by all Counted objects of a test. Update dereferences it, so it must be set before
    // the first frame.
    std::vector<int>* order = nullptr;
    int id = 0, starts = 0, updates = 0;
    void Start() override { ++starts; }
    void Update() override {
        ++updates;
        order->push_back(id);
    }
};

TEST(Destroy, ManyRemovalsAndAdditionsKeepTheUpdatesInCreationOrder) {
    TestWorld w;
    std::vector<int> order;
    std::vector<GameObject*> objects;
    std::vector<Counted*> counted;
    // Gives each object an id equal to its index in `objects` and `counted`. The caller keeps
    // `alive` in step, so the expected order is simply the live indices from low to high.
    auto add = [&] {
        GameObject* o = w.Create("c" + std::to_string(counted.size()));
        Counted* c = o->AddComponent<Counted>();
        c->order = &order;
        c->id = static_cast<int>(counted.size());
        objects.push_back(o);
        counted.push_back(c);
    };
    for (int i = 0; i < 100; ++i) add();
    w.Step(1);
    // Rounds of removing some and adding others, across the point where the gaps are closed.
    std::vector<bool> alive(100, true);
    for (int round = 0; round < 6; ++round) {
        // Round 0 takes 0, 3, 6 and so on, round 1 takes 1, 4, 7. Round 3 returns to multiples of
        // three, where only objects added since round 0 are left, such as 102 and 105.
        for (size_t i = round; i < objects.size(); i += 3) {
            // A dead entry's pointer refers to an object already removed, so it must not reach
            // Destroy again.
            if (!alive[i]) continue;
            engine::Destroy(objects[i]);
            alive[i] = false;
        }
        // Carries out the removals before new objects are added. What this frame writes to `order`
        // is cleared below; the next step is the one compared.
        w.Step(1);
        for (int k = 0; k < 10; ++k) {
            add();
            alive.push_back(true);
        }
        order.clear();
        w.Step(1);
        std::vector<int> expected;
        for (size_t i = 0; i < alive.size(); ++i) {
            if (alive[i]) expected.push_back(static_cast<int>(i));
        }
        ASSERT_EQ(order, expected) << "round " << round;
    }
    for (size_t i = 0; i < counted.size(); ++i) {
        // The pointers of removed behaviours are no longer valid, so only live ones are read.
        // Rebuilding the list must not have started any of them twice.
        if (alive[i]) {
            EXPECT_EQ(counted[i]->starts, 1) << i;
        }
    }
}

TEST(Destroy, AnObjectStaysThroughTheFrameAndIsGoneAfterIt) {
    Trace trace;
    TestWorld w;
    GameObject* go = w.Create("A");
    Recorder* a = go->AddComponent<Recorder>(trace, "A");
    Recorder* watcher = w.Create("W")->AddComponent<Recorder>(trace, "W");
    // The Refs can still be asked after the removal, when `go` and `a` no longer point at
    // anything.
    const Ref<GameObject> object(go);
    const Ref<Recorder> behaviour(a);
    a->on["Update"] = [&] {
        if (engine::Time::FrameCount() != 1) return;
        engine::Destroy(go);
        // The mark is set at once, although the object goes on running its hooks.
        EXPECT_TRUE(go->IsDestroying());
    };
    // Runs later in the same frame than A's Update, so it sees the object marked but not yet
    // removed. Lookups by name and by component must still find it.
    watcher->on["LateUpdate"] = [&] {
        if (engine::Time::FrameCount() != 1) return;
        EXPECT_TRUE(object && behaviour) << "still there for the rest of the frame";
        EXPECT_EQ(GameObject::Find("A"), go);
        EXPECT_EQ(go->GetComponent<Recorder>(), a);
    };
    StepMarked(w, trace, 2);
    EXPECT_FALSE(object);
    EXPECT_FALSE(behaviour);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // Only the watcher's object is left.
    EXPECT_EQ(w.Scene().ObjectCount(), 1u);
    EXPECT_EQ(From(trace, "frame 1"), (Trace{"frame 1", "A.Update", "W.Update", "A.LateUpdate",
                                             "W.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST(Destroy, ALaterDestroyRemovesTheObjectInTheFirstFrameThatMuchGameTimeLater) {
    struct Case {
        float frameTime;
        int calledAfterFrame;  // -1: before the first frame
        float seconds;
        // Frame n is at game time n * frameTime. At 0.02 s a frame, 0.5 s falls in frame 25; a
        // delay of 1 s called in frame 10 at 60 frames a second ends in frame 10 + 60 = 70.
        int removedInFrame;
    };
    const Case cases[] = {
        {1.0f / 60, -1, 1.0f, 60},  //
        {1.0f / 60, 10, 1.0f, 70},  // counts from the game time of the frame it was called in
        {1.0f / 60, -1, 0.0f, 0},   // no delay: the end of this frame
        {0.1f, -1, 0.3f, 3},        // float sums of frame times fall a hair short of 0.3
        {0.02f, -1, 0.5f, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frame " << c.frameTime << " s, delay " << c.seconds << " s");
        TestWorld w(c.frameTime);
        GameObject* go = w.Create("Effect");
        w.Create("Child", go->GetTransform());
        const Ref<GameObject> object(go);
        // -1 makes this Step(0), so Destroy is called before frame 0. 10 makes eleven steps,
        // frames 0 to 10.
        w.Step(c.calledAfterFrame + 1);
        engine::Destroy(go, c.seconds);
        while (object && w.Frame() < 1000) w.Step();
        EXPECT_EQ(w.Frame(), c.removedInFrame);
        // The child was not destroyed by name but has to go together with its parent.
        EXPECT_EQ(w.Scene().ObjectCount(), 0u);
    }
}

TEST(Destroy, DestroyingAParentTakesItsWholeSubtreeAndLeavesTheRest) {
    Trace trace;
    TestWorld w;
    GameObject* p = w.Create("P");
    GameObject* c = w.Create("C", p->GetTransform());
    GameObject* g = w.Create("G", c->GetTransform());
    GameObject* s = w.Create("S");
    GameObject* sibling = w.Create("C2", p->GetTransform());
    for (GameObject* o : {p, c, g, s, sibling}) o->AddComponent<Recorder>(trace, o->Name());
    // Refs in the order P, C, G, C2, so index 2 below is the grandchild.
    const std::vector<Ref<GameObject>> subtree{p, c, g, sibling};

    engine::Destroy(c);
    w.Step();
    EXPECT_EQ(p->GetTransform()->ChildCount(), 1u) << "the parent forgets a destroyed child";
    // C2 was the second child and moves up to index 0 when C is gone.
    EXPECT_EQ(p->GetTransform()->GetChild(0), sibling->GetTransform());
    EXPECT_FALSE(subtree[2]) << "the grandchild goes with its parent";

    engine::Destroy(p);
    w.Step();
    for (const Ref<GameObject>& o : subtree) EXPECT_FALSE(o);
    EXPECT_EQ(w.Scene().ObjectCount(), 1u);
    EXPECT_EQ(GameObject::Find("S"), s);
    int destroyed = 0;
    for (const std::string& line : trace) destroyed += line.ends_with(".OnDestroy");
    // P, C, G and C2 once each. S is not among them, and C and G, already removed, are not
    // destroyed again along with P.
    EXPECT_EQ(destroyed, 4);
}

TEST(Destroy, OnDestroyHooksOfOneBatchStillSeeEveryObjectOfTheBatch) {
    Trace trace;
    TestWorld w;
    GameObject* a = w.Create("A");
    GameObject* child = w.Create("AChild", a->GetTransform());
    GameObject* b = w.Create("B");
    const std::vector<Ref<GameObject>> batch{a, child, b};
    int checked = 0;
    for (GameObject* o : {a, child, b}) {
        // The same action for all three, so whichever hook runs first or last has to find the
        // whole batch intact.
        o->AddComponent<Recorder>(trace, o->Name())->on["OnDestroy"] = [&] {
            for (const Ref<GameObject>& other : batch) {
                // A failed ASSERT returns from this lambda only, so `checked` then stays below 3.
                ASSERT_TRUE(other);
                EXPECT_NE(other->GetComponent<Recorder>(), nullptr);
            }
            // Links between parent and child must also hold until every hook of the batch has run.
            EXPECT_EQ(child->GetTransform()->Parent(), a->GetTransform());
            // Proves that the hooks ran; without the count the test would pass if none were
            // called.
            ++checked;
        };
    }
    // The later object is destroyed first, and a parent with a child after it, all in one frame
    // and so in one batch.
    engine::Destroy(b);
    engine::Destroy(a);
    w.Step();
    EXPECT_EQ(checked, 3);
    for (const Ref<GameObject>& o : batch) EXPECT_FALSE(o);
}

TEST(Destroy, DestroyingFromInsideHooksIsSafe) {
    Trace trace;
    TestWorld w;
    GameObject* a = w.Create("A");
    GameObject* b = w.Create("B");
    GameObject* c = w.Create("C");
    Recorder* ra = a->AddComponent<Recorder>(trace, "A");
    Recorder* rb = b->AddComponent<Recorder>(trace, "B");
    c->AddComponent<Recorder>(trace, "C");
    const Ref<GameObject> refA(a), refB(b), refC(c);
    Ref<GameObject> made;
    // Three requests for the same removal, two for the object and one for its behaviour, must
    // still give a single OnDisable and OnDestroy.
    ra->on["Update"] = [&] {
        engine::Destroy(a);  // itself, twice, and its own behaviour too
        engine::Destroy(a);
        engine::Destroy(ra);
    };
    // Runs while the first batch is being removed, so B goes into another batch of the same frame.
    ra->on["OnDestroy"] = [&] {
        engine::Destroy(b);  // another object, from OnDestroy
        engine::Destroy(a);  // already going
        made = w.Create("Made");
    };
    rb->on["OnDestroy"] = [&] { engine::Destroy(c); };  // a chain, in later batches of the same frame
    // One step is enough for the whole chain from A to B to C.
    w.Step();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refC);
    // Made has no Recorder, so this Ref is the only sign that it survived.
    EXPECT_TRUE(made) << "an object made during OnDestroy is not part of the batch";
    EXPECT_EQ(From(trace, "A.OnDisable"), (Trace{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy",
                                                 "C.OnDisable", "C.OnDestroy"}));
}

TEST(Destroy, DestroyingOneBehaviourKeepsItsObjectAndCallsOnDestroyOnce) {
    Trace trace;
    TestWorld w;
    GameObject* go = w.Create("A");
    Recorder* a = go->AddComponent<Recorder>(trace, "A");
    Recorder* b = go->AddComponent<Recorder>(trace, "B");
    int ticks = 0;
    a->StartCoroutine(CountFrames(&ticks));
    // Called before frame 0, so A still runs all of that frame and is removed at its end.
    engine::Destroy(a);
    engine::Destroy(a);  // twice in one frame
    w.Step(3);
    // The cut drops frame 0 up to the removal. The two pairs of B's hooks are frames 1 and 2.
    EXPECT_EQ(From(trace, "A.OnDisable"),
              (Trace{"A.OnDisable", "A.OnDestroy", "B.Update", "B.LateUpdate", "B.Update", "B.LateUpdate"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), b);
    EXPECT_EQ(ticks, 1) << "it ran through frame 0 and stopped with its behaviour";
    EXPECT_EQ(w.World().BehaviourCount(), 1u);
}

TEST(Destroy, ANeverWokenBehaviourGetsNoOnDestroy) {
    Trace trace;
    TestWorld w;
    GameObject* go = w.Create("A");
    // Inactive before the Recorder is added, so its Awake never runs.
    go->SetActive(false);
    go->AddComponent<Recorder>(trace, "A");
    engine::Destroy(go);
    w.Step();
    // No Awake means no OnDisable or OnDestroy either, though the object itself is removed.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(w.Scene().ObjectCount(), 0u);
}

// --- Ref<T> ----------------------------------------------------------------------------

TEST(Ref, ANewObjectInAReusedSlotDoesNotReviveAnOldRef) {
    TestWorld w;
    GameObject* old = w.Create("Old");
    const Ref<GameObject> oldRef(old);
    // Copied now, because `old` cannot be asked for its id once it has been removed.
    const engine::ObjectId oldId = old->Id();
    engine::Destroy(old);
    w.Step();
    ASSERT_FALSE(oldRef);

    // Objects made now take the freed registry slots again; one of them gets Old's slot.
    std::vector<GameObject*> made;
    bool reused = false;
    for (int i = 0; i < 8 && !reused; ++i) {
        made.push_back(w.Create("New"));
        // Components have ids from the same registry, so one of them may take the slot instead of
        // an object.
        for (const auto& c : made.back()->Components()) reused |= c->Id().index == oldId.index;
        reused |= made.back()->Id().index == oldId.index;
    }
    // Without a reused slot the checks below would hold trivially and show nothing.
    ASSERT_TRUE(reused);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(oldRef.Get(), nullptr);
    // The slot is in use again, but an id is more than its index, so the old one stays dead.
    EXPECT_FALSE(engine::Object::IsAlive(oldId));
}

TEST(Ref, RefsCompareByTargetAndConvertToABase) {
    Trace trace;
    TestWorld w;
    Recorder* a = w.Create("A")->AddComponent<Recorder>(trace, "A");
    const Ref<Recorder> ra(a);
    // A Ref to a class converts to a Ref to its base and follows the same target, so it must empty
    // with it below.
    const Ref<engine::Behaviour> base = ra;
    EXPECT_EQ(base.Get(), a);
    EXPECT_TRUE(ra == a);
    // A default Ref and one made from nullptr are both empty and must be equal.
    EXPECT_TRUE(Ref<Recorder>() == Ref<Recorder>(nullptr));
    engine::Destroy(a->GetGameObject());
    w.Step();
    EXPECT_FALSE(base);
    // `ra` once had a target, but an empty Ref compares as null whatever it used to refer to.
    EXPECT_TRUE(ra == Ref<Recorder>()) << "an emptied ref equals an empty one";
}

}  // namespace
