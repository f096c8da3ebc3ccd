// Rays through a scene of static and moving colliders: the nearest hit, layer masks and
// triggers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using namespace physics_test;

// One scene serves the whole table: it is built, stepped once, and then the ball is moved, so the
// rays are cast with no step after that move.
TEST(Raycast, HitsTheNearestColliderThatTheMaskAndTriggersAllow) {
    TestWorld w;
    // Along +z from the origin: a trigger at 2, a wall on layer 3 at 4, a crate at 8,
    // a ball that a body carried to z = 12, and a capsule at 14 on layer 5.
    engine::SphereCollider* trigger = StaticSphere(w, "Trigger", {0, 0, 2}, 0.5f, true);
    // Centred at 4.5 and 1 deep, so the face towards the origin lies at z = 4.
    engine::BoxCollider* wall = StaticBox(w, "Wall", {0, 0, 4.5f}, {4, 4, 1});
    wall->GetGameObject()->SetLayer(3);
    engine::BoxCollider* crate = StaticBox(w, "Crate", {0, 0, 8}, Vec3(2));
    GameObject* ballObject = w.Create("Ball");
    engine::Rigidbody* ballBody = AddBody(ballObject, true);
    auto* ball = ballObject->AddComponent<engine::SphereCollider>();
    GameObject* pillar = w.Create("Pillar");
    pillar->GetTransform()->SetPosition({0, 0, 14.5f});
    pillar->SetLayer(5);
    // Radius 0.5 about z = 14.5 puts the front at 14. The height runs along y, AddCapsule's
    // default direction, so it doesn't change that distance.
    AddCapsule(pillar, 0.5f, 3);
    w.Step();
    ballObject->GetTransform()->SetPosition({0, 0, 12.5f});  // moved after the step: seen where it is now

    const int all = ~0;
    const int notWall = ~(1 << 3);
    // A mask has one bit per layer number: ~(1 << 3) lets through every layer but the wall's, 1 <<
    // 5 only the pillar's.
    const int onlyPillar = 1 << 5;
    // A null `expected` means the ray must miss; `distance` and `normal` are then not looked at.
    struct Case {
        std::string what;
        Vec3 origin, direction;
        float maxDistance;
        int mask;
        bool triggers;
        const engine::Collider* expected;
        float distance;
        Vec3 normal;
    };
    // Distances run from the ray's origin to the near face. From inside the wall at z = 4.5, the
    // wall itself is passed over and the crate's face at 8 - 1 = 7 is 2.5 away. The trigger row
    // uses a direction of length 3 and still expects 1.5, so distance is in world units, not
    // multiples of the direction.
    const std::vector<Case> cases = {
        {"nearest solid, trigger skipped", {0, 0, 0}, {0, 0, 1}, 100, all, false, wall, 4, {0, 0, -1}},
        {"triggers asked for", {0, 0, 0}, {0, 0, 3}, 100, all, true, trigger, 1.5f, {0, 0, -1}},
        {"wall's layer masked out", {0, 0, 0}, {0, 0, 1}, 100, notWall, false, crate, 7, {0, 0, -1}},
        {"only the pillar's layer",
         {0, 0, 0},
         {0, 0, 1},
         100,
         onlyPillar,
         false,
         pillar->GetComponent<engine::Collider>(),
         14,
         {0, 0, -1}},
        {"a moving collider where it is now", {0, 0, 10}, {0, 0, 1}, 100, all, false, ball, 2, {0, 0, -1}},
        {"too short to reach the wall", {0, 0, 0}, {0, 0, 1}, 3.9f, all, false, nullptr, 0, {}},
        {"from inside the wall: the next one",
         {0, 0, 4.5f},
         {0, 0, 1},
         100,
         all,
         false,
         crate,
         2.5f,
         {0, 0, -1}},
        {"down onto the crate's top", {0, 5, 8}, {0, -1, 0}, 100, all, false, crate, 4, {0, 1, 0}},
        {"off to the side", {10, 0, 0}, {0, 0, 1}, 100, all, true, nullptr, 0, {}},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 100, all, true, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RaycastHit hit;
        const bool found =
            engine::Physics::Raycast(c.origin, c.direction, c.maxDistance, hit, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider, c.expected) << hit.collider->GetGameObject()->Name();
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-3f);
        // The direction is normalized here because of the row with length 3: 1.5 along it must
        // give z = 1.5, not 4.5. The zero direction never gets here, since its row expects a miss.
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0, 1e-4f);
        // Only the ball has a body; a hit on any of the static colliders must report null.
        EXPECT_EQ(hit.rigidbody, c.expected == ball ? ballBody : nullptr);
    }
}

// No step runs in this test, so what joins or is disabled must show in the very next ray.
TEST(Raycast, SeesStaticCollidersComeAndGo) {
    TestWorld w;
    engine::BoxCollider* near = StaticBox(w, "Near", {0, 0, 3}, Vec3(1));
    engine::BoxCollider* far = StaticBox(w, "Far", {0, 0, 6}, Vec3(1));
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, near);

    near->SetEnabled(false);
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, far);
    // Many at once rebuild the tree; the nearest new one wins.
    for (int i = 0; i < 200; ++i) StaticBox(w, "Post", {0, 0, 10.0f + i}, Vec3(0.5f));
    // Its near face is at z = 1, ahead of Far at 5.5 and the first post at 9.75.
    engine::BoxCollider* nearest = StaticBox(w, "Nearest", {0, 0, 1.5f}, Vec3(1));
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, nearest);
    // A static collider moved after it joined is found where it went once synced.
    nearest->GetTransform()->SetPosition({0, 0, -5});
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    // Nearest is now behind the origin and Near is still disabled, which leaves Far as the first
    // thing ahead.
    EXPECT_EQ(hit.collider, far);
}

}  // namespace
