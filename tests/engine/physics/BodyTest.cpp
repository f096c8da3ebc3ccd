// Dynamic, kinematic and ragdoll bodies: falling, resting without jitter, walking a track of
// boxes and falling off its end, pushing each other, and the same run twice.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsScene.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using namespace physics_test;

// Heights seen over the last frames of a run: how far a resting body still moves.
struct Watch {
    std::vector<float> heights;
    // Gives the highest minus the lowest of the last heights recorded. At least one height must
    // have been recorded, because both iterators are dereferenced.
    float Spread(size_t last) const {
        // Clamped to what there is, so asking for 60 of 10 heights looks at all 10 instead of
        // stepping before the start.
        const auto from = heights.end() - static_cast<long>(std::min(last, heights.size()));
        const auto [lo, hi] = std::minmax_element(from, heights.end());
        return *hi - *lo;
    }
};

// Each height is read after its step, so the starting pose is not among them. Heights are added to
// what watch already holds.
void RunWatching(TestWorld& w, int frames, const engine::Component* body, Watch& watch) {
    for (int i = 0; i < frames; ++i) {
        w.Step();
        watch.heights.push_back(PositionOf(body).y);
    }
}

TEST(Bodies, FallOntoABoxAndRestOnItsSurface) {
    struct Case {
        std::string what;
        std::function<void(GameObject*)> shape;  // adds the falling body's collider
        std::function<void(TestWorld&)> floor;   // builds what it lands on; its top is at y = 0 under x = 5
        float restHeight;                        // of the body's centre
    };
    // The floor is 1 thick and centred at -0.5, which puts its top at y = 0; it reaches from x = 3
    // to 7.
    auto flatFloor = [](TestWorld& w) { StaticBox(w, "Floor", {5, -0.5f, 0}, {4, 1, 4}); };
    // The rest height is the distance from the body's centre to its lowest point: half of 1.8 for
    // the upright capsule, but only the radius, 0.3, for the one lying along x.
    const std::vector<Case> cases = {
        {"upright capsule", [](GameObject* go) { AddCapsule(go, 0.4f, 1.8f); }, flatFloor, 0.9f},
        {"capsule lying along x", [](GameObject* go) { AddCapsule(go, 0.3f, 2.0f, 0); }, flatFloor, 0.3f},
        {"box",
         [](GameObject* go) {
             go->AddComponent<engine::BoxCollider>()->size = {1, 0.5f, 1};
         },
         flatFloor, 0.25f},
        {"sphere", [](GameObject* go) { go->AddComponent<engine::SphereCollider>()->radius = 0.5f; },
         flatFloor, 0.5f},
        // A unit box scaled to 4 x 3 x 4: the scale is part of the shape.
        {"capsule on a scaled box", [](GameObject* go) { AddCapsule(go, 0.4f, 1.8f); },
         [](TestWorld& w) {
             // Scaled by 3, the unit box reaches 1.5 above its centre at -1.5, so the top is at y
             // = 0 again. Without the scale it would end at -1 and the capsule would rest too low.
             StaticBox(w, "Floor", {5, -1.5f, 0}, Vec3(1))->GetTransform()->SetLocalScale({4, 3, 4});
         },
         0.9f},
        // A long thin box along z, turned a quarter: it only lies under x = 5 when turned.
        {"capsule on a turned box", [](GameObject* go) { AddCapsule(go, 0.4f, 1.8f); },
         [](TestWorld& w) {
             // Turned by 90 degrees about y, the length of 20 covers x = -10 to 10; unturned, the
             // box would end at x = 0.5 and the body would fall past it.
             StaticBox(w, "Floor", {0, -0.5f, 0}, {1, 1, 20}, {0, 90, 0});
         },
         0.9f},
        // A child collider scaled by its object: the body rests on the scaled capsule.
        {"scaled child capsule",
         [](GameObject* go) {
             // The height becomes 4 x 0.5 = 2 and the radius 0.25 x 2 = 0.5, so the centre rests
             // at 1.0. The collider sits on the child while the body is on the parent.
             GameObject* child = GameObject::Create("Shape", go->GetTransform());
             child->GetTransform()->SetLocalScale({2, 0.5f, 2});
             AddCapsule(child, 0.25f, 4.0f);
         },
         flatFloor, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the world so that it is destroyed after it: the recorders in the world
        // keep a reference to this trace.
        Trace trace;
        TestWorld w;
        c.floor(w);
        GameObject* go = w.Create("Body");
        go->GetTransform()->SetPosition({5, c.restHeight + 2, 0});
        Rigidbody* body = AddBody(go);
        c.shape(go);
        auto* recorder = go->AddComponent<ContactRecorder>(trace, "Body");
        Watch watch;
        RunWatching(w, 180, body, watch);
        EXPECT_NEAR(PositionOf(body).y, c.restHeight, 1e-4f);
        EXPECT_NEAR(PositionOf(body).x, 5.0f, 1e-5f);
        EXPECT_LT(watch.Spread(60), 1e-5f) << "a resting body does not jitter";
        EXPECT_NEAR(body->velocity.y, 0.0f, 1e-5f) << "the fall is stopped, with no bounce";
        // A single enter with no exit also shows that the body did not leave the floor again after
        // landing.
        EXPECT_EQ(trace, Trace{"Body.CollisionEnter(Floor)"});
        EXPECT_GT(recorder->Stays(), 100) << "stays every step while resting";
    }
}

// Moves its object forward every frame, as the runner's walk does.
class Walk : public engine::Behaviour {
public:
    float speed = 5;
    // Moves the transform directly and leaves the body's velocity alone, so physics has to accept
    // a position set by code while it still handles falling and support along y.
    void Update() override { GetTransform()->Translate({0, 0, speed * engine::Time::DeltaTime()}); }
};

TEST(Bodies, WalkAlongATrackOfBoxesAndFallOffItsEnd) {
    Trace trace;
    TestWorld w;
    // Three boxes with seams at z = 10 and 20; the track ends at z = 30.
    for (int s = 0; s < 3; ++s)
        StaticBox(w, "Track" + std::to_string(s), {0, -0.5f, 10.0f * s + 5}, {4, 1, 10});
    GameObject* runner = w.Create("Runner");
    // Half the capsule's height above the track top, so the walk starts at rest height with no
    // fall first.
    runner->GetTransform()->SetPosition({0, 0.9f, 1});
    Rigidbody* body = AddBody(runner);
    AddCapsule(runner, 0.4f, 1.8f);
    runner->AddComponent<Walk>();
    auto* recorder = runner->AddComponent<ContactRecorder>(trace, "Runner");

    float lastZ = 1;
    // Stops half a unit short of the track's end at z = 30, while the height is still expected to
    // be 0.9. The loop cannot hang on a runner that is stuck, because the check on lastZ leaves
    // the test.
    while (PositionOf(body).z < 29.5f) {
        w.Step();
        const Vec3 p = PositionOf(body);
        ASSERT_NEAR(p.y, 0.9f, 1e-3f) << "walks on the track at z = " << p.z;
        ASSERT_GT(p.z, lastZ) << "never held back at a seam";
        lastZ = p.z;
    }
    EXPECT_EQ(recorder->Touching(), 1u);
    // At 5 units per second this carries the runner from about z = 29.5 to 34.5, well past the
    // edge, with most of the second left for falling.
    w.Simulate(1.0);
    EXPECT_LT(PositionOf(body).y, -1.0f) << "past the end it falls";
    EXPECT_EQ(recorder->Touching(), 0u);
    // At each seam the next box is entered before the one behind is left, so the runner has no
    // moment without ground.
    EXPECT_EQ(trace, (Trace{"Runner.CollisionEnter(Track0)", "Runner.CollisionEnter(Track1)",
                            "Runner.CollisionExit(Track0)", "Runner.CollisionEnter(Track2)",
                            "Runner.CollisionExit(Track1)", "Runner.CollisionExit(Track2)"}));
}

TEST(Bodies, KinematicAndNonDetectingBodies) {
    TestWorld w;
    StaticBox(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto ball = [&](std::string name, Vec3 at) {
        GameObject* go = w.Create(std::move(name));
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        return go;
    };
    // Kinematic: stays where code puts it, and does not fall.
    Rigidbody* pinned = AddBody(ball("Pinned", {-4, 3, 0}), true);
    // Not detecting collisions: falls through the floor.
    Rigidbody* ghost = AddBody(ball("Ghost", {-2, 3, 0}));
    // Set before the first step, so the ball has no contact with the floor that would have to end
    // first.
    ghost->detectCollisions = false;
    // Without gravity it floats, keeping its velocity.
    Rigidbody* floating = AddBody(ball("Floating", {0, 3, 0}), false, false);
    floating->velocity = {0, 0, 1};
    // A platform moved by code carries a body resting on it up.
    GameObject* platform = w.Create("Platform");
    // The platform is 0.5 high, so its top is at y = 0.5 and the rider, with radius 0.5, comes to
    // rest at y = 1.0.
    platform->GetTransform()->SetPosition({4, 0.25f, 0});
    AddBody(platform, true);
    platform->AddComponent<engine::BoxCollider>()->size = {2, 0.5f, 2};
    Rigidbody* rider = AddBody(ball("Rider", {4, 2, 0}));

    w.Simulate(1.0);
    EXPECT_EQ(PositionOf(pinned), Vec3(-4, 3, 0));
    EXPECT_LT(PositionOf(ghost).y, -1.0f);
    EXPECT_NEAR(PositionOf(floating).y, 3.0f, 1e-6f);
    EXPECT_NEAR(PositionOf(floating).z, 1.0f, 0.03f);
    EXPECT_NEAR(PositionOf(rider).y, 1.0f, 1e-4f);
    // Thirty moves of 0.02 raise the platform by 0.6, which takes the rider from 1.0 to 1.6. The
    // tolerance leaves room for it to trail by about one move.
    for (int i = 0; i < 30; ++i) {
        platform->GetTransform()->Translate({0, 0.02f, 0});
        w.Step();
    }
    EXPECT_NEAR(PositionOf(rider).y, 1.6f, 0.03f);
}

TEST(Bodies, DynamicBodiesStackAndPushEachOtherApart) {
    TestWorld w;
    StaticBox(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto crate = [&](std::string name, Vec3 at, float mass) {
        GameObject* go = w.Create(std::move(name));
        go->GetTransform()->SetPosition(at);
        Rigidbody* body = AddBody(go);
        body->mass = mass;
        go->AddComponent<engine::BoxCollider>();
        return body;
    };
    // A heavy crate dropped on a light one: they settle as a stack.
    Rigidbody* bottom = crate("Bottom", {-3, 0.5f, 0}, 1);
    // The bottom crate ends at y = 1 and this one starts with its underside at y = 2, so it drops
    // one unit and should settle with its centre at 1.5.
    Rigidbody* top = crate("Top", {-3, 2.5f, 0}, 5);
    // Two equal crates overlapping side by side move apart by the same amount.
    Rigidbody* left = crate("Left", {2.7f, 0.5f, 0}, 2);
    // The centres are 0.6 apart and the crates 1 wide, an overlap of 0.4. Shared equally, each
    // moves 0.2, to x = 2.5 and 3.5, and the sum of the two stays 6.
    Rigidbody* right = crate("Right", {3.3f, 0.5f, 0}, 2);

    Watch watch;
    RunWatching(w, 180, top, watch);
    EXPECT_NEAR(PositionOf(bottom).y, 0.5f, 2e-3f);
    EXPECT_NEAR(PositionOf(top).y, 1.5f, 4e-3f);
    EXPECT_LT(watch.Spread(60), 1e-4f);
    EXPECT_GE(PositionOf(right).x - PositionOf(left).x, 1.0f - 1e-4f);
    EXPECT_NEAR(PositionOf(left).x + PositionOf(right).x, 6.0f, 1e-4f) << "equal masses share the push";
    EXPECT_NEAR(left->velocity.x, 0.0f, 1e-6f) << "pushing apart adds no speed";
}

// A limp character: a root body switched off and free limbs of boxes and capsules, each a
// child of the one above it, overlapping at the joints.
struct Ragdoll {
    GameObject* root = nullptr;
    // Kept in the order of creation, parents before children. These are plain pointers, so they
    // may be used only while the world that holds the bodies lives.
    std::vector<Rigidbody*> limbs;
};

Ragdoll MakeRagdoll(TestWorld& w, Vec3 at) {
    Ragdoll r;
    r.root = w.Create("Character");
    r.root->GetTransform()->SetPosition(at);
    Rigidbody* rootBody = AddBody(r.root, true);
    // The root has no part in contacts, and being kinematic it does not fall; its limbs must move
    // freely although they are its children.
    rootBody->detectCollisions = false;
    // Poses are relative to the parent limb and are set before the body is added, so each body
    // begins at its place. The transform is returned for the next limb to hang on.
    auto limb = [&](std::string name, engine::Transform* parent, Vec3 local, Vec3 degrees,
                    const std::function<void(GameObject*)>& shape) {
        GameObject* go = GameObject::Create(std::move(name), parent);
        go->GetTransform()->SetLocalPosition(local);
        go->GetTransform()->SetLocalEulerAngles(degrees);
        r.limbs.push_back(AddBody(go));
        shape(go);
        return go->GetTransform();
    };
    auto box = [](Vec3 size) {
        // The size is captured by value because the returned function runs after this call has
        // ended.
        return [size](GameObject* go) { go->AddComponent<engine::BoxCollider>()->size = size; };
    };
    auto capsule = [](float radius, float height, int direction) {
        return [=](GameObject* go) { AddCapsule(go, radius, height, direction); };
    };
    engine::Transform* hips =
        limb("Hips", r.root->GetTransform(), {0, 1.0f, 0}, {0, 20, 0}, box({0.4f, 0.2f, 0.25f}));
    engine::Transform* spine = limb("Spine", hips, {0, 0.35f, 0}, {10, 0, 0}, capsule(0.13f, 0.5f, 1));
    limb("Head", spine, {0, 0.4f, 0}, {0, 0, 0},
         [](GameObject* go) { go->AddComponent<engine::SphereCollider>()->radius = 0.12f; });
    limb("ArmL", spine, {-0.35f, 0.15f, 0}, {0, 0, 15}, capsule(0.06f, 0.55f, 0));
    limb("ArmR", spine, {0.35f, 0.15f, 0}, {0, 0, -15}, capsule(0.06f, 0.55f, 0));
    // The top of this leg is about 0.05 below the centre of the hips, whose underside is 0.1 below
    // it, so the two overlap from the start and the solver has to cope with that.
    limb("LegL", hips, {-0.12f, -0.5f, 0}, {5, 0, 0}, capsule(0.08f, 0.9f, 1));
    limb("LegR", hips, {0.12f, -0.5f, 0.05f}, {-5, 0, 0}, box({0.14f, 0.9f, 0.14f}));
    return r;
}

TEST(Bodies, RagdollLimbsFallAndComeToRestOnTheTrack) {
    TestWorld w;
    StaticBox(w, "Track", {0, -0.5f, 0}, {4, 1, 10});
    const Ragdoll ragdoll = MakeRagdoll(w, {0, 0.5f, 0});
    std::vector<float> startHeights;
    for (Rigidbody* limb : ragdoll.limbs) startHeights.push_back(PositionOf(limb).y);
    // Three seconds are for settling. The positions taken then are compared with those one second
    // later, which shows slow creeping that a small velocity alone could hide.
    w.Simulate(3.0);
    std::vector<Vec3> settled;
    for (Rigidbody* limb : ragdoll.limbs) settled.push_back(PositionOf(limb));
    w.Simulate(1.0);
    float lowest = 1e9f;
    for (size_t i = 0; i < ragdoll.limbs.size(); ++i) {
        Rigidbody* limb = ragdoll.limbs[i];
        SCOPED_TRACE(limb->GetGameObject()->Name());
        const Vec3 p = PositionOf(limb);
        EXPECT_LT(glm::length(p - settled[i]), 1e-4f) << "at rest, not creeping";
        EXPECT_LT(glm::length(limb->velocity), 1e-3f);
        const auto* collider = limb->GetGameObject()->GetComponent<engine::Collider>();
        EXPECT_GT(collider->WorldBounds().min.y, -0.01f) << "on the track, not in it";
        // The feet start roughly 0.55 above the track, so a body that really came down has lowered
        // each limb by more than 0.4.
        EXPECT_LT(p.y, startHeights[i] - 0.4f) << "fallen down";
        lowest = std::min(lowest, collider->WorldBounds().min.y);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.01f) << "something stands on the track";
    EXPECT_EQ(PositionOf(ragdoll.root->GetComponent<Rigidbody>()), Vec3(0, 0.5f, 0)) << "the root stays put";
}

// Everything that moves, as raw bits.
std::vector<float> RunScene() {
    // The scene mixes tilted floors of 0, 2 and 4 degrees, triggers along the way and two ragdolls
    // close together, so that many contacts feed into the result.
    TestWorld w;
    for (int s = 0; s < 3; ++s)
        StaticBox(w, "Track", {0, -0.5f, 10.0f * s + 5}, {4, 1, 10}, {0, 0, s * 2.0f});
    for (int i = 0; i < 40; ++i) StaticSphere(w, "Pickup", {std::sin(i * 0.7f), 0.9f, i * 0.6f}, 0.25f, true);
    GameObject* runner = w.Create("Runner");
    runner->GetTransform()->SetPosition({0.3f, 1.2f, 1});
    AddBody(runner);
    AddCapsule(runner, 0.4f, 1.8f);
    runner->AddComponent<Walk>();
    std::vector<Ragdoll> ragdolls{MakeRagdoll(w, {1, 0.8f, 4}), MakeRagdoll(w, {-0.5f, 1.5f, 4.3f})};
    // From z = 1 at 5 units per second the runner reaches the end at z = 30 after about 5.8
    // seconds, leaving over a second to fall.
    w.Simulate(7.0);
    std::vector<float> bits;
    // The values are stored unrounded. The runner goes in first, so its y is at index 1, where the
    // test looks for it.
    auto keep = [&](Vec3 p) { bits.insert(bits.end(), {p.x, p.y, p.z}); };
    keep(runner->GetTransform()->Position());
    for (const Ragdoll& r : ragdolls) {
        for (Rigidbody* limb : r.limbs) {
            keep(PositionOf(limb));
            keep(limb->velocity);
        }
    }
    return bits;
}

TEST(Bodies, TheSameSetupRunTwiceEndsTheSameBitForBit) {
    const std::vector<float> first = RunScene();
    const std::vector<float> second = RunScene();
    // Must stop the test on a mismatch, since the comparison below reads first.size() floats from
    // both vectors.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: it tells 0 from -0, for instance.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_LT(first[1], -1.0f) << "the runner walked off the end";
}

}  // namespace
