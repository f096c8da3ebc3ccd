// The standard collector: the neck it lays out for a ring count, its pool, the lost-rings
// burst, and the pickups it reports to the game controller.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CollectWorld.h"
#include "collect/RingCollector.h"
#include "engine/core/Log.h"
#include "player/PlayerMovementController.h"

namespace {

using collect_test::CollectWorld;
using collect_test::Line;
using collect_test::NeckRig;
using engine::GameObject;
using engine::Vec3;

// Both arguments are evaluated once into locals, so an expression with side effects is safe to
// pass, and the do/while makes the macro a single statement. The three checks don't stop the test,
// so one failure can still show which of x, y and z are off.
#define EXPECT_VEC3_NEAR(a, b, eps)         \
    do {                                    \
        const Vec3 a_ = (a), b_ = (b);      \
        EXPECT_NEAR(a_.x, b_.x, eps) << #a; \
        EXPECT_NEAR(a_.y, b_.y, eps) << #a; \
        EXPECT_NEAR(a_.z, b_.z, eps) << #a; \
    } while (0)

// A started world with a rig carrying a ring collector, wired as a character template wires it.
struct RingNeck {
    // This only wires fields. The hooks run at the first step, in Start(), so a test can still
    // place children in the holder before the collector looks at it.
    RingNeck() {
        rig = world.Rig();
        collector = rig.root->AddComponent<RingCollector>();
        collector->cameraLookAt = rig.lookAt;
        collector->PlayerSkinController = rig.skin;
        collector->ringsHolder = rig.holder;
        collector->neckRingsPrefab = rig.ringPrefab;
        collector->damaggeEffectPrefab = rig.burstPrefab;
        collector->particleSpawnPoint = rig.spawnPoint;
        collector->headCollider = rig.head;
        collector->GoodiesCollectEffect = rig.effect;
        // Wide at the bottom, half as wide at the top.
        collector->ringScaleAnimationCurve = Line(1, 0.5f);
    }
    // Runs the Start hooks of the rig and the collector.
    void Start() { world.w.Step(); }

    // The world owns the objects the rig and the collector point to, so these raw pointers must
    // not be used once it is gone.
    CollectWorld world;
    NeckRig rig;
    RingCollector* collector = nullptr;
};

// Inheriting RingNeck lets the tests use world, rig and collector by name.
class RingCollectorTest : public ::testing::Test, protected RingNeck {};

// A plain TEST with its own suite name, since GoogleTest doesn't let TEST and TEST_F share a
// suite. It builds its own RingNeck for each case instead of using the fixture.
TEST(RingCollector, TheNeckIsLaidOutForTheRingCount) {
    struct Case {
        const char* name;
        // The expected values belong to the last count. Earlier calls are there to show that
        // history doesn't matter: {5, 3} and {3, 3} must give the same neck as {3}.
        std::vector<int> calls;  // MakeNeckWithRings arguments, in order
        // The look-at height and the collider height rise linearly from their bare values, by
        // about 0.15714 and 0.064128 a ring. The weight is 5.3375 x (n - 1) and stays at 0 for a
        // bare neck: 3 rings give 10.675, 7 give 32.025.
        float lookAt, colliderHeight, weight;
        // (x, y) of the scale of every shown ring, bottom first (z equals x).
        std::vector<engine::Vec2> scales;
    };
    const Case cases[] = {
        {"no rings", {0}, 1.5478571f, 1.858232f, 0, {}},
        {"one ring", {1}, 1.705f, 1.92236f, 0, {{1, 1}}},
        {"three rings",
         {3},
         2.0192858f,
         2.050616f,
         10.675f,
         {{1.1664f, 1.1664f}, {0.972f, 1.1664f}, {0.7776f, 1.1664f}}},
        // Rings 3 and 4 go; 0-2 shrink from 1.08^4 to 1.08^2 and move along the width curve.
        {"five, then three",
         {5, 3},
         2.0192858f,
         2.050616f,
         10.675f,
         {{1.1664f, 1.1664f}, {0.972f, 1.1664f}, {0.7776f, 1.1664f}}},
        {"three twice",
         {3, 3},
         2.0192858f,
         2.050616f,
         10.675f,
         {{1.1664f, 1.1664f}, {0.972f, 1.1664f}, {0.7776f, 1.1664f}}},
        {"two, then none", {2, 0}, 1.5478571f, 1.858232f, 0, {}},
        {"none to seven at once",
         {0, 7},
         2.6478574f,
         2.307128f,
         32.025f,
         {{1.586874f, 1.586874f},
          {1.473526f, 1.586874f},
          {1.360178f, 1.586874f},
          {1.246830f, 1.586874f},
          {1.133482f, 1.586874f},
          {1.020134f, 1.586874f},
          {0.906785f, 1.586874f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case starts with an empty pool, so the pool size checked below comes
        // from this case's calls alone.
        RingNeck neck;
        neck.Start();
        const NeckRig& rig = neck.rig;
        RingCollector* collector = neck.collector;
        const Vec3 goldBefore = rig.effect->Gold->GetTransform()->Position();
        int longest = 0;
        for (int n : c.calls) {
            collector->MakeNeckWithRings(n);
            // Hidden rings stay in the pool, so its size follows the largest count asked for:
            // after {5, 3} it holds five rings, two of them inactive.
            longest = std::max(longest, n);
        }
        const int n = c.calls.back();
        EXPECT_EQ(collector->showedRings, n);

        const Vec3 lookAt = rig.lookAt->GetTransform()->LocalPosition();
        // x and z are the same in all cases: the ring count moves the look-at point in height
        // only.
        EXPECT_VEC3_NEAR(lookAt, Vec3(0.1f, c.lookAt, 0.2f), 1e-5);
        EXPECT_NEAR(rig.head->height, c.colliderHeight, 1e-5);
        // The centre is at half the height, so the collider grows upward while its bottom stays at
        // y = 0. Three rings give 2.050616 and a centre at 1.025308.
        EXPECT_VEC3_NEAR(rig.head->center, Vec3(0.05f, c.colliderHeight / 2, -0.02f), 1e-5);
        EXPECT_NEAR(rig.body->GetBlendShapeWeight(0), c.weight, 1e-4);
        EXPECT_NEAR(rig.hair->GetBlendShapeWeight(0), c.weight, 1e-4);
        EXPECT_EQ(rig.body->GetBlendShapeWeight(1), 0) << "only the configured shape";

        // Fatal on purpose, as are the size check on the scales and the null check: the loop
        // indexes and dereferences what they cover.
        ASSERT_EQ(collector->rings.size(), static_cast<size_t>(longest))
            << "made only when the neck is longer";
        ASSERT_EQ(c.scales.size(), static_cast<size_t>(n));
        for (int i = 0; i < longest; ++i) {
            SCOPED_TRACE(i);
            engine::Transform* ring = collector->rings[i].Get();
            ASSERT_TRUE(ring);
            EXPECT_EQ(ring->Parent(), rig.holder);
            EXPECT_EQ(ring->GetGameObject()->ActiveSelf(), i < n);
            // A hidden ring is checked for its parent and its inactive state, but its position and
            // scale are left open.
            if (i >= n) continue;
            const Vec3 scale(c.scales[i].x, c.scales[i].y, c.scales[i].x);
            EXPECT_NEAR(ring->LocalPosition().y, 0.067f * static_cast<float>(i), 1e-6);
            EXPECT_VEC3_NEAR(ring->LocalScale(), scale, 1e-4);
            // The ring's animations multiply baseRingScale, so it has to match the scale laid out
            // here, or the next animation would run at the wrong size.
            EXPECT_VEC3_NEAR(ring->GetGameObject()->GetComponent<NeckRingBehaviour>()->baseRingScale, scale,
                             1e-4);
        }
        // The gold sparkle sits on the top ring shown, on the bottom one of an empty neck, and
        // stays where it was while no ring was ever made.
        const Vec3 gold = rig.effect->Gold->GetTransform()->Position();
        if (longest == 0) {
            EXPECT_VEC3_NEAR(gold, goldBefore, 1e-6);
        } else {
            // With n = 3 this is ring 2. With n = 0 the index is held at 0, which exists because
            // some ring was made earlier.
            EXPECT_VEC3_NEAR(gold, collector->rings[std::max(n - 1, 0)]->Position(), 1e-6);
        }
    }
}

TEST_F(RingCollectorTest, ThePoolStartsWithTheHoldersChildrenAndReusesItsRingsInOrder) {
    // Two rings placed in the holder: they open the pool and keep their authored look.
    std::vector<GameObject*> authored;
    // The children have to exist before Start(), when the pool is filled. One is active and one
    // inactive, to show that filling it changes neither.
    for (bool active : {true, false}) {
        GameObject* ring = world.w.Create("Authored", rig.holder);
        ring->AddComponent<NeckRingBehaviour>();
        ring->SetActive(active);
        authored.push_back(ring);
    }
    Start();
    ASSERT_EQ(collector->rings.size(), 2u);
    // An active child doesn't count as a shown ring until a neck is asked for.
    EXPECT_EQ(collector->showedRings, 0);
    EXPECT_TRUE(authored[0]->ActiveSelf());
    EXPECT_FALSE(authored[1]->ActiveSelf());

    collector->MakeNeckWithRings(6);
    ASSERT_EQ(collector->rings.size(), 6u);
    EXPECT_EQ(collector->rings[0]->GetGameObject(), authored[0]);
    EXPECT_EQ(collector->rings[1]->GetGameObject(), authored[1]);
    // Recorded by address, so a ring replaced or reordered by the later calls would be noticed
    // even if the pool's size stayed the same.
    std::vector<engine::Transform*> pool;
    for (const auto& ring : collector->rings) pool.push_back(ring.Get());

    collector->MakeNeckWithRings(2);
    // Growing from 2 to 4 stays within the six rings already made, so neither the pool nor the
    // holder may gain a ring.
    collector->MakeNeckWithRings(4);
    ASSERT_EQ(collector->rings.size(), 6u);
    EXPECT_EQ(rig.holder->ChildCount(), 6u);
    for (size_t i = 0; i < pool.size(); ++i) {
        EXPECT_EQ(collector->rings[i].Get(), pool[i]) << i;
        EXPECT_EQ(pool[i]->GetGameObject()->ActiveSelf(), i < 4) << i;
    }
}

TEST_F(RingCollectorTest, AMissingBodyOrHairMeshIsSkipped) {
    Start();
    // Just the body lookup is broken here, and the hair must still get its weight for three rings,
    // 2 x 5.3375.
    rig.skin->bodyIndex = -1;  // no body look chosen
    collector->MakeNeckWithRings(3);
    EXPECT_EQ(rig.body->GetBlendShapeWeight(0), 0);
    EXPECT_NEAR(rig.hair->GetBlendShapeWeight(0), 10.675f, 1e-4);
    // With no skin controller at all, the neck must still be laid out and counted.
    collector->PlayerSkinController = nullptr;
    collector->MakeNeckWithRings(4);
    EXPECT_EQ(collector->showedRings, 4);
}

TEST_F(RingCollectorTest, EveryHitSpawnsItsOwnBurstThatLivesTwoSeconds) {
    Start();
    // The tag is put on the template so that its copies carry it and can be found. The template
    // itself isn't found, as one hit gives a count of one.
    rig.burstPrefab->GetGameObject()->SetTag("Burst");
    auto bursts = [] { return GameObject::FindGameObjectsWithTag("Burst"); };

    collector->SpawnDamageEffect(5);
    EXPECT_EQ(rig.burstPrefab->bursts.at(0).count, 5) << "the template itself keeps the count";
    EXPECT_EQ(rig.burstPrefab->bursts.at(0).time, 0);
    ASSERT_EQ(bursts().size(), 1u);
    GameObject* first = bursts()[0];
    EXPECT_EQ(first->GetTransform()->Parent(), nullptr);
    EXPECT_VEC3_NEAR(first->GetTransform()->Position(), rig.spawnPoint->Position(), 1e-6);
    EXPECT_NEAR(glm::dot(first->GetTransform()->Rotation(), rig.spawnPoint->Rotation()), 1, 1e-6);
    EXPECT_EQ(first->GetComponent<engine::ParticleSystem>()->EmittedCount(), 5);

    world.w.Simulate(1.0);
    collector->SpawnDamageEffect(3);
    ASSERT_EQ(bursts().size(), 2u);
    // The order in which the search returns the two bursts isn't relied on.
    GameObject* second = bursts()[0] == first ? bursts()[1] : bursts()[0];
    EXPECT_EQ(second->GetComponent<engine::ParticleSystem>()->EmittedCount(), 3);
    // A Ref turns false once its object is destroyed, which a raw pointer couldn't tell.
    const engine::Ref<GameObject> firstRef = first, secondRef = second;

    // The hits come at 0 s and 1.0 s, and the checks at 1.9, 2.1 and 3.1 s, on either side of the
    // first burst's end at 2 s and past the second's at 3 s.
    world.w.Simulate(0.9);
    EXPECT_TRUE(firstRef && secondRef);
    world.w.Simulate(0.2);
    EXPECT_FALSE(firstRef) << "2 s after its hit";
    EXPECT_TRUE(secondRef);
    world.w.Simulate(1.0);
    EXPECT_FALSE(secondRef);

    // The particle count is 16 bits wide.
    collector->SpawnDamageEffect(70000);
    // The count is held at the largest 16-bit value. Wrapping round would give 70000 - 65536 =
    // 4464.
    EXPECT_EQ(rig.burstPrefab->bursts.at(0).count, 65535);
}

TEST_F(RingCollectorTest, RingsAndDiamondsRunThroughAreReportedToTheGameController) {
    // Handed over to the controller, which then draws its neck.
    auto* movement = rig.root->AddComponent<PlayerMovementController>();
    movement->SetEnabled(false);
    // The controller reaches the collector through this link, so without it the neck wouldn't be
    // redrawn after a pickup.
    movement->collector = collector;
    Start();
    world.game->InitPlayer(rig.root->GetTransform());
    engine::Debug::Clear();

    GameObject* ring = world.Pickup("Ring");
    GameObject* diamond = world.Pickup("Diamond");
    GameObject* player = world.Pickup("Player");
    GameObject* plain = world.Pickup("Untagged");
    // Coins are compared with this starting balance, so the test doesn't depend on what is stored.
    const int coins = CollectWorld::Coins();
    struct Touch {
        const char* what;
        GameObject* pickup;
        int rings, coins;
        bool gold, diamond;
        size_t logged;  // "R" lines so far
    };
    // The rows build on one another: the ring and coin totals run on from row to row, so their
    // order matters.
    const Touch touches[] = {
        {"a ring", ring, 1, 0, true, false, 1},
        // Already taken: not counted again, the sparkle still plays.
        {"the same ring again", ring, 1, 0, true, false, 2},
        {"a diamond", diamond, 1, 1, false, true, 2},
        {"something tagged Player", player, 1, 1, false, false, 2},
        {"something untagged", plain, 1, 1, false, false, 2},
    };
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.what);
        // Both sparkles are stopped first, so that IsPlaying() tells what this touch started and
        // not what an earlier one left running.
        rig.effect->Gold->Stop();
        rig.effect->Diamond->Stop();
        collector->OnTriggerEnter(t.pickup->GetComponent<engine::Collider>());
        EXPECT_EQ(world.game->RingCount(), t.rings);
        EXPECT_EQ(collector->showedRings, t.rings) << "the controller redraws the neck at once";
        EXPECT_EQ(CollectWorld::Coins() - coins, t.coins);
        EXPECT_EQ(rig.effect->Gold->IsPlaying(), t.gold);
        EXPECT_EQ(rig.effect->Diamond->IsPlaying(), t.diamond);
        size_t logged = 0;
        for (const auto& line : engine::Debug::Entries()) logged += line.text == "R";
        EXPECT_EQ(logged, t.logged);
    }
    EXPECT_TRUE(ring->GetComponent<GoddiesPickupBehaviour>()->Enabled()) << "marked as taken";
    EXPECT_TRUE(diamond->GetComponent<GoddiesPickupBehaviour>()->Enabled());
    EXPECT_FALSE(player->GetComponent<GoddiesPickupBehaviour>()->Enabled());
}

}  // namespace
