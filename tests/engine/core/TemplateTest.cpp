// Object templates and instantiation: templates stay asleep and hidden; clones copy every
// object and component, point their refs into the clone, start empty events, and wake only
// once they exist whole.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "TestWorld.h"
#include "VectorMatchers.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"

namespace {

using engine::GameObject;
using engine::Instantiate;
using engine::Quat;
using engine::Ref;
using engine::Transform;
using engine::Vec3;

// A behaviour with editor-set values and references of every shape a component may hold.
class Links : public engine::Behaviour {
public:
    int value = 0;
    std::string label;
    Ref<GameObject> object;
    Ref<Links> component;
    Ref<Transform> transform;
    std::vector<Ref<GameObject>> list;
    std::array<Ref<Links>, 2> pair;
    Links* raw = nullptr;  // not a scene reference: copied as it is
    engine::Event<int> changed;
    // The implicit copy constructor copies this function with the rest of the component, so a hook
    // set on a template's Links also runs in the Awake of its clones. Anything it captures by
    // reference has to outlive those calls.
    std::function<void(Links&)> onAwake;

    void Awake() override {
        // The tests that leave onAwake unset rely on this check, since calling an empty
        // std::function throws.
        if (onAwake) onAwake(*this);
    }
};

// Holds something that cannot be copied.
class Unique : public engine::Behaviour {
public:
    // A unique_ptr member deletes the implicit copy constructor, while the default constructor
    // that AddComponent needs stays available. The component can therefore be added to a template
    // but not duplicated from one.
    std::unique_ptr<int> data = std::make_unique<int>(1);
};

// The count goes up after the wait, so starting the routine adds nothing and each later resume
// adds one. The loop has no exit of its own, and frames must stay valid for as long as the routine
// can be resumed.
engine::Routine Forever(int* frames) {
    while (true) {
        co_await engine::WaitForNextFrame{};
        ++*frames;
    }
}

TEST(Templates, NeverWakeRunOrShowUpInFinds) {
    Trace trace;
    TestWorld w;
    GameObject* ring = engine::CreateTemplate("Ring");
    ring->SetTag("Ring");
    Recorder* recorder = ring->AddComponent<Recorder>(trace, "Ring");
    GameObject* glow = GameObject::Create("Glow", ring->GetTransform());
    glow->AddComponent<Recorder>(trace, "Glow");
    // Switching the child off and on again is the kind of change that would fire OnDisable and
    // OnEnable on a live object. The empty trace below shows that a template's hooks stay quiet
    // even then.
    glow->SetActive(false);
    glow->SetActive(true);
    int frames = 0;
    // Starting a routine on a template's component gives back something that tests false, and the
    // frame count staying at 0 over three steps confirms that nothing was scheduled.
    EXPECT_FALSE(recorder->StartCoroutine(Forever(&frames)));
    w.Step(3);

    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(engine::IsTemplate(ring) && engine::IsTemplate(glow));
    EXPECT_EQ(glow->GetScene(), w.World().Scenes().TemplateStore());
    // The object's own active flag stays true while its state in the hierarchy is false. Keeping
    // the two apart is what lets a clone come out active without the template ever having been
    // active.
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_FALSE(ring->ActiveInHierarchy() || glow->ActiveInHierarchy());
    EXPECT_EQ(GameObject::FindWithTag("Ring"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Ring").empty());
    EXPECT_EQ(GameObject::Find("Glow"), nullptr);
    // The scene that holds the templates is not included in the count.
    EXPECT_EQ(w.World().Scenes().SceneCount(), 1);

    // An instance is an ordinary live object.
    GameObject* instance = Instantiate(ring);
    EXPECT_EQ(GameObject::FindWithTag("Ring"), instance);
    // The root gets both Awake and OnEnable before the child gets either. Start is absent because
    // no frame has been stepped since the clone was made.
    EXPECT_EQ(trace, (Trace{"Ring.Awake", "Ring.OnEnable", "Glow.Awake", "Glow.OnEnable"}));
}

TEST(Templates, InstantiateCopiesObjectsComponentsAndPlacement) {
    TestWorld w;
    GameObject* parent = w.Create("Track");
    // The parent sits away from the origin so that local and world placement give different
    // answers: local (1, 2, 3) under it ends up at (1, 2, 103), while a clone placed at world (5,
    // 0, 0) must stay there.
    parent->GetTransform()->SetPosition({0, 0, 100});
    GameObject* gate = engine::CreateTemplate("Gate");
    gate->SetTag("Gate");
    gate->SetLayer(5);
    gate->GetTransform()->SetLocalPosition({1, 2, 3});
    gate->GetTransform()->SetLocalScale(Vec3(2));
    auto* links = gate->AddComponent<Links>();
    links->value = 7;
    links->label = "gate";
    GameObject* left = GameObject::Create("Left", gate->GetTransform());
    left->SetActive(false);
    left->GetTransform()->SetLocalPosition({-1, 0, 0});
    // The disabled component sits on an inactive object, so the two flags are copied and checked
    // separately below.
    left->AddComponent<Links>()->SetEnabled(false);
    GameObject::Create("Right", gate->GetTransform());

    const Quat turn = engine::math::FromEuler({0, 90, 0});
    struct Case {
        const char* name;
        // The call is wrapped in a function so that each clone is made inside the loop, under its
        // own SCOPED_TRACE, and not while the table is being built.
        std::function<GameObject*()> make;
        Vec3 position;  // of the clone's root, in the world
        Transform* parent;
    };
    const Case cases[] = {
        {"at a world pose", [&] { return Instantiate(gate, Vec3(5, 0, 0), turn); }, {5, 0, 0}, nullptr},
        {"at a world pose under a parent",
         [&] { return Instantiate(gate, Vec3(5, 0, 0), turn, parent->GetTransform()); },
         {5, 0, 0},
         parent->GetTransform()},
        {"at the template's local pose", [&] { return Instantiate(gate); }, {1, 2, 3}, nullptr},
        {"at the template's local pose under a parent",
         [&] { return Instantiate(gate, parent->GetTransform()); },
         {1, 2, 103},
         parent->GetTransform()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* clone = c.make();
        // An ASSERT leaves the test at once, which keeps the lines below from going through a null
        // pointer.
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, gate);
        EXPECT_FALSE(engine::IsTemplate(clone));
        // The clone goes into the world's ordinary scene and not into the one its template lives
        // in.
        EXPECT_EQ(clone->GetScene(), &w.Scene());
        EXPECT_EQ(clone->GetTransform()->Parent(), c.parent);
        EXPECT_TRUE(Near(clone->GetTransform()->Position(), c.position));
        // Only position and rotation can be passed to Instantiate, so the scale comes from the
        // template in each of the four cases.
        EXPECT_TRUE(Near(clone->GetTransform()->LocalScale(), Vec3(2)));
        EXPECT_EQ(clone->Name(), "Gate");
        EXPECT_EQ(clone->Tag(), "Gate");
        EXPECT_EQ(clone->Layer(), 5);
        EXPECT_TRUE(clone->ActiveInHierarchy());
        auto* copy = clone->GetComponent<Links>();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, links);
        EXPECT_EQ(copy->value, 7);
        EXPECT_EQ(copy->label, "gate");
        // The children are fetched by index next, so the count is asserted first. Left before
        // Right also shows that the clone keeps the order of creation.
        ASSERT_EQ(clone->GetTransform()->ChildCount(), 2u);
        GameObject* cloneLeft = clone->GetTransform()->GetChild(0)->GetGameObject();
        EXPECT_EQ(cloneLeft->Name(), "Left");
        EXPECT_EQ(clone->GetTransform()->GetChild(1)->GetGameObject()->Name(), "Right");
        EXPECT_FALSE(cloneLeft->ActiveSelf());
        EXPECT_TRUE(Near(cloneLeft->GetTransform()->LocalPosition(), {-1, 0, 0}));
        EXPECT_FALSE(cloneLeft->GetComponent<Links>()->Enabled());
    }
    const Quat rotation =
        Instantiate(gate, Vec3(0), turn, parent->GetTransform())->GetTransform()->Rotation();
    // A quaternion and its negation describe the same rotation, so the dot product may be 1 or -1
    // and its absolute value is compared.
    EXPECT_NEAR(std::abs(glm::dot(rotation, turn)), 1.0f, 1e-5f);

    // Instantiating a component clones its object's hierarchy and gives the copy of it.
    Links* copy = Instantiate(links);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, links);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->GetGameObject()->GetTransform()->ChildCount(), 2u);
}

TEST(Templates, RefsIntoTheTemplatePointIntoTheCloneAndRefsOutsideStay) {
    TestWorld w;
    GameObject* outside = w.Create("Outside");
    // This object is removed after the template's list has taken a ref to it, so the ref is
    // already empty when the cloning starts.
    GameObject* gone = w.Create("Gone");
    GameObject* root = engine::CreateTemplate("Root");
    GameObject* a = GameObject::Create("A", root->GetTransform());
    GameObject* b = GameObject::Create("B", a->GetTransform());
    auto* rootLinks = root->AddComponent<Links>();
    auto* aLinks = a->AddComponent<Links>();
    rootLinks->object = a;
    rootLinks->component = aLinks;
    rootLinks->transform = root->GetTransform();
    // The list mixes two targets inside the template, one live target outside and one that will be
    // gone, so every element must be judged by itself and the size and order must survive.
    rootLinks->list = {Ref<GameObject>(b), Ref<GameObject>(outside), Ref<GameObject>(gone),
                       Ref<GameObject>(root)};
    // A ref to the component that holds it is the tightest cycle: it must lead to the copy that is
    // being made, not back to the original.
    rootLinks->pair = {Ref<Links>(rootLinks), Ref<Links>(aLinks)};
    rootLinks->raw = aLinks;
    aLinks->object = outside;
    aLinks->component = rootLinks;
    // The removal has to come after the list is filled and before the first Instantiate, or the
    // empty-ref check below would test something else.
    w.World().DestroyNow(gone);

    // A second instance shows that the first cloning left the template's refs alone, and that each
    // clone's refs lead into that clone and not into its sibling.
    for (int instance = 0; instance < 2; ++instance) {
        SCOPED_TRACE("instance " + std::to_string(instance));
        GameObject* clone = Instantiate(root);
        GameObject* cloneA = clone->GetTransform()->GetChild(0)->GetGameObject();
        GameObject* cloneB = cloneA->GetTransform()->GetChild(0)->GetGameObject();
        auto* links = clone->GetComponent<Links>();
        auto* cloneALinks = cloneA->GetComponent<Links>();
        EXPECT_EQ(links->object, cloneA);
        EXPECT_EQ(links->component, cloneALinks);
        EXPECT_EQ(links->transform, clone->GetTransform());
        // The elements are indexed next, so a wrong size must end the test here.
        ASSERT_EQ(links->list.size(), 4u);
        EXPECT_EQ(links->list[0], cloneB);
        EXPECT_EQ(links->list[1], outside) << "a ref to outside stays";
        EXPECT_FALSE(links->list[2]) << "a ref to a removed object stays empty";
        EXPECT_EQ(links->list[3], clone);
        EXPECT_EQ(links->pair[0], links);
        EXPECT_EQ(links->pair[1], cloneALinks);
        EXPECT_EQ(links->raw, aLinks) << "raw pointers are not scene references";
        EXPECT_EQ(cloneALinks->object, outside);
        EXPECT_EQ(cloneALinks->component, links);
    }
    // The template still points into itself.
    EXPECT_EQ(rootLinks->object, a);
    EXPECT_EQ(rootLinks->list[0], b);
    EXPECT_EQ(aLinks->component, rootLinks);
}

// A class before Behaviour among the bases: a Tagged's Behaviour part sits at an offset.
struct Named {
    // The virtual destructor also matters for the layout. Common ABIs place a base without virtual
    // functions behind one that has them, which would put the Behaviour part at offset 0 and make
    // the address check in the test below fail.
    virtual ~Named() = default;
    std::string name = "named";
};
class Tagged : public Named, public engine::Behaviour {};

// A copy constructor that makes a Ref of its own from a raw pointer, and one from a temporary.
class Anchored : public engine::Behaviour {
public:
    Ref<GameObject> fromRaw;
    Ref<GameObject> assigned;
    Ref<GameObject> viaTemporary;
    GameObject* rawTarget = nullptr;
    Ref<engine::Behaviour> part;
    // Declaring a copy constructor suppresses the implicit default one, which
    // AddComponent<Anchored>() needs.
    Anchored() = default;
    // Members are initialised in the order of their declaration. fromRaw comes before rawTarget,
    // so it has to read other.rawTarget, its own not being set yet. The assigned member starts
    // empty and is filled in the body, where rawTarget is ready.
    Anchored(const Anchored& other)
        : Behaviour(other),
          fromRaw(other.rawTarget),
          viaTemporary(Ref<GameObject>(other.viaTemporary)),
          rawTarget(other.rawTarget),
          part(other.part) {
        assigned = Ref<GameObject>(rawTarget);  // an assignment is a copy
    }
};

TEST(Templates, ARefMadeFromARawPointerInACopyKeepsItsTarget) {
    TestWorld w;
    GameObject* root = engine::CreateTemplate("Root");
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    auto* anchored = root->AddComponent<Anchored>();
    // Both members lead to the same child and the template's assigned ref stays empty. Differences
    // between the refs in the clone can therefore come only from how the copy constructor made
    // them.
    anchored->rawTarget = child;
    anchored->viaTemporary = child;
    GameObject* clone = Instantiate(root);
    GameObject* cloneChild = clone->GetTransform()->GetChild(0)->GetGameObject();
    auto* copied = clone->GetComponent<Anchored>();
    EXPECT_EQ(copied->fromRaw, child) << "a Ref made from a raw pointer is not a copied reference";
    EXPECT_EQ(copied->assigned, cloneChild) << "a Ref assigned from another is";
    EXPECT_EQ(copied->viaTemporary, cloneChild) << "a Ref copied through a temporary is redirected";
}

TEST(Templates, ARefToABasePartOfAComponentPointsAtTheSamePartOfTheClone) {
    TestWorld w;
    GameObject* root = engine::CreateTemplate("Root");
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    auto* tagged = child->AddComponent<Tagged>();
    tagged->name = "the original's";
    // The cast moves the pointer from the start of the Tagged to its Behaviour part, and that
    // shifted address is what the ref holds.
    root->AddComponent<Anchored>()->part = Ref<engine::Behaviour>(static_cast<engine::Behaviour*>(tagged));
    // This checks the premise of the test: were the two addresses equal, a redirect that ignored
    // the offset would pass unnoticed.
    ASSERT_NE(static_cast<void*>(static_cast<engine::Behaviour*>(tagged)), static_cast<void*>(tagged));
    GameObject* clone = Instantiate(root);
    auto* cloneTagged = clone->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Tagged>();
    // The copy was made with the original's name, so it is renamed to make the final check tell
    // the two objects apart.
    cloneTagged->name = "the clone's";
    const Ref<engine::Behaviour>& part = clone->GetComponent<Anchored>()->part;
    ASSERT_TRUE(part);
    EXPECT_EQ(part.Get(), static_cast<engine::Behaviour*>(cloneTagged));
    // The cast goes sideways from the Behaviour part to the Named part by way of the full object,
    // so it finds the right name only if the ref points exactly at the start of a Behaviour part.
    EXPECT_EQ(dynamic_cast<Named*>(part.Get())->name, "the clone's");
}

TEST(Templates, CreationHooksRunOnlyOnceTheWholeCloneExists) {
    Trace trace;
    TestWorld w;
    GameObject* root = engine::CreateTemplate("Root");
    // Links is added before the Recorder on the root, which makes its Awake the first hook to run
    // in the clone, the moment at which a half-built clone would show.
    auto* first = root->AddComponent<Links>();
    root->AddComponent<Recorder>(trace, "Root");
    GameObject* last = GameObject::Create("Last", root->GetTransform());
    auto* lastLinks = last->AddComponent<Links>();
    last->AddComponent<Recorder>(trace, "Last");
    // The ref points forward, to an object later in the hierarchy, so it can be redirected only
    // once that object's copy exists.
    first->component = lastLinks;
    first->onAwake = [&](Links& self) {
        // The first hook of the clone: the last object is there, with its components, and
        // the ref already leads to its copy.
        Links* target = self.component.Get();
        // Comparing with lastLinks rules out a ref that still leads into the template. The
        // Recorder was added after the target, so finding it shows that the later components are
        // there too, and the parent check shows that the copy is attached to this clone.
        const bool ready = target && target != lastLinks && target->GetComponent<Recorder>() &&
                           target->GetGameObject()->GetTransform()->Parent() == self.GetTransform();
        trace.push_back(ready ? "first Awake: the clone is complete"
                              : "first Awake: the clone is not complete");
    };

    Instantiate(root);
    EXPECT_EQ(trace, (Trace{"first Awake: the clone is complete", "Root.Awake", "Root.OnEnable", "Last.Awake",
                            "Last.OnEnable"}));
    trace.clear();
    w.Step();
    // The frame runs in phases across the objects: both Starts, then both Updates, then both
    // LateUpdates, with the root ahead of its child in each.
    EXPECT_EQ(trace, (Trace{"Root.Start", "Last.Start", "Root.Update", "Last.Update", "Root.LateUpdate",
                            "Last.LateUpdate"}));
}

TEST(Templates, ClonesMadeWhileASceneIsBuiltWakeWithTheScene) {
    Trace trace;
    TestWorld w;
    GameObject* ring = engine::CreateTemplate("Ring");
    ring->AddComponent<Recorder>(trace, "Ring");
    GameObject* spawner = engine::CreateTemplate("Spawner");
    // The handler is copied with the Recorder, so it runs in the spawner's instance and not in the
    // template, whose Awake is not called. Its own entry is traced before the handler runs, which
    // is why Spawner.Awake comes ahead of Ring.Awake.
    spawner->AddComponent<Recorder>(trace, "Spawner")->on["Awake"] = [&] { Instantiate(ring); };

    GameObject* placed = nullptr;
    // Objects made inside this callback have their hooks held back until it returns, whether they
    // are cloned from a template or created directly. They then wake in the order in which they
    // were made.
    w.BuildScene([&] {
        placed = Instantiate(spawner, Vec3(0), Quat(1, 0, 0, 0));
        w.Create("After")->AddComponent<Recorder>(trace, "After");
        EXPECT_TRUE(trace.empty()) << "nothing wakes before the scene is complete";
    });
    EXPECT_EQ(placed->GetScene(), &w.Scene());
    // The ring made by the spawner's Awake wakes at once, inside that Awake.
    EXPECT_EQ(trace, (Trace{"Spawner.Awake", "Ring.Awake", "Ring.OnEnable", "Spawner.OnEnable", "After.Awake",
                            "After.OnEnable"}));
}

TEST(Templates, ClonedEventsStartEmpty) {
    TestWorld w;
    GameObject* live = w.Create("Live");
    auto* links = live->AddComponent<Links>();
    int calls = 0;
    const auto token = links->changed.Add([&](int) { ++calls; });
    GameObject* tmpl = engine::CreateTemplate("Template");
    tmpl->AddComponent<Links>()->changed.Add([&](int) { ++calls; });

    // A live object and a template are both tried, as each has one listener that a plain member
    // copy could carry over.
    for (GameObject* original : {live, tmpl}) {
        auto* copy = Instantiate(original)->GetComponent<Links>();
        EXPECT_TRUE(copy->changed.Empty());
        // Raising the copy's event would reach the shared counter if either listener had been
        // copied, or if copy and original shared one list.
        copy->changed.Raise(1);
        EXPECT_EQ(calls, 0);
        // The original keeps its listener, so cloning neither moves nor clears it. The token from
        // the template's Add was discarded, which shows that dropping a token does not
        // unsubscribe.
        EXPECT_EQ(original->GetComponent<Links>()->changed.Count(), 1u);
    }
    links->changed.Remove(token);
}

TEST(Templates, ChangingATemplateChangesLaterInstancesOnly) {
    TestWorld w;
    GameObject* tmpl = engine::CreateTemplate("Pickup");
    tmpl->AddComponent<Links>()->value = 1;
    // This clone is taken between two states of the template. It must keep value 1, the default
    // tag and no children whatever happens to the template afterwards.
    GameObject* before = Instantiate(tmpl);

    tmpl->GetComponent<Links>()->value = 2;
    tmpl->SetTag("Diamond");
    GameObject::Create("Sparkle", tmpl->GetTransform());
    GameObject* after = Instantiate(tmpl);

    EXPECT_EQ(before->GetComponent<Links>()->value, 1);
    EXPECT_EQ(before->Tag(), "Untagged");
    EXPECT_EQ(before->GetTransform()->ChildCount(), 0u);
    EXPECT_EQ(after->GetComponent<Links>()->value, 2);
    EXPECT_EQ(after->Tag(), "Diamond");
    EXPECT_NE(after->GetTransform()->Find("Sparkle"), nullptr);
}

TEST(Templates, InstantiatingALiveObjectGivesAFreshCopy) {
    Trace trace;
    TestWorld w;
    GameObject* live = w.Create("Live");
    Recorder* recorder = live->AddComponent<Recorder>(trace, "Live");
    GameObject* child = w.Create("Child", live->GetTransform());
    auto* links = child->AddComponent<Links>();
    links->object = live;
    links->value = 3;
    // The disabled Recorder makes the clone's hooks tell two things apart: Awake still runs on a
    // disabled component, OnEnable does not.
    child->AddComponent<Recorder>(trace, "Off")->SetEnabled(false);
    int frames = 0;
    recorder->StartCoroutine(Forever(&frames));
    w.Step(2);
    // The count is taken while the original's routine is running, so an equal count after cloning
    // means that none was started for the copy.
    const size_t routines = w.World().Routines().RunningCount();
    trace.clear();

    GameObject* clone = Instantiate(live, Vec3(0, 0, 10), Quat(1, 0, 0, 0));
    EXPECT_EQ(trace, (Trace{"Live.Awake", "Live.OnEnable", "Off.Awake"})) << "a disabled copy stays disabled";
    EXPECT_EQ(w.World().Routines().RunningCount(), routines) << "routines are not copied";
    GameObject* cloneChild = clone->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(cloneChild->GetComponent<Links>()->object, clone);
    EXPECT_EQ(cloneChild->GetComponent<Links>()->value, 3);
    EXPECT_FALSE(cloneChild->GetComponent<Recorder>()->Enabled());

    trace.clear();
    w.Step();
    // Start appears once, for the copy, as the original had its own in the earlier steps. Update
    // and LateUpdate appear twice because both objects write to the same trace, and the disabled
    // Recorder adds nothing.
    EXPECT_EQ(trace,
              (Trace{"Live.Start", "Live.Update", "Live.Update", "Live.LateUpdate", "Live.LateUpdate"}))
        << "the copy starts in the next frame";
    // Two steps before the cloning and one after it make 3. A copied routine holding the same
    // pointer would have pushed the count higher.
    EXPECT_EQ(frames, 3);
}

TEST(Templates, AComponentThatCannotBeCopiedIsLeftOutWithAnError) {
    TestWorld w;
    GameObject* tmpl = engine::CreateTemplate("Vault");
    // The component that cannot be copied comes first, so finding Links in the clone shows that
    // skipping one does not stop the rest.
    auto* unique = tmpl->AddComponent<Unique>();
    tmpl->AddComponent<Links>()->value = 4;
    GameObject* clone = Instantiate(tmpl);

    EXPECT_EQ(clone->GetComponent<Unique>(), nullptr);
    EXPECT_EQ(clone->GetComponent<Links>()->value, 4);
    // Exactly one error is expected, and the ASSERT also keeps back() from being called on an
    // empty list.
    ASSERT_EQ(engine::Debug::Count(engine::LogLevel::Error), 1u);
    const std::string& text = engine::Debug::Entries().back().text;
    EXPECT_NE(text.find("Unique"), std::string::npos) << text;
    EXPECT_NE(unique, nullptr);
}

}  // namespace
