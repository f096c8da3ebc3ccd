// Obstacles: the kind and damage they report, what they leave behind, the lava's burn, the
// wall's ring limit and the laser's beam.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "TrackGame.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "track/Destroyeble.h"
#include "track/GroundObsticle.h"
#include "track/HandSlapObsticle.h"
#include "track/LaserObsticle.h"
#include "track/LavaObsticle.h"
#include "track/WallObsticle.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Drives obstacle components against a real game controller and checks what the character loses,
// what is left in the scene and when objects vanish. In the fixture tests an obstacle usually
// stands far from the character and hears contacts that the test builds with HitByPlayer; the
// block and the lava interval cases let physics produce the contact instead. The outcome is read
// back through the ring count, the recorded damage effects and lookups by object name. A frame has
// to run after setup before a contact is sent, and another after a hit before the obstacle is
// gone.
class Obstacles : public ::testing::Test {
public:
    // An object with a box and a Destroyeble whose broken version is a template "Broken", with
    // the obstacle kind T on it, out of the character's way: contacts come from the test.
    template <class T>
    T* Make(bool trigger = false) {
        // Objects get fixed names because the tests look them up by name afterwards. At z = 50 the
        // obstacle is well clear of the character at the origin, so no contact of physics adds to
        // the ones the test sends.
        GameObject* object = w.Create("Obstacle");
        object->GetTransform()->SetPosition({0, 0, 50});
        object->AddComponent<engine::BoxCollider>()->isTrigger = trigger;
        object->AddComponent<Destroyeble>()->destroyedVersion = broken;
        return object->AddComponent<T>();
    }
    // Finds objects in the scene by name. The template also carries the name "Broken", yet the
    // checks below expect no match before a hit, so a match means a copy was placed in the scene.
    static bool Exists(const char* name) { return GameObject::Find(name) != nullptr; }

    TestWorld w;
    // Built from w, so w has to stay declared above it: members are initialised in declaration
    // order.
    tracktest::TrackGame run{w};
    GameObject* broken = engine::CreateTemplate("Broken");
};

// Sends one player collision to an obstacle of each listed kind and follows the frames after it.
// All cases share one world, so a case has to clean up fully before the next one starts.
TEST_F(Obstacles, EachKindReportsItsKindCostsItsDamageAndLeavesWhatItHas) {
    struct Case {
        const char* name;
        // Returns the base type, so one loop can drive all kinds through the shared interface.
        std::function<Obstacle*(Obstacles&)> make;
        ObsticleType kind;
        bool leavesBrokenVersion;  // laser and lava skip the step that finds it
    };
    const Case cases[] = {
        {"ground", [](Obstacles& t) { return t.Make<GroundObsticle>(); }, ObsticleType::Ground, true},
        {"hand slap", [](Obstacles& t) { return t.Make<HandSlapObsticle>(); }, ObsticleType::Ground, true},
        {"laser", [](Obstacles& t) { return t.Make<LaserObsticle>(); }, ObsticleType::Ground, false},
        {"lava", [](Obstacles& t) { return t.Make<LavaObsticle>(); }, ObsticleType::Lava, false},
        {"solid wall", [](Obstacles& t) { return t.Make<WallObsticle>(); }, ObsticleType::Wall, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tops the neck up to 10 whatever the previous case left: 10 rings the first time, then 3,
        // because a case ends with 7.
        run.GiveRings(10 - run.Rings());
        Obstacle* obstacle = c.make(*this);
        // Set to 3 to differ from the default damage of 2 seen in the other tests, so 10 - 3 = 7
        // proves that the field is read.
        obstacle->damage = 3;
        w.Step();
        EXPECT_EQ(obstacle->ObsticleType(), c.kind);
        obstacle->OnCollisionEnter(run.HitByPlayer());
        EXPECT_EQ(run.Rings(), 7);
        // Checked before the next frame: the broken version appears during the collision call
        // itself, while the obstacle goes only when the frame ends.
        EXPECT_EQ(Exists("Broken"), c.leavesBrokenVersion);
        w.Step();
        EXPECT_FALSE(Exists("Obstacle")) << "gone at the end of the frame";
        // Lets the broken version live out its time. A leftover would be found by name in the next
        // case and fail the laser and lava rows, which expect none.
        w.Simulate(Destroyeble::kBrokenVersionLifetime);
        EXPECT_FALSE(Exists("Broken"));
    }
}

// With IsDestroyedAfterHit off, two collisions in the same frame both count: 10 - 2 - 2 = 6. The
// object named "Ring" has no "Player" tag and costs nothing.
TEST_F(Obstacles, OnlyThePlayerIsHitAndAnObstacleThatStaysHitsAtEveryNewCollision) {
    run.GiveRings(10);
    auto* obstacle = Make<GroundObsticle>();
    obstacle->IsDestroyedAfterHit = false;
    w.Step();
    engine::Collision other;
    other.gameObject = w.Create("Ring");
    obstacle->OnCollisionEnter(other);
    EXPECT_EQ(run.Rings(), 10);
    obstacle->OnCollisionEnter(run.HitByPlayer());
    obstacle->OnCollisionEnter(run.HitByPlayer());
    w.Step();
    EXPECT_EQ(run.Rings(), 6);
    EXPECT_TRUE(Exists("Obstacle"));
    EXPECT_FALSE(Exists("Broken"));
}

// The one test here in which a ground obstacle is hit by the moving body itself, so it covers the
// path from the physics contact to the rings and the broken version.
TEST_F(Obstacles, TheCharacterRunningIntoABlockLosesRingsAndLeavesItsBrokenVersionAtItsScale) {
    // A block of scale 2 stands 2 units ahead; the character flies into it at 2 units a second.
    GameObject* block = w.Create("Obstacle");
    block->GetTransform()->SetPosition({0, 0.5f, 3});
    block->GetTransform()->SetEulerAngles({0, 30, 0});
    block->GetTransform()->SetLocalScale(Vec3(2));
    // Size 0.5 times scale 2 gives a cube 1 unit wide. Turned by 30 degrees, its face meets the
    // capsule of radius 0.3 when the centres are (0.5 + 0.3) / cos 30 = 0.92 apart, so the
    // character travels about 2.08 units, roughly a second at speed 2.
    block->AddComponent<engine::BoxCollider>()->size = Vec3(0.5f);
    block->AddComponent<Destroyeble>()->destroyedVersion = broken;
    block->AddComponent<GroundObsticle>();
    // The test adds no body itself, so this one came with the obstacle. Being kinematic, it is not
    // pushed by the impact, which the position check below relies on.
    EXPECT_NE(block->GetComponent<engine::Rigidbody>(), nullptr) << "an obstacle always has a body";
    EXPECT_TRUE(block->GetComponent<engine::Rigidbody>()->isKinematic);
    run.GiveRings(5);
    run.body->velocity = {0, 0, 2};

    while (Exists("Obstacle") && w.Now() < 2) w.Step();
    const double hit = w.Now();
    EXPECT_NEAR(hit, 1.0, 0.1) << "the capsule reaches the turned block's nearest edge after about a second";
    EXPECT_EQ(run.Rings(), 3);
    // A single entry shows that the contact was counted once, with the 2 rings lost.
    EXPECT_EQ(run.collector->bursts, std::vector<int>{2});
    GameObject* left = GameObject::Find("Broken");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetTransform()->LocalScale(), Vec3(2));
    EXPECT_NEAR(glm::distance(left->GetTransform()->Position(), Vec3(0, 0.5f, 3)), 0, 1e-5);
    EXPECT_NEAR(left->GetTransform()->EulerAngles().y, 30, 1e-3);
    // Brackets the lifetime from both sides: still there 0.1 s before its end, gone 0.1 s after
    // it.
    w.Simulate(Destroyeble::kBrokenVersionLifetime - 0.1);
    EXPECT_TRUE(Exists("Broken"));
    w.Simulate(0.2);
    EXPECT_FALSE(Exists("Broken"));
}

// No Destroyeble is added by hand and its destroyedVersion stays unset, so this covers both the
// component that comes along and the missing template.
TEST_F(Obstacles, AGroundObstacleAlwaysCarriesADestroyebleAndOneWithoutATemplateLeavesNothing) {
    GameObject* object = w.Create("Obstacle");
    object->GetTransform()->SetPosition({0, 0, 50});
    object->AddComponent<GroundObsticle>();
    ASSERT_NE(object->GetComponent<Destroyeble>(), nullptr);
    // The count includes the obstacle. An equal count after Destroy means that no broken version
    // was added and that the list of roots did not shrink.
    const size_t before = w.Scene().RootObjects().size();
    object->GetComponent<Destroyeble>()->Destroy();
    w.Step();
    EXPECT_EQ(w.Scene().RootObjects().size(), before) << "nothing new in the scene";
}

// A world of its own per case (the game controller is the first one made).
TEST(Lava, BurnsAtTheTouchAndOncePerIntervalOfContact) {
    // The character stands on a lava patch that stays after hits; physics steps 0.02 s each.
    struct Case {
        int steps;  // of contact, the touch included
        int hits;
    };
    // With the touch as the first step, 25 steps leave 24 x 0.02 = 0.48 s of staying, short of the
    // 0.5 s interval. 28 steps leave 0.54 s and one burn, 80 leave 1.58 s and three, which makes
    // four hits with the touch.
    const Case cases[] = {
        {1, 1},  {25, 1},  // 0.5 s
        {28, 2}, {60, 3},  // 1.2 s: the touch and two more
        {80, 4},
    };
    for (const Case& c : cases) {
        TestWorld world;
        tracktest::TrackGame game(world);
        game.GiveRings(20);
        GameObject* patch = world.Create("Lava");
        auto* box = patch->AddComponent<engine::BoxCollider>();
        box->size = {4, 0.2f, 4};
        // Half the height below the origin puts the top of the patch at y = 0, exactly where the
        // bottom of the capsule is.
        box->center = {0, -0.1f, 0};
        auto* lava = patch->AddComponent<LavaObsticle>();
        // Otherwise the touch would remove the patch and no further contact could burn.
        lava->IsDestroyedAfterHit = false;
        // The character has no gravity by default; here it presses the capsule onto the patch to
        // keep the contact going.
        game.body->useGravity = true;
        world.Step();
        engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world.World());
        // Steps physics directly, so the number of contact steps is the one in the table and does
        // not depend on how frames and fixed steps line up.
        for (int i = 0; i < c.steps; ++i) physics.FixedStep(engine::Time::FixedDeltaTime());
        // A hit costs the default 2 rings; 20 rings cover the longest case, which loses 8.
        EXPECT_EQ(20 - game.Rings(), 2 * c.hits) << c.steps << " steps";
        EXPECT_EQ(lava->ObsticleType(), ObsticleType::Lava);
    }
}

TEST_F(Obstacles, LavaTouchedByAnythingElseBurnsNobodyButItsTimerRuns) {
    run.GiveRings(10);
    auto* lava = Make<LavaObsticle>();
    w.Step();
    engine::Collision other;
    other.gameObject = w.Create("Ring");
    // Each call adds one fixed step of 0.02 s, so 30 calls gather 0.6 s, past the interval,
    // without a burn.
    for (int i = 0; i < 30; ++i) lava->OnCollisionStay(other);
    EXPECT_EQ(run.Rings(), 10);
    EXPECT_NEAR(lava->timeOnObsticle, 0.6f, 1e-4);
    lava->OnCollisionStay(run.HitByPlayer());
    EXPECT_EQ(run.Rings(), 8) << "the time gathered meanwhile burns at the next contact";
    // The burn takes one interval off the timer instead of clearing it: 0.6 + 0.02 - 0.5 = 0.12.
    EXPECT_NEAR(lava->timeOnObsticle, 0.12f, 1e-4);
    EXPECT_TRUE(Exists("Obstacle")) << "burning is not the touch: the patch stays";
}

TEST(Wall, CutsTheNeckDownToItsLimitAndBreaks) {
    struct Case {
        int rings;
        int limit;
        int after;
    };
    // The result is the smaller of rings and limit: 10 is cut to 3, while 2 stays 2 because the
    // wall never adds rings. A limit of 0 takes the whole neck.
    const Case cases[] = {{10, 3, 3}, {2, 3, 2}, {3, 3, 3}, {5, 0, 0}};
    for (const Case& c : cases) {
        TestWorld world;
        tracktest::TrackGame game(world);
        game.GiveRings(c.rings);
        GameObject* object = world.Create("Wall");
        object->GetTransform()->SetPosition({0, 0, 50});
        // A trigger wall applies the ring limit. The solid wall in the kinds test hears
        // OnCollisionEnter instead and costs its damage.
        object->AddComponent<engine::BoxCollider>()->isTrigger = true;
        object->AddComponent<Destroyeble>()->destroyedVersion = engine::CreateTemplate("Broken");
        auto* wall = object->AddComponent<WallObsticle>();
        wall->RingsLimit = c.limit;
        world.Step();
        wall->OnTriggerEnter(world.Create("Ring")->AddComponent<engine::SphereCollider>());
        EXPECT_EQ(game.Rings(), c.rings);
        wall->OnTriggerEnter(game.capsule);
        EXPECT_EQ(game.Rings(), c.after) << c.rings << " rings, limit " << c.limit;
        // Holds for the limit of 0 too: losing the last ring to the wall reports no level end at
        // that moment.
        EXPECT_TRUE(game.ends.empty());
        world.Step();
        EXPECT_EQ(GameObject::Find("Wall"), nullptr);
        EXPECT_NE(GameObject::Find("Broken"), nullptr);
    }
}

// The beam, the text and the collider are checked after a single frame, so the shoot points and
// references have to be assigned before that frame.
TEST_F(Obstacles, ALaserDrawsItsBeamShowsItsDamageAndFitsItsColliderBetweenItsShootPoints) {
    GameObject* object = w.Create("Laser");
    object->GetTransform()->SetPosition({10, 0, 20});
    object->GetTransform()->SetEulerAngles({0, 90, 0});
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = {1, 0.2f, 0.3f};
    // Both x values start out wrong, so the checks show that x is replaced while the y and z of
    // size and centre are kept.
    box->center = {7, 1, 0.1f};
    auto* line = object->AddComponent<engine::LineRenderer>();
    auto* laser = object->AddComponent<LaserObsticle>();
    laser->firstShootPoint = w.Create("First", object->GetTransform())->GetTransform();
    laser->secondShootPoint = w.Create("Second", object->GetTransform())->GetTransform();
    laser->firstShootPoint->SetLocalPosition({-2, 1, 0});
    laser->secondShootPoint->SetLocalPosition({3, 1, 0});
    laser->laserCollider = box;
    laser->ringDamageText = w.Create("Text", object->GetTransform())->AddComponent<engine::TextMesh>();
    w.Step();

    // The points lie at local x = -2 and 3: the length is 5 and the middle is 0.5.
    EXPECT_EQ(box->size, Vec3(5, 0.2f, 0.3f));
    EXPECT_EQ(box->center, Vec3(0.5f, 1, 0.1f));
    EXPECT_EQ(laser->ringDamageText->Text(), "2");
    // The test never assigns lineRenderer; the laser finds the one on its own object.
    EXPECT_EQ(laser->lineRenderer.Get(), line);
    // The laser faces +x, so its local x runs along world -z.
    EXPECT_NEAR(glm::distance(line->GetPosition(0), Vec3(10, 1, 22)), 0, 1e-4);
    // The line holds world positions: local x = 3 lies at z = 20 - 3 = 17, and the first point, at
    // x = -2, at z = 22.
    EXPECT_NEAR(glm::distance(line->GetPosition(1), Vec3(10, 1, 17)), 0, 1e-4);
    EXPECT_EQ(laser->ObsticleType(), ObsticleType::Ground);
}

TEST_F(Obstacles, AHandSlapSpinsAboutItsUpAxisFromItsFirstFrame) {
    auto* slap = Make<HandSlapObsticle>();
    // 90 degrees a second at 60 frames a second is 1.5 degrees a frame. The turns add to the
    // starting angle of 10, which gives 56.5.
    slap->rotationForce = 90;
    slap->GetTransform()->SetEulerAngles({0, 10, 0});
    w.Step(30);
    // One turn at start, then one at the end of every frame: 31 turns of 1.5 degrees.
    EXPECT_NEAR(slap->GetTransform()->EulerAngles().y, 10 + 31 * 1.5f, 0.01);
}

}  // namespace
