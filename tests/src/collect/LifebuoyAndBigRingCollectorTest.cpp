// The lifebuoy collector (a neck that raises a bone) and the big-ring collector (a look-alike
// that only reports pickups in play).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CollectWorld.h"
#include "collect/BigRingCollector.h"
#include "collect/LifebuoyCollector.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace {

using collect_test::CollectWorld;
using collect_test::Line;
using collect_test::NeckRig;
using engine::GameObject;
using engine::Vec3;

// The bone's height per lifebuoy beyond the first, as a character built in world units sets it.
constexpr float kSpineFactor = 0.08f;

// The raw pointers in the rig and the collector refer to objects made in this fixture's world, so
// they are good only as long as that world and those objects live.
class LifebuoyTest : public ::testing::Test {
protected:
    // Rig() creates its objects without stepping, so the step at the end is the first frame the
    // rig and the collector go through together. The collector must be fully wired before it. The
    // curve falls from 1 to 0.5, which gives each lifebuoy of a neck a different width and lets
    // the tests tell them apart.
    void SetUp() override {
        rig = world.Rig();
        GameObject* bone = world.w.Create("HeadLift", rig.root->GetTransform());
        bone->GetTransform()->SetLocalPosition({0.01f, 0, 0.02f});
        collector = rig.root->AddComponent<LifebuoyCollector>();
        collector->cameraLookAt = rig.lookAt;
        collector->SpineBone = bone->GetTransform();
        collector->SpineFactor = kSpineFactor;
        collector->LifeBuoyHolder = rig.holder;
        collector->neckRingsPrefab = rig.ringPrefab;
        collector->damaggeEffectPrefab = rig.burstPrefab;
        collector->particleSpawnPoint = rig.spawnPoint;
        collector->headCollider = rig.head;
        collector->GoodiesCollectEffect = rig.effect;
        collector->ringScaleAnimationCurve = Line(1, 0.5f);
        world.w.Step();
    }
    engine::Transform* Bone() const { return collector->SpineBone.Get(); }

    CollectWorld world;
    NeckRig rig;
    LifebuoyCollector* collector = nullptr;
};

// The bone rises by kSpineFactor for each lifebuoy beyond the first, and none or one leaves it at
// 0. The collider grows from 1.858232 by 0.064128 per lifebuoy, so four give 2.114744. The look-at
// point sits at its built height of 1.705 for one lifebuoy, and moves about 0.15714 for each one
// more or fewer.
TEST_F(LifebuoyTest, TheNeckRaisesTheBoneTheLookAtPointAndTheCollider) {
    struct Case {
        const char* name;
        std::vector<int> calls;
        float bone, lookAt, colliderHeight;
    };
    const Case cases[] = {
        {"none", {0}, 0, 1.5478571f, 1.858232f},
        {"one", {1}, 0, 1.705f, 1.92236f},
        {"four", {4}, 3 * kSpineFactor, 2.1764287f, 2.114744f},
        {"five, then three", {5, 3}, 2 * kSpineFactor, 2.0192858f, 2.050616f},
        {"three, then none", {3, 0}, 0, 1.5478571f, 1.858232f},
    };
    // The cases share one collector, so each starts from the neck the case before it left. That
    // makes the order part of the test: "five, then three" grows a neck of four before shrinking
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n : c.calls) collector->MakeNeckWithRings(n);
        world.w.Step();
        const int n = c.calls.back();
        EXPECT_EQ(collector->showedLifebuoy, n);
        EXPECT_NEAR(collector->targetYOffcet, c.bone, 1e-6);
        EXPECT_NEAR(Bone()->LocalPosition().y, c.bone, 1e-6);
        EXPECT_NEAR(Bone()->LocalPosition().x, 0.01f, 1e-6);
        EXPECT_NEAR(rig.lookAt->GetTransform()->LocalPosition().y, c.lookAt, 1e-5);
        EXPECT_NEAR(rig.head->height, c.colliderHeight, 1e-5);
        EXPECT_NEAR(rig.head->center.y, c.colliderHeight / 2, 1e-5);
        // Entries from n upward must be inactive: if the list still holds lifebuoys 3 and 4 after
        // a shrink from five to three, they have to be hidden. Heights are checked for the shown
        // ones alone, 0.067 apart from 0 up.
        for (size_t i = 0; i < collector->Lifebuoys.size(); ++i) {
            engine::Transform* lifebuoy = collector->Lifebuoys[i].Get();
            EXPECT_EQ(lifebuoy->GetGameObject()->ActiveSelf(), static_cast<int>(i) < n) << i;
            if (static_cast<int>(i) < n) {
                EXPECT_NEAR(lifebuoy->LocalPosition().y, 0.067f * i, 1e-6);
            }
        }
        EXPECT_EQ(rig.body->GetBlendShapeWeight(0), 0) << "no blend shape on this neck";
    }
}

TEST_F(LifebuoyTest, AShrinkRescalesTheLifebuoysButKeepsTheBaseScalesTheyWereShownWith) {
    collector->MakeNeckWithRings(5);
    collector->MakeNeckWithRings(3);
    // Shown for a neck of five: c = 1 - i / 10, factor 1.08^4.
    const float five = 1.36048896f, three = 1.1664f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Transform* lifebuoy = collector->Lifebuoys[i].Get();
        const float c5 = 1 - 0.1f * i, c3 = 1 - 0.5f * i / 3;
        EXPECT_NEAR(lifebuoy->LocalScale().x, c3 * three, 1e-4);
        EXPECT_NEAR(lifebuoy->LocalScale().y, three, 1e-4);
        const Vec3 base = lifebuoy->GetGameObject()->GetComponent<NeckRingBehaviour>()->baseRingScale;
        EXPECT_NEAR(base.x, c5 * five, 1e-4);
        EXPECT_NEAR(base.y, five, 1e-4);
    }
}

TEST_F(LifebuoyTest, TheBoneKeepsItsHeightWhateverTheAnimationDoes) {
    // An animation that keys the bone 1 unit up.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Lift";
    clip->length = 1;
    clip->loop = true;
    // The track is named after the bone, a child of the root that carries the Animator. A single
    // key holds y at 1 for the whole clip, so a frame in which the animation had the last word
    // would read 1.
    clip->Track("HeadLift").localPosition.y = engine::AnimationCurve({{0, 1, 0, 0}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Lift", clip);
    controller->SetDefaultState("Lift");
    rig.root->AddComponent<engine::Animator>(controller);
    world.w.Step();
    // No lifebuoy is shown yet, and still the bone is at 0 instead of the keyed 1: the collector
    // holds the height even with an empty neck.
    EXPECT_EQ(Bone()->LocalPosition().y, 0);
    collector->MakeNeckWithRings(6);
    for (int frame = 0; frame < 5; ++frame) {
        world.w.Step();
        EXPECT_NEAR(Bone()->LocalPosition().y, 5 * kSpineFactor, 1e-6);
    }

    // Without a bone there is nothing to raise.
    collector->SpineBone = nullptr;
    // The target stays at the 0.4 left by the neck of six. A neck of two would have set it to 0.08
    // had there been a bone.
    collector->MakeNeckWithRings(2);
    world.w.Step();
    EXPECT_NEAR(collector->targetYOffcet, 5 * kSpineFactor, 1e-6);
}

class BigRingTest : public ::testing::Test {
protected:
    // The sparkles and the burst template are left unset, so a test that needs them assigns them
    // itself, and the others show the collector working without them.
    void SetUp() override {
        rig = world.Rig();
        collector = rig.root->AddComponent<BigRingCollector>();
        collector->PlayerSkinController = rig.skin;
        collector->ringsHolder = rig.holder;
        collector->neckRingsPrefab = rig.ringPrefab;
        collector->particleSpawnPoint = rig.spawnPoint;
        collector->headCollider = rig.head;
        collector->ringScaleAnimationCurve = Line(1, 0.5f);
        world.w.Step();
    }

    CollectWorld world;
    NeckRig rig;
    BigRingCollector* collector = nullptr;
};

// Zero rings give the same collider as one, 1.92236, where the lifebuoy neck shrinks to 1.858232.
// The weight goes to shape 1 on both body and hair and stays 0 until there is more than one ring.
TEST_F(BigRingTest, ItsNeckKeepsAOneRingColliderAndStretchesTheSecondShape) {
    struct Case {
        int n;
        float colliderHeight, weight;
    };
    for (const Case c : {Case{0, 1.92236f, 0}, Case{1, 1.92236f, 0}, Case{3, 2.050616f, 10.675f}}) {
        SCOPED_TRACE(c.n);
        collector->MakeNeckWithRings(c.n);
        EXPECT_EQ(collector->showedRings, c.n);
        EXPECT_NEAR(rig.head->height, c.colliderHeight, 1e-5);
        EXPECT_NEAR(rig.head->center.y, c.colliderHeight / 2, 1e-5);
        EXPECT_NEAR(rig.body->GetBlendShapeWeight(1), c.weight, 1e-4);
        EXPECT_NEAR(rig.hair->GetBlendShapeWeight(1), c.weight, 1e-4);
        EXPECT_EQ(rig.body->GetBlendShapeWeight(0), 0);
        EXPECT_NEAR(rig.lookAt->GetTransform()->LocalPosition().y, 1.705f, 1e-6) << "no look-at point";
    }
    // Laid out for two, the rings keep the base scales they were shown with: ring 0 in the
    // one-ring neck, ring 1 in the three-ring one.
    collector->MakeNeckWithRings(5);
    // The base scales checked below depend on the loop above. Ring 0 was first shown alone, at
    // 1.08^0 = 1, and ring 1 first in the neck of three, at 1.08^2 = 1.1664. Neither the growth to
    // five nor the cut to two replaces them, though the local scale becomes 1.08^1.
    collector->MakeNeckWithRings(2);
    auto base = [&](int i) {
        return collector->rings[i]->GetGameObject()->GetComponent<NeckRingBehaviour>()->baseRingScale;
    };
    EXPECT_NEAR(collector->rings[0]->LocalScale().y, 1.08f, 1e-5);
    EXPECT_NEAR(collector->rings[1]->LocalScale().y, 1.08f, 1e-5);
    EXPECT_NEAR(base(0).y, 1, 1e-5);
    EXPECT_NEAR(base(1).y, 1.1664f, 1e-4);
    EXPECT_NEAR(collector->rings[1]->LocalPosition().y, 0.067f, 1e-6);
}

// With both indices at -1 no body or hair is selected, and the neck call must still get through.
// The tag is put on the template so that its copies can be found by it; the empty result before a
// template is assigned also shows that the template itself is not counted. An argument of 4 still
// yields one burst object.
TEST_F(BigRingTest, WithoutAnEffectATemplateOrALookItsNeckAndBurstDoNothingMore) {
    rig.skin->bodyIndex = -1;
    rig.skin->hairIndex = -1;
    rig.burstPrefab->GetGameObject()->SetTag("Burst");
    collector->MakeNeckWithRings(2);
    collector->SpawnDamageEffect(4);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Burst").empty());
    collector->damaggeEffectPrefab = rig.burstPrefab;
    collector->SpawnDamageEffect(4);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Burst").size(), 1u);
}

// The log is cleared first so that the zero entries at the end speak for these three pickups
// alone. A ring raises GameC's count and plays Gold, a diamond adds one coin and plays Diamond,
// and an obstacle leaves the ring count at 1. Coins are compared with the amount read at the
// start, not with a fixed number.
TEST_F(BigRingTest, ItsPickupsRaiseTheCountButNotItsOwnNeck) {
    collector->GoodiesCollectEffect = rig.effect;
    engine::Debug::Clear();
    const int coins = CollectWorld::Coins();
    collector->OnTriggerEnter(world.Pickup("Ring")->GetComponent<engine::Collider>());
    EXPECT_EQ(world.game->RingCount(), 1);
    EXPECT_EQ(collector->showedRings, 0) << "nothing calls its neck";
    EXPECT_TRUE(rig.effect->Gold->IsPlaying());
    collector->OnTriggerEnter(world.Pickup("Diamond")->GetComponent<engine::Collider>());
    EXPECT_EQ(CollectWorld::Coins(), coins + 1);
    EXPECT_TRUE(rig.effect->Diamond->IsPlaying());
    collector->OnTriggerEnter(world.Pickup("Obstacle")->GetComponent<engine::Collider>());
    EXPECT_EQ(world.game->RingCount(), 1);
    EXPECT_EQ(engine::Debug::Entries().size(), 0u) << "no debug line";

    // Without sparkles it still reports.
    collector->GoodiesCollectEffect = nullptr;
    collector->OnTriggerEnter(world.Pickup("Ring")->GetComponent<engine::Collider>());
    EXPECT_EQ(world.game->RingCount(), 2);
}

}  // namespace
