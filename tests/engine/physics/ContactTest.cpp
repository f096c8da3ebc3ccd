// Trigger and collision calls: the enter/stay/exit protocol, who hears of a contact, which
// pairs touch at all, contacts ended by colliders leaving, and callbacks that change the
// scene while the calls go out.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsScene.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using namespace physics_test;

// A ball without gravity that flies along +z at 5 units per second (0.1 per step).
Rigidbody* FlyingBall(TestWorld& w, std::string name, Vec3 at) {
    GameObject* go = w.Create(std::move(name));
    go->GetTransform()->SetPosition(at);
    // Gravity is switched off by the last argument, so the path stays straight and the position
    // after each step can be worked out by hand.
    Rigidbody* body = AddBody(go, false, false);
    body->velocity = {0, 0, 5};
    go->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    return body;
}

TEST(Contacts, ABallFlyingThroughATriggerEntersStaysAndExits) {
    Trace trace;
    TestWorld w;
    engine::BoxCollider* gate = StaticBox(w, "Gate", {0, 0, 0}, Vec3(1));
    gate->isTrigger = true;
    auto* gateRecorder = gate->GetGameObject()->AddComponent<ContactRecorder>(trace, "Gate");
    Rigidbody* ball = FlyingBall(w, "Ball", {0, 0, -2});
    auto* ballRecorder = ball->GetGameObject()->AddComponent<ContactRecorder>(trace, "Ball");

    // The ball's centre is at z = -2 + 0.1 k after step k; it overlaps the gate while
    // |z| <= 0.75, in steps 13 to 27.
    auto* physics = &PhysicsOf(w);
    // Stepping the physics world directly gives exactly one step of 0.02 per round, so k is the
    // step number. The limit of 0.75 is half the gate plus the ball's radius: step 12 ends at z =
    // -0.8, still outside, and step 13 at -0.7, inside.
    for (int k = 1; k <= 40; ++k) {
        physics->FixedStep(0.02f);
        const bool inside = k >= 13 && k <= 27;
        ASSERT_EQ(gateRecorder->Touching(), inside ? 1u : 0u) << "step " << k;
    }
    // The gate is told first in each pair because its collider joined the scene before the ball's.
    EXPECT_EQ(trace, (Trace{"Gate.TriggerEnter(Ball)", "Ball.TriggerEnter(Gate)", "Gate.TriggerExit(Ball)",
                            "Ball.TriggerExit(Gate)"}));
    // The ball is inside for 15 steps, 13 to 27. The first of them gives the enter and only the
    // other 14 give stays.
    EXPECT_EQ(gateRecorder->Stays(), 14);
    EXPECT_EQ(ballRecorder->Stays(), 14);
    // A finished pair must be dropped from the world's list as well, not just reported as ended.
    EXPECT_EQ(physics->ContactCount(), 0u);
}

TEST(Contacts, CallsGoToTheCollidersObjectAndItsBodysObjectOnceEach) {
    Trace trace;
    TestWorld w;
    auto* pickup = StaticSphere(w, "Pickup", {0, 0, 0}, 0.5f, true);
    pickup->GetGameObject()->AddComponent<ContactRecorder>(trace, "Pickup");
    // The body on the root, its collider on a child, and a bystander child with no collider.
    GameObject* player = w.Create("Player");
    player->GetTransform()->SetPosition({0, 0, -3});
    Rigidbody* body = AddBody(player, false, false);
    body->velocity = {0, 0, 5};
    player->AddComponent<ContactRecorder>(trace, "PlayerRoot");
    // The head has no body of its own and moves with the body on its parent. The pickup therefore
    // hears the name Head, the object with the collider, while both Head and the root are told of
    // the pickup.
    GameObject* head = w.Create("Head", player->GetTransform());
    head->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    head->AddComponent<ContactRecorder>(trace, "Head");
    // Hat is in the same hierarchy but has neither the collider nor the body, so its recorder must
    // add nothing to the trace.
    w.Create("Hat", player->GetTransform())->AddComponent<ContactRecorder>(trace, "Hat");
    // A body with its collider on the same object hears each call once.
    Rigidbody* ball = FlyingBall(w, "Ball", {2, 0, -3});
    ball->GetGameObject()->AddComponent<ContactRecorder>(trace, "Ball");
    // Placed two units to the side, so the ball and the player each meet only the trigger in their
    // own lane. It has no recorder, hence no lines from Bell in the trace.
    StaticSphere(w, "Bell", {2, 0, 0}, 0.5f, true);

    // At 5 units per second both travel from z = -3 to 3, through the triggers at z = 0 and out
    // again, so every enter gets its exit.
    w.Simulate(1.2);
    // The collider's own object first, then its body's.
    EXPECT_EQ(trace, (Trace{"Pickup.TriggerEnter(Head)", "Head.TriggerEnter(Pickup)",
                            "PlayerRoot.TriggerEnter(Pickup)", "Ball.TriggerEnter(Bell)",
                            "Pickup.TriggerExit(Head)", "Head.TriggerExit(Pickup)",
                            "PlayerRoot.TriggerExit(Pickup)", "Ball.TriggerExit(Bell)"}));
}

TEST(Contacts, WhichPairsTouch) {
    // The two static kinds have no body. DynamicBlind is a dynamic body with its collision
    // detection switched off.
    enum class Side {
        Static,
        StaticTrigger,
        Kinematic,
        KinematicTrigger,
        Dynamic,
        DynamicTrigger,
        DynamicBlind
    };
    enum class Expect { Nothing, Trigger, Collision };
    struct Case {
        std::string what;
        // Side a is created first and so joins first, which is why the expected traces begin with
        // A.
        Side a, b;
        Expect expect;
        bool ignoreLayers = false;
    };
    // The table follows from a few rules. At least one side needs a body, a body that does not
    // detect takes no part, and ignored layers rule a pair out. If either side is a trigger, the
    // pair gives trigger calls. Otherwise one side has to be dynamic, so two kinematics, or a
    // kinematic on a static, give nothing.
    const std::vector<Case> cases = {
        {"two statics", Side::Static, Side::Static, Expect::Nothing},
        {"static trigger on a static", Side::StaticTrigger, Side::Static, Expect::Nothing},
        {"dynamic on a static", Side::Dynamic, Side::Static, Expect::Collision},
        {"dynamic in a static trigger", Side::Dynamic, Side::StaticTrigger, Expect::Trigger},
        {"dynamic trigger on a static", Side::DynamicTrigger, Side::Static, Expect::Trigger},
        {"kinematic on a static", Side::Kinematic, Side::Static, Expect::Nothing},
        {"kinematic in a static trigger", Side::Kinematic, Side::StaticTrigger, Expect::Trigger},
        {"two kinematics", Side::Kinematic, Side::Kinematic, Expect::Nothing},
        {"kinematic trigger on a kinematic", Side::KinematicTrigger, Side::Kinematic, Expect::Trigger},
        {"dynamic on a kinematic", Side::Dynamic, Side::Kinematic, Expect::Collision},
        {"two dynamics", Side::Dynamic, Side::Dynamic, Expect::Collision},
        {"no detection, in a static trigger", Side::DynamicBlind, Side::StaticTrigger, Expect::Nothing},
        {"no detection, on a dynamic", Side::DynamicBlind, Side::Dynamic, Expect::Nothing},
        {"dynamic in a trigger on an ignored layer", Side::Dynamic, Side::StaticTrigger, Expect::Nothing,
         true},
        {"two dynamics on ignored layers", Side::Dynamic, Side::Dynamic, Expect::Nothing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trace trace;
        TestWorld w;
        // No position is set, so both spheres are created in the same place and overlap from the
        // first step. Whether they touch is then decided by their kinds and layers alone.
        auto make = [&](Side side, std::string name, int layer) {
            GameObject* go = w.Create(name);
            go->SetLayer(layer);
            const bool body = side != Side::Static && side != Side::StaticTrigger;
            if (body) {
                // Without gravity a dynamic body does not drop away from the other side while the
                // case runs.
                Rigidbody* rb = AddBody(go, side == Side::Kinematic || side == Side::KinematicTrigger, false);
                rb->detectCollisions = side != Side::DynamicBlind;
            }
            auto* sphere = go->AddComponent<engine::SphereCollider>();
            sphere->isTrigger =
                side == Side::StaticTrigger || side == Side::KinematicTrigger || side == Side::DynamicTrigger;
            return go->AddComponent<ContactRecorder>(trace, name);
        };
        // Done before either collider exists, so the pair has had no chance to begin.
        if (c.ignoreLayers) engine::Physics::IgnoreLayerCollision(8, 9);
        ContactRecorder* a = make(c.a, "A", 8);
        ContactRecorder* b = make(c.b, "B", 9);
        w.Simulate(0.1);
        // No exits are expected, so a contact that flickers within the run fails the comparison
        // too.
        const Trace expected = c.expect == Expect::Nothing ? Trace{}
                               : c.expect == Expect::Trigger
                                   ? Trace{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}
                                   : Trace{"A.CollisionEnter(B)", "B.CollisionEnter(A)"};
        EXPECT_EQ(trace, expected);
        // Stays do not appear in the trace, so they are checked apart, to show that the contact
        // lasted beyond its first step.
        if (c.expect != Expect::Nothing) {
            EXPECT_GT(a->Stays() + b->Stays(), 0);
        }
    }
}

TEST(Contacts, TwoCollidersOfOneBodyNeverTouch) {
    Trace trace;
    TestWorld w;
    GameObject* go = w.Create("Body");
    // With gravity off and no velocity given, any change of position could only come from the
    // body's own parts.
    AddBody(go, false, false);
    go->AddComponent<engine::SphereCollider>();
    // The child has no body, so its collider belongs to the body above it. Both colliders sit in
    // the same place and overlap all the time.
    GameObject* child = w.Create("Part", go->GetTransform());
    child->AddComponent<engine::BoxCollider>()->isTrigger = true;
    child->AddComponent<ContactRecorder>(trace, "Part");
    w.Step(3);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(go->GetTransform()->Position(), Vec3(0)) << "its own parts do not push it";
}

TEST(Contacts, ACollisionNamesTheOtherSideWithANormalTowardsThisOne) {
    Trace trace;
    TestWorld w;
    engine::BoxCollider* floor = StaticBox(w, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* floorRecorder = floor->GetGameObject()->AddComponent<ContactRecorder>(trace, "Floor");
    GameObject* go = w.Create("Ball");
    // Off the floor's centre on purpose: the contact point must come out below the ball, at (1, 0,
    // 2), and not at the middle of the floor.
    go->GetTransform()->SetPosition({1, 2, 2});
    Rigidbody* body = AddBody(go);
    auto* ball = go->AddComponent<engine::SphereCollider>();
    auto* ballRecorder = go->AddComponent<ContactRecorder>(trace, "Ball");
    w.Simulate(1.0);

    // The recorder replaces this on each enter and stay, so after the run it describes the ball at
    // rest and not the moment of impact.
    const engine::Collision& seenByBall = ballRecorder->LastCollision();
    EXPECT_EQ(seenByBall.collider, floor);
    // The floor is a collider without a body, so there is none to name; the collider and the
    // object are still filled in.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.gameObject, floor->GetGameObject());
    EXPECT_NEAR(glm::length(seenByBall.normal - Vec3(0, 1, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(seenByBall.point - Vec3(1, 0, 2)), 0, 1e-3f);
    const engine::Collision& seenByFloor = floorRecorder->LastCollision();
    EXPECT_EQ(seenByFloor.collider, ball);
    EXPECT_EQ(seenByFloor.rigidbody, body);
    // The same contact seen from below has its normal reversed, because each side is given the
    // normal that points towards itself.
    EXPECT_NEAR(glm::length(seenByFloor.normal - Vec3(0, -1, 0)), 0, 1e-4f);
}

TEST(Contacts, LeavingThePhysicsSceneEndsEveryContactWithItsExit) {
    struct Case {
        std::string what;
        // Receives both colliders, so a case can act on the pickup, on the player, or on the
        // objects and bodies around them.
        std::function<void(engine::Collider* pickup, engine::Collider* player)> act;
        bool pickupHearsExit;  // the side that left hears of it too
        bool canReturn;        // undone by `undo`, the contact begins again
        // Null where canReturn is false; the loop moves on before it would be called.
        std::function<void(engine::Collider* pickup, engine::Collider* player)> undo;
    };
    const std::vector<Case> cases = {
        {"pickup collider disabled", [](engine::Collider* p, engine::Collider*) { p->SetEnabled(false); },
         true, true, [](engine::Collider* p, engine::Collider*) { p->SetEnabled(true); }},
        {"pickup deactivated",
         [](engine::Collider* p, engine::Collider*) { p->GetGameObject()->SetActive(false); }, false, true,
         [](engine::Collider* p, engine::Collider*) { p->GetGameObject()->SetActive(true); }},
        {"pickup's parent deactivated",
         [](engine::Collider* p, engine::Collider*) {
             // Nothing is switched on the pickup itself: it leaves the scene only because an
             // object above it did, and the player must hear the exit all the same.
             p->GetTransform()->Parent()->GetGameObject()->SetActive(false);
         },
         false, true,
         [](engine::Collider* p, engine::Collider*) {
             p->GetTransform()->Parent()->GetGameObject()->SetActive(true);
         }},
        {"pickup destroyed",
         [](engine::Collider* p, engine::Collider*) { engine::Destroy(p->GetGameObject()); }, false, false,
         nullptr},
        {"pickup's parent destroyed",
         [](engine::Collider* p, engine::Collider*) {
             engine::Destroy(p->GetTransform()->Parent()->GetGameObject());
         },
         false, false, nullptr},
        {"pickup collider destroyed", [](engine::Collider* p, engine::Collider*) { engine::Destroy(p); },
         false, false, nullptr},
        {"player collider disabled", [](engine::Collider*, engine::Collider* q) { q->SetEnabled(false); },
         true, true, [](engine::Collider*, engine::Collider* q) { q->SetEnabled(true); }},
        // Looked at again in the next step:
        {"player stops detecting collisions",
         [](engine::Collider*, engine::Collider* q) { q->AttachedRigidbody()->detectCollisions = false; },
         true, true,
         [](engine::Collider*, engine::Collider* q) { q->AttachedRigidbody()->detectCollisions = true; }},
        {"player body disabled (its collider turns static)",
         [](engine::Collider*, engine::Collider* q) { q->AttachedRigidbody()->SetEnabled(false); }, true,
         true,
         [](engine::Collider*, engine::Collider* q) {
             // The body is looked up on the object and not through the collider, because with its
             // body switched off the collider counts as static.
             q->GetGameObject()->GetComponent<Rigidbody>()->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trace trace;
        TestWorld w;
        // Every case gets this parent, though only the two that act on the parent need it.
        GameObject* holder = w.Create("Holder");
        GameObject* pickupObject = w.Create("Pickup", holder->GetTransform());
        auto* pickup = pickupObject->AddComponent<engine::SphereCollider>();
        pickup->isTrigger = true;
        auto* pickupRecorder = pickupObject->AddComponent<ContactRecorder>(trace, "Pickup");
        GameObject* playerObject = w.Create("Player");
        AddBody(playerObject, false, false);
        auto* player = playerObject->AddComponent<engine::CapsuleCollider>();
        auto* playerRecorder = playerObject->AddComponent<ContactRecorder>(trace, "Player");
        w.Simulate(0.1);
        // Stops here if the contact has not begun, as a missing exit would then say nothing about
        // leaving.
        ASSERT_EQ(playerRecorder->Touching(), 1u);

        c.act(pickup, player);
        // Needed before looking: a destroyed object goes at the end of the frame, and a change to
        // detectCollisions is noticed only in the next step.
        w.Simulate(0.1);
        EXPECT_EQ(playerRecorder->Exits(), 1);
        EXPECT_EQ(playerRecorder->Touching(), 0u);
        // The cases that destroy something check nothing on the pickup's side, since its recorder
        // may have gone with its object and must not be read.
        if (c.pickupHearsExit) {
            EXPECT_EQ(pickupRecorder->Exits(), 1);
        } else if (c.canReturn) {
            // The recorder forgets its open contacts when it is disabled, so the enter after the
            // return does not count as a second one without an exit.
            EXPECT_EQ(pickupRecorder->Exits(), 0) << "switched off with its object, it hears nothing";
        }
        if (!c.canReturn) continue;
        c.undo(pickup, player);
        w.Simulate(0.1);
        // The contact has to begin anew and not resume with a stay, which the recorder would
        // report as a failure.
        EXPECT_EQ(playerRecorder->Enters(), 2) << "back in: a new enter";
        EXPECT_EQ(playerRecorder->Touching(), 1u);
    }
}

TEST(Contacts, CallbacksThatDestroyDisableOrSpawnAreSafe) {
    Trace trace;
    TestWorld w;
    engine::World& world = w.World();
    // Pickups in a row, each handled differently when the player runs into it.
    std::vector<ContactRecorder*> pickups;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Pickup" + std::to_string(i);
        // The pickups stand at z = 1 to 5, a unit apart, which leaves room for the effects of one
        // to show before the next is reached.
        auto* pickup = StaticSphere(w, name, {0, 0, 1.0f + i}, 0.25f, true);
        pickups.push_back(pickup->GetGameObject()->AddComponent<ContactRecorder>(trace, name));
    }
    // The player: a body on the root, a ball and, ahead of it, a small shield.
    GameObject* player = w.Create("Player");
    // At 2 units per second the run of 3.5 seconds ends at z = 7, clear of the last pickup at z =
    // 5.
    AddBody(player, false, false)->velocity = {0, 0, 2};
    GameObject* ball = w.Create("Ball", player->GetTransform());
    ball->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    auto* ballRecorder = ball->AddComponent<ContactRecorder>(trace, "Ball");
    GameObject* shield = w.Create("Shield", player->GetTransform());
    // The shield touches a pickup when the player is 0.65 short of it and the ball at 0.5 short.
    // The shield is therefore always the first to arrive, and is still inside when the ball
    // enters.
    shield->GetTransform()->SetLocalPosition({0, 0, 0.3f});
    shield->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    shield->AddComponent<ContactRecorder>(trace, "Shield");

    // Pickup0 destroys itself (at the end of the frame); Pickup2 switches its collider off;
    // Pickup3 spawns a trigger around the one touching it.
    pickups[0]->onTriggerEnter = [p = pickups[0]](engine::Collider*) { engine::Destroy(p->GetGameObject()); };
    // The collider goes off during the first enter call of the pair. The shield still gets its own
    // enter, then both sides hear the exit, and the ball arriving a little later finds nothing.
    pickups[2]->onTriggerEnter = [p = pickups[2]](engine::Collider*) {
        p->GetGameObject()->GetComponent<engine::Collider>()->SetEnabled(false);
    };
    GameObject* spawned = nullptr;
    pickups[3]->onTriggerEnter = [&](engine::Collider* other) {
        // The ball enters this pickup after the shield does, and without this check that second
        // call would spawn another object.
        if (spawned) return;
        spawned = GameObject::Create("Spawned");
        // Centred on the object that touched the pickup, so the new trigger surrounds it at once
        // and its pairs begin while the calls of other pairs are still going out.
        spawned->GetTransform()->SetPosition(other->GetTransform()->Position());
        spawned->AddComponent<engine::SphereCollider>()->isTrigger = true;
    };
    // The ball removes Pickup1 at once, and at Pickup4 the shield, which is inside it too.
    ballRecorder->onTriggerEnter = [&](engine::Collider* other) {
        // Copied into a string because the first branch may destroy the object, and the name is
        // compared once more after that.
        const std::string name = other->GetGameObject()->Name();
        if (name == "Pickup1") world.DestroyNow(other->GetGameObject());
        // Here the collider removed is not part of the call in progress but has its own open
        // contact with the same pickup. Pickup4 hears that exit, while the destroyed shield hears
        // nothing, as the end of the trace shows.
        if (name == "Pickup4") world.DestroyNow(shield);
    };

    w.Simulate(3.5);
    // Pickup0 and Pickup1 are gone; Pickup2 was off before the ball got there.
    for (int i = 2; i < 5; ++i) {
        SCOPED_TRACE("Pickup" + std::to_string(i));
        // Pickup2 met only the shield before it switched off; Pickup3 and Pickup4 were each
        // entered by the shield and the ball. The first two recorders are gone, so the loop must
        // not touch them.
        EXPECT_EQ(pickups[i]->Enters(), i == 2 ? 1 : 2);
        EXPECT_EQ(pickups[i]->Touching(), 0u);
    }
    // Needed before the trace is compared, because the lines about Spawned make sense only if the
    // callback ran.
    ASSERT_NE(spawned, nullptr);
    // In a step the pairs go in the order their colliders joined (pickups, ball, shield,
    // spawned); a collider removed at once from a call ends its contacts before it goes.
    EXPECT_EQ(trace,
              (Trace{"Pickup0.TriggerEnter(Shield)", "Shield.TriggerEnter(Pickup0)",  // destroys itself:
                     "Shield.TriggerExit(Pickup0)",                                   // at the frame's end
                     "Pickup1.TriggerEnter(Shield)", "Shield.TriggerEnter(Pickup1)",  //
                     "Pickup1.TriggerEnter(Ball)",   "Ball.TriggerEnter(Pickup1)",    // removed by the ball
                     "Ball.TriggerExit(Pickup1)",    "Shield.TriggerExit(Pickup1)",   //
                     "Pickup2.TriggerEnter(Shield)", "Shield.TriggerEnter(Pickup2)",  // switches off
                     "Pickup2.TriggerExit(Shield)",  "Shield.TriggerExit(Pickup2)",   //
                     "Pickup3.TriggerEnter(Shield)", "Shield.TriggerEnter(Pickup3)",  // spawns
                     "Ball.TriggerEnter(Spawned)",   "Shield.TriggerEnter(Spawned)",  //
                     "Pickup3.TriggerEnter(Ball)",   "Ball.TriggerEnter(Pickup3)",    //
                     "Shield.TriggerExit(Spawned)",  "Pickup3.TriggerExit(Shield)",   //
                     "Shield.TriggerExit(Pickup3)",                                   //
                     "Pickup4.TriggerEnter(Shield)", "Shield.TriggerEnter(Pickup4)",  //
                     "Ball.TriggerExit(Spawned)",    "Pickup3.TriggerExit(Ball)",     //
                     "Ball.TriggerExit(Pickup3)",                                     //
                     "Pickup4.TriggerEnter(Ball)",   "Ball.TriggerEnter(Pickup4)",    // the ball removes
                     "Pickup4.TriggerExit(Shield)",                                   // the shield at once
                     "Pickup4.TriggerExit(Ball)",    "Ball.TriggerExit(Pickup4)"}));
    EXPECT_EQ(ballRecorder->Touching(), 0u);
    // Each contact the ball began was also ended, including those cut short by a destroyed or
    // disabled collider.
    EXPECT_EQ(ballRecorder->Enters(), ballRecorder->Exits());
    EXPECT_EQ(PhysicsOf(w).ContactCount(), 0u);
}

// Counts the stays it hears, nothing more.
class StayCounter : public engine::Behaviour {
public:
    int stays = 0;
    // Has none of the recorder's protocol checks: a behaviour added in the middle of a contact
    // hears stays without an enter, which ContactRecorder would report as a failure.
    void OnCollisionStay(const engine::Collision&) override { ++stays; }
};

TEST(Contacts, BehavioursAddedSwitchedOffOrRemovedDuringAContactAreHeardAsTheyAreNow) {
    TestWorld w;
    StaticBox(w, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* go = w.Create("Ball");
    // The ball starts at its rest height, so the contact exists almost from the beginning and
    // lasts through every stage of the test.
    go->GetTransform()->SetPosition({0, 0.5f, 0});
    AddBody(go);
    go->AddComponent<engine::SphereCollider>();
    auto* early = go->AddComponent<StayCounter>();
    w.Simulate(0.2);
    ASSERT_GT(early->stays, 0);

    auto* late = go->AddComponent<StayCounter>();  // while resting
    w.Simulate(0.2);
    EXPECT_GT(late->stays, 0) << "a behaviour added during the contact hears its stays";
    early->SetEnabled(false);
    // Read after switching off, so any later difference can only come from a call that a disabled
    // behaviour should not receive.
    const int earlyStays = early->stays;
    // From here on late must not be used, as the behaviour is removed during the run that follows.
    engine::Destroy(late);
    w.Simulate(0.2);
    EXPECT_EQ(early->stays, earlyStays) << "switched off, it hears nothing";
    // The object has as many behaviours as before the removal, so a list of receivers renewed only
    // when their number changes would miss this one.
    auto* again = go->AddComponent<StayCounter>();  // after one was removed: same count as before
    w.Simulate(0.2);
    EXPECT_GT(again->stays, 0);
}

TEST(Contacts, CallsGoOutInTheOrderTheCollidersJoined) {
    Trace trace;
    TestWorld w;
    // The names are deliberately out of alphabetical order, and all three spheres share one place,
    // so neither name nor position could produce the expected order by accident.
    for (const char* name : {"C", "A", "B"}) {
        StaticSphere(w, name, {0, 0, 0}, 0.5f, true)
            ->GetGameObject()
            ->AddComponent<ContactRecorder>(trace, name);
    }
    GameObject* go = w.Create("Body");
    // A kinematic body is enough to set off triggers, and it stays in place, so all three pairs
    // begin in the same step.
    AddBody(go, true);
    go->AddComponent<engine::SphereCollider>();
    w.Step(3);
    EXPECT_EQ(trace, (Trace{"C.TriggerEnter(Body)", "A.TriggerEnter(Body)", "B.TriggerEnter(Body)"}));
}

TEST(Contacts, AClonedColliderRegistersOnItsOwn) {
    engine::PhysicsSlot slot;
    slot.index = 3;
    // A copied slot starts out unregistered. If it took over index 3, the clone and its source
    // would both claim one entry, and removing either would disturb the other.
    const engine::PhysicsSlot copy(slot);
    EXPECT_EQ(copy.index, -1);
    EXPECT_EQ(copy.world, nullptr);

    Trace trace;
    TestWorld w;
    GameObject* crate = engine::CreateTemplate("Crate");
    crate->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    GameObject* live = engine::Instantiate(crate, {0, 0, 5}, {1, 0, 0, 0});
    auto* liveBox = live->GetComponent<engine::BoxCollider>();
    // Cloned from an object that is already registered, not from the template, so there is a real
    // index that must not be carried over.
    GameObject* twin = engine::Instantiate(live, {0, 0, 10}, {1, 0, 0, 0});
    auto* twinBox = twin->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(crate->GetComponent<engine::BoxCollider>()->physicsSlot.index, -1)
        << "templates never register";
    ASSERT_GE(liveBox->physicsSlot.index, 0);
    ASSERT_GE(twinBox->physicsSlot.index, 0);
    EXPECT_NE(liveBox->physicsSlot.index, twinBox->physicsSlot.index);
    EXPECT_EQ(twinBox->size, Vec3(2, 2, 2));

    w.Step();
    // The original leaves while its clone stays, which shows that removal by slot takes out the
    // right collider.
    engine::Destroy(live);
    w.Step();
    engine::RaycastHit hit;
    // The original, at z = 5, would stand in front of the clone if it were still registered. The
    // clone is centred at z = 10 and reaches 1 towards the ray, which gives the distance of 9.
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, twinBox);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-5f);
}

}  // namespace

// A kinematic body that stands still keeps its contacts from one step to the next without
// being looked at again; each way its contacts can change still ends or begins them.
TEST(Contacts, AStillKinematicBodyKeepsItsContactsUntilSomethingAboutItChanges) {
    struct Case {
        std::string what;
        // Changes the scene after the body has stood in the trigger for a while; true when
        // the pair touches afterwards.
        std::function<bool(TestWorld& w, engine::BoxCollider* arm, engine::SphereCollider* zone)> act;
    };
    const std::vector<Case> cases = {
        {"nothing changes", [](TestWorld&, engine::BoxCollider*, engine::SphereCollider*) { return true; }},
        {"the body's object moves away",
         [](TestWorld&, engine::BoxCollider* arm, engine::SphereCollider*) {
             arm->GetTransform()->SetPosition({0, 0, 5});
             return false;
         }},
        {"the body's parent moves away",
         [](TestWorld&, engine::BoxCollider* arm, engine::SphereCollider*) {
             // The position of the body's own object relative to its parent does not change here,
             // so noticing the move depends on its place in the world.
             arm->GetTransform()->Parent()->SetPosition({0, 0, 5});
             return false;
         }},
        {"the collider shrinks to nothing near",
         [](TestWorld&, engine::BoxCollider* arm, engine::SphereCollider*) {
             // The transform is left alone and only the shape changes. The small box now lies
             // around z = 3, far outside the zone's radius of 0.5.
             arm->size = Vec3(0.1f);
             arm->center = {0, 0, 3};
             return false;
         }},
        {"the body's layer stops colliding with the zone's",
         [](TestWorld&, engine::BoxCollider* arm, engine::SphereCollider*) {
             // The arm moves to a layer of its own first, so ignoring layer 5 against layer 0
             // affects its pair with the zone, which stays on layer 0.
             arm->GetGameObject()->SetLayer(5);
             engine::Physics::IgnoreLayerCollision(5, 0, true);
             return false;
         }},
        {"the body stops detecting collisions",
         [](TestWorld&, engine::BoxCollider* arm, engine::SphereCollider*) {
             arm->AttachedRigidbody()->detectCollisions = false;
             return false;
         }},
        {"a second trigger appears where it stands",
         [](TestWorld& w, engine::BoxCollider*, engine::SphereCollider*) {
             // The newcomer has no body and does not move, so it is up to the arm, itself standing
             // still, to be matched with it.
             StaticSphere(w, "Second", {0, 0, 0.2f}, 0.5f, true);
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trace trace;
        TestWorld w;
        engine::SphereCollider* zone = StaticSphere(w, "Zone", {0, 0, 0}, 0.5f, true);
        auto* zoneRecorder = zone->GetGameObject()->AddComponent<ContactRecorder>(trace, "Zone");
        GameObject* holder = w.Create("Holder");
        GameObject* armObject = w.Create("Arm", holder->GetTransform());
        AddBody(armObject, true, false);
        auto* arm = armObject->AddComponent<engine::BoxCollider>();
        auto* armRecorder = armObject->AddComponent<ContactRecorder>(trace, "Arm");
        engine::PhysicsWorld& physics = PhysicsOf(w);
        // The first of the five steps gives the enter and the other four a stay each, which is the
        // count checked below.
        for (int k = 0; k < 5; ++k) physics.FixedStep(0.02f);
        ASSERT_EQ(zoneRecorder->Touching(), 1u);
        ASSERT_EQ(zoneRecorder->Stays(), 4);

        const bool touches = c.act(w, arm, zone);
        // Three more steps bring the stays from 4 to 7 if the pair still touches. Otherwise the
        // exit has to come in the first of them, since a single late stay would make the count 5.
        for (int k = 0; k < 3; ++k) physics.FixedStep(0.02f);
        EXPECT_EQ(zoneRecorder->Touching(), touches ? 1u : 0u);
        EXPECT_EQ(zoneRecorder->Exits(), touches ? 0 : 1);
        EXPECT_EQ(zoneRecorder->Stays(), touches ? 7 : 4);
        // The second trigger, where there is one, is entered as well.
        EXPECT_EQ(armRecorder->Touching(), touches ? (c.what.starts_with("a second") ? 2u : 1u) : 0u);
    }
}

// Bodies that stand still rest out of the step's way, yet everything that comes to them finds
// them as before: the calls, stays and pushes are the same as when the same bodies are
// touched by code at every step (and so are looked at every step).
TEST(Contacts, RestingBodiesMeetWhatMovesAsIfTheyWereLookedAtEveryStep) {
    struct Run {
        Trace trace;
        // One count per recorder, in the order the bodies were made, with -1 for a recorder that
        // no longer exists.
        std::vector<int> stays;
        Vec3 ball{0};
    };
    const auto play = [](bool nudged) {
        // Declared before the world, so the trace outlives the recorders that write into it.
        Run run;
        TestWorld w;
        std::vector<engine::Ref<ContactRecorder>> recorders;  // the one on Early goes with it
        const auto kinematic = [&](std::string name, Vec3 at, Vec3 size, bool trigger) {
            GameObject* go = w.Create(name);
            go->GetTransform()->SetPosition(at);
            AddBody(go, true, false);
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->size = size;
            box->isTrigger = trigger;
            recorders.emplace_back(go->AddComponent<ContactRecorder>(run.trace, name));
            return go;
        };
        // Registered first, and removed halfway: the bodies after it move up in the list.
        GameObject* early = kinematic("Early", {10, 0, 0}, Vec3(1), false);
        GameObject* block = kinematic("Block", {0, 0, 3}, Vec3(1), false);
        GameObject* gate = kinematic("Gate", {2, 0, 3}, Vec3(1), true);
        GameObject* sweeper = kinematic("Sweeper", {2, 0, 0}, Vec3(0.5f), false);
        // Starts to the side of the block and is a trigger, so it can pass into the block without
        // pushing it.
        GameObject* probe = kinematic("Probe", {-2, 0, 3}, Vec3(0.5f), true);
        Rigidbody* ball = FlyingBall(w, "Ball", {0, 0, 0});
        recorders.emplace_back(ball->GetGameObject()->AddComponent<ContactRecorder>(run.trace, "Ball"));
        engine::PhysicsWorld& physics = PhysicsOf(w);
        for (int k = 0; k < 120; ++k) {
            // Writing back the same position moves nothing but counts as a touch by code. Only the
            // block and the gate need it: the sweeper and the probe are moved every round anyway.
            if (nudged) {
                block->GetTransform()->SetPosition(block->GetTransform()->Position());
                gate->GetTransform()->SetPosition(gate->GetTransform()->Position());
            }
            // The sweeper crosses the resting gate, the probe the resting block, both back and forth.
            const float t = static_cast<float>(k) * 0.05f;
            // The sweeper overlaps the gate while 2 sin(t) is within 0.75 of zero, so it begins
            // inside, leaves and comes back. The probe reaches the block once sin(2t) is at least
            // 0.75, which happens twice as t runs from 0 to 5.95.
            sweeper->GetTransform()->SetPosition({2, 0, 3 + 2 * std::sin(t)});
            probe->GetTransform()->SetPosition({-1.2f + 0.6f * std::sin(2 * t), 0, 3});
            // By now the ball, which needs about 23 steps to reach the block, is already resting
            // against it, so the list shifts while contacts are open. Early itself touches
            // nothing.
            if (k == 60) w.World().DestroyNow(early);
            physics.FixedStep(0.02f);
        }
        // The reference is empty once its recorder is destroyed, so the one on Early can be
        // skipped without reading freed memory.
        for (const engine::Ref<ContactRecorder>& r : recorders) run.stays.push_back(r ? r->Stays() : -1);
        run.ball = PositionOf(ball);
        return run;
    };
    const Run resting = play(false);
    const Run nudged = play(true);
    EXPECT_EQ(resting.trace, nudged.trace);
    EXPECT_EQ(resting.stays, nudged.stays);
    // Compared exactly, with no tolerance: leaving resting bodies out of the step must not change
    // even the last bit of the ball's position.
    EXPECT_EQ(resting.ball, nudged.ball);
    // The scene does what it is for: the ball stops against the block, the sweeper goes in
    // and out of the gate, the probe in and out of the block.
    EXPECT_NEAR(resting.ball.z, 2.25f, 0.02f);
    // Counts whole lines of the trace, so both the label and the other collider's name have to
    // match.
    const auto count = [&](const std::string& line) {
        return std::count(resting.trace.begin(), resting.trace.end(), line);
    };
    // Exactly one enter, so the ball did not bounce off the block and did not lose its contact
    // when Early was removed.
    EXPECT_EQ(count("Ball.CollisionEnter(Block)"), 1);
    EXPECT_GE(count("Gate.TriggerEnter(Sweeper)"), 2);
    EXPECT_GE(count("Gate.TriggerExit(Sweeper)"), 1);
    EXPECT_GE(count("Block.TriggerEnter(Probe)"), 2);
}
