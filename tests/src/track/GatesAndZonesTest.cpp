// Gates, multiplier zones and the splitter.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "TrackGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/render/TextMesh.h"
#include "track/Gate.h"
#include "track/MultyScore.h"
#include "track/Spliter.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A gate with a label, two surfaces and both materials, for the player's layer and tag.
Gate* MakeGate(TestWorld& w, int rings) {
    GameObject* object = w.Create("Gate");
    object->GetTransform()->SetPosition({0, 0, 50});
    auto* gate = object->AddComponent<Gate>();
    // The fields are filled in before the world steps. Callers run one frame after this and only
    // then read the label and the materials.
    gate->ringCount = rings;
    // The filter is a bit mask, so the layer number is shifted into its bit.
    gate->WhoCanInterract = 1 << tracktest::kPlayerLayer;
    gate->TagRequirement = "Player";
    gate->TextMesh = w.Create("Label", object->GetTransform())->AddComponent<engine::TextMesh>();
    gate->PlaneRenderer = w.Create("Plane", object->GetTransform())->AddComponent<engine::MeshRenderer>();
    gate->GateRenderer = w.Create("Frame", object->GetTransform())->AddComponent<engine::MeshRenderer>();
    // Two separate material objects, though equal in content: the tests compare the shared
    // pointers, which tells the positive one from the negative one.
    gate->PositiveColor = std::make_shared<engine::Material>();
    gate->NegativeColor = std::make_shared<engine::Material>();
    return gate;
}

TEST(Gate, ShowsItsNumberInTheColourOfItsSign) {
    struct Case {
        int rings;
        const char* label;
        bool positive;
    };
    // Zero falls on the negative side: it has no plus sign and takes the negative material.
    const Case cases[] = {
        {5, "+5", true}, {1, "+1", true}, {-3, "-3", false}, {0, "0", false}, {-1000, "-1000", false}};
    for (const Case& c : cases) {
        TestWorld w;
        Gate* gate = MakeGate(w, c.rings);
        w.Step();
        EXPECT_EQ(gate->TextMesh->Text(), c.label);
        EXPECT_EQ(Gate::Label(c.rings), c.label);
        const auto& expected = c.positive ? gate->PositiveColor : gate->NegativeColor;
        EXPECT_EQ(gate->PlaneRenderer->material, expected) << c.label;
        EXPECT_EQ(gate->GateRenderer->material, expected) << c.label;
    }
}

TEST(Gate, AddsOrRemovesItsRingsButNeverEndsTheRun) {
    struct Case {
        int before;
        int gate;
        int after;
    };
    // A gate takes no more than there is: 2 rings through -3 leave 0, not -1. A zero gate changes
    // nothing.
    const Case cases[] = {
        {0, 5, 5}, {3, 5, 8}, {10, -3, 7}, {2, -3, 0}, {0, -3, 0}, {4, 0, 4},
    };
    for (const Case& c : cases) {
        TestWorld w;
        tracktest::TrackGame run(w);
        run.GiveRings(c.before);
        Gate* gate = MakeGate(w, c.gate);
        w.Step();
        gate->OnTriggerEnter(run.capsule);
        // A positive gate hands out its rings over time, so the count is read only after half a
        // second.
        w.Simulate(0.5);
        EXPECT_EQ(run.Rings(), c.after) << c.before << " rings through " << Gate::Label(c.gate);
        // Even a gate that takes the last ring must not report the end of the run, unlike what a
        // player might expect of losing everything.
        EXPECT_TRUE(run.ends.empty());
        // A zero gate does not count as fired, although a qualifying collider entered it.
        EXPECT_EQ(gate->HasFired(), c.gate != 0);
    }
}

TEST(Gate, APositiveGateHandsOutItsRingsOneAtATimeFromTheMomentOfEntry) {
    TestWorld w;
    tracktest::TrackGame run(w);
    Gate* gate = MakeGate(w, 5);
    gate->DelayBetweenRingAdd = 0.1f;
    w.Step();
    const double entry = w.Now();
    gate->OnTriggerEnter(run.capsule);
    EXPECT_EQ(run.Rings(), 1) << "the first ring comes inside the entry";
    // The gate is disabled as soon as it is entered, yet four rings are still to come, so handing
    // them out must not depend on the component staying enabled.
    EXPECT_FALSE(gate->Enabled());
    // Starts with the entry time because the first ring arrived inside the call, before the loop
    // could see a change.
    std::vector<double> times{entry};
    while (w.Now() < entry + 1) {
        const int rings = run.Rings();
        w.Step();
        // Notes a time per frame in which the count changed. Two rings in one frame would leave
        // fewer than five times and fail the size check.
        if (run.Rings() != rings) times.push_back(w.Now());
    }
    ASSERT_EQ(times.size(), 5u);
    for (size_t i = 1; i < times.size(); ++i) {
        // The wait ends on the first frame at or after 0.1 s, so a gap can run over by less than
        // one frame but never fall short. The 1e-6 absorbs rounding in the clock.
        EXPECT_GE(times[i] - times[i - 1], 0.1 - 1e-6);
        EXPECT_LT(times[i] - times[i - 1], 0.1 + w.FrameTime());
    }
    // The neck grew one ring at a time.
    EXPECT_EQ(run.collector->necks, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Gate, FiresOnceForTheFirstColliderThatPassesItsTests) {
    TestWorld w;
    tracktest::TrackGame run(w);
    Gate* gate = MakeGate(w, 2);
    std::vector<int> raised;
    gate->OnGateEnter.Add([&](int rings) { raised.push_back(rings); });
    w.Step();

    // Makes a new object on each call, so every entry below comes from a different collider.
    auto collider = [&](const char* tag, int layer) {
        GameObject* object = w.Create("Other");
        object->SetTag(tag);
        object->SetLayer(layer);
        return object->AddComponent<engine::SphereCollider>();
    };
    gate->OnTriggerEnter(collider("Ring", tracktest::kPlayerLayer));  // wrong tag
    gate->OnTriggerEnter(collider("Player", 3));                      // wrong layer
    w.Simulate(0.2);
    EXPECT_EQ(run.Rings(), 0);
    // Rejected colliders must leave the gate unspent; the player's entry that follows still has to
    // work.
    EXPECT_TRUE(raised.empty());

    gate->OnTriggerEnter(run.capsule);
    gate->OnTriggerEnter(collider("Player", tracktest::kPlayerLayer));  // a second qualifying collider
    // Enabling the gate again does not rearm it: having fired is remembered apart from the enabled
    // flag, so the next entry adds nothing.
    gate->SetEnabled(true);
    gate->OnTriggerEnter(run.capsule);
    w.Simulate(0.2);
    EXPECT_EQ(run.Rings(), 2);
    // The event carries the gate's ring count and is raised once for the entry, not once for each
    // ring handed out.
    EXPECT_EQ(raised, std::vector<int>{2});

    // With no tag required, any tag on the right layer passes.
    Gate* open = MakeGate(w, -1);
    // The tag requirement is optional, and clearing it leaves the layer mask as the only test. The
    // gate then takes one of the two rings: 2 - 1 = 1.
    open->TagRequirement.reset();
    w.Step();
    open->OnTriggerEnter(collider("Untagged", tracktest::kPlayerLayer));
    EXPECT_EQ(run.Rings(), 1);
}

// A multiplier zone with a ribbon, a wall, a label and three confetti spawn points.
MultyScore* MakeZone(TestWorld& w, int value, GameObject* confetti) {
    GameObject* object = w.Create("Zone");
    object->GetTransform()->SetPosition({0, 0, 50});
    auto* zone = object->AddComponent<MultyScore>();
    zone->multiplicatorValue = value;
    zone->wall = w.Create("Wall", object->GetTransform());
    zone->MultyText = w.Create("Label", object->GetTransform())->AddComponent<engine::TextMesh>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle");
    // The zone starts its cut by state name, so the controller needs both of these names for
    // either pick to show.
    controller->AddState("cut_anim1");
    controller->AddState("cut_anim2");
    zone->lentaAnimator =
        w.Create("Ribbon", object->GetTransform())->AddComponent<engine::Animator>(controller);
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        engine::Transform* point = w.Create("Spawn", object->GetTransform())->GetTransform();
        // Local to the zone, which stands at z = 50: the three points end up at (-3, 2, 50), (0,
        // 2, 50) and (3, 2, 50).
        point->SetLocalPosition({x, 2, 0});
        zone->confettiSpawnPoints.push_back(point);
    }
    zone->confetti = confetti;
    return zone;
}

TEST(MultyScore, TheMultiplierIsTheHighestZoneReached) {
    struct Case {
        std::vector<int> zones;
        int multiplier;
    };
    // The order does not matter: after zone 4, zone 2 leaves the multiplier at 4. With no zone
    // reached it is 1, so a score is left unmultiplied.
    const Case cases[] = {{{2, 4}, 4}, {{4, 2}, 4}, {{2, 3, 4, 5}, 5}, {{3}, 3}, {{}, 1}};
    for (const Case& c : cases) {
        TestWorld w;
        tracktest::TrackGame run(w);
        for (int value : c.zones) {
            MultyScore* zone = MakeZone(w, value, nullptr);
            w.Step();
            zone->OnTriggerEnter(run.capsule);
        }
        EXPECT_EQ(run.game->Multiplicator(), c.multiplier) << c.zones.size() << " zones";
    }
}

TEST(MultyScore, AZoneReachedCutsItsRibbonBurstsConfettiForASecondAndAHalfAndOpensItsWall) {
    TestWorld w;
    tracktest::TrackGame run(w);
    GameObject* confetti = engine::CreateTemplate("Confetti");
    // A tilt the copies must keep. Euler angles are read back in the range from 0 to 360, so -90
    // is expected as 270 below.
    confetti->GetTransform()->SetEulerAngles({-90, 0, 0});
    MultyScore* zone = MakeZone(w, 3, confetti);
    w.Step();
    EXPECT_EQ(zone->MultyText->Text(), "x3");

    zone->OnTriggerEnter(w.Create("Ring")->AddComponent<engine::SphereCollider>());
    w.Step();
    EXPECT_TRUE(zone->wall->ActiveSelf()) << "only the character opens it";
    // Also shows that the template itself is not found by name, so whatever Find returns later is
    // a spawned copy.
    EXPECT_EQ(GameObject::Find("Confetti"), nullptr);
    EXPECT_EQ(run.game->Multiplicator(), 1);

    zone->OnTriggerEnter(run.capsule);
    w.Step();
    EXPECT_EQ(run.game->Multiplicator(), 3);
    EXPECT_FALSE(zone->wall->ActiveSelf());
    const std::string state = zone->lentaAnimator->CurrentStateName();
    EXPECT_TRUE(state == "cut_anim1" || state == "cut_anim2") << state;
    std::vector<GameObject*> bursts;
    // The bursts are looked for among the root objects: they are placed at the spawn points but
    // not parented to the zone.
    for (GameObject* root : w.Scene().RootObjects()) {
        if (root->Name() == "Confetti") bursts.push_back(root);
    }
    ASSERT_EQ(bursts.size(), 3u);
    for (size_t i = 0; i < bursts.size(); ++i) {
        EXPECT_EQ(bursts[i]->GetTransform()->Position(), zone->confettiSpawnPoints[i]->Position());
        EXPECT_NEAR(bursts[i]->GetTransform()->EulerAngles().x, 270, 1e-3) << "the template's own rotation";
    }
    // One frame has already passed since the entry, so this stops just short of the lifetime, and
    // the last 0.1 s carries the clock past it.
    w.Simulate(MultyScore::kConfettiLifetime - 0.1);
    EXPECT_NE(GameObject::Find("Confetti"), nullptr);
    w.Simulate(0.1);
    EXPECT_EQ(GameObject::Find("Confetti"), nullptr);
}

TEST(MultyScore, TheCutPicksBothAnimationsOverManyEntries) {
    TestWorld w;
    tracktest::TrackGame run(w);
    MultyScore* zone = MakeZone(w, 2, nullptr);
    w.Step();
    bool seen[2] = {false, false};
    // Unlike a gate, a zone can be entered again and picks anew each time. If both picks are
    // equally likely, 40 entries miss one of them with a chance of 2 / 2^40.
    for (int i = 0; i < 40; ++i) {
        zone->OnTriggerEnter(run.capsule);
        // The comparison serves as the index: false is slot 0 and true is slot 1. The state is
        // read without a frame in between, as the cut starts inside the entry.
        seen[zone->lentaAnimator->CurrentStateName() == "cut_anim2"] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    zone->animationsName.clear();
    zone->OnTriggerEnter(run.capsule);  // nothing to pick: no cut, the rest still happens
    EXPECT_EQ(run.game->Multiplicator(), 2);
}

TEST(Spliter, ChildrenBecomeRootObjectsFromTheFirstFrameWhereverTheyWere) {
    TestWorld w;
    GameObject* marker = w.Create("Marker");
    marker->GetTransform()->SetPosition({1, 2, 3});
    marker->GetTransform()->SetEulerAngles({0, 90, 0});
    marker->AddComponent<Spliter>();
    GameObject* child = w.Create("Child", marker->GetTransform());
    child->GetTransform()->SetLocalPosition({0, 0, 4});
    GameObject* grandchild = w.Create("Grandchild", child->GetTransform());
    // The marker's quarter turn points the child's local +z along +x, so the child stands at (1 +
    // 4, 2, 3) = (5, 2, 3). Leaving the parent must keep this world position rather than the local
    // one.
    const Vec3 where = child->GetTransform()->Position();
    w.Step();
    EXPECT_EQ(child->GetTransform()->Parent(), nullptr);
    EXPECT_NEAR(glm::distance(child->GetTransform()->Position(), where), 0, 1e-5);
    EXPECT_EQ(grandchild->GetTransform()->Parent(), child->GetTransform()) << "only direct children move";
    // Added after the first frame has run, so the marker has to look for children on later frames
    // too, not just at its start.
    GameObject* late = w.Create("Late", marker->GetTransform());
    w.Step();
    EXPECT_EQ(late->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(marker->GetTransform()->ChildCount(), 0u);
}

}  // namespace
