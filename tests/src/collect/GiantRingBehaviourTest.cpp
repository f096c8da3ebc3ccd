// The giant ring: one run of RingCount + 1 rings for the first collider of the right layers.
#include <gtest/gtest.h>

#include "CollectWorld.h"
#include "collect/GiantRingBehaviour.h"
#include "engine/render/MeshRenderer.h"

namespace {

using collect_test::CollectWorld;
using engine::GameObject;

// Unity-style layer number used as a bit position: the mask 1u << 8 is 256, and a visitor matches
// when its own layer's bit is set in WhoCanCollect.
constexpr int kPlayerLayer = 8;

class GiantRingTest : public ::testing::Test {
protected:
    // No neck rig is built here: the rings are counted on the world's GameC, which Rings() reads,
    // so the tests need no collector. The closing step gives the new component a frame before a
    // test calls it.
    void SetUp() override {
        GameObject* object = world.w.Create("GiantRing");
        object->AddComponent<engine::BoxCollider>()->isTrigger = true;
        giant = object->AddComponent<GiantRingBehaviour>();
        giant->ringMesh =
            world.w.Create("Mesh", object->GetTransform())->AddComponent<engine::MeshRenderer>();
        giant->RingCount = 10;
        giant->WhoCanCollect = 1u << kPlayerLayer;
        world.w.Step();
    }
    engine::Collider* ColliderOnLayer(int layer) {
        GameObject* object = world.w.Create("Visitor");
        object->SetLayer(layer);
        return object->AddComponent<engine::SphereCollider>();
    }
    int Rings() const { return world.game->RingCount(); }

    CollectWorld world;
    GiantRingBehaviour* giant = nullptr;
};

// Four steps after the first ring the count is 5, one ring a frame. The same collider and then a
// second one enter in mid-run. Either would push the total past 11 if it started another run, and
// 20 steps leave ample time for the remaining six rings.
TEST_F(GiantRingTest, AddsRingCountPlusOneRingsOnceAFrameApart) {
    engine::Collider* player = ColliderOnLayer(kPlayerLayer);
    giant->OnTriggerEnter(player);
    EXPECT_EQ(Rings(), 1) << "the first ring at once";
    EXPECT_FALSE(giant->isActive);
    EXPECT_FALSE(giant->ringMesh->Enabled());
    EXPECT_TRUE(giant->GetGameObject()->ActiveSelf()) << "the ring stays for its run";
    world.w.Step(4);
    EXPECT_EQ(Rings(), 5);
    giant->OnTriggerEnter(player);
    giant->OnTriggerEnter(ColliderOnLayer(kPlayerLayer));
    world.w.Step(20);
    EXPECT_EQ(Rings(), 11) << "RingCount + 1, once";
}

// Measured from the first ring, the checks fall at 0.45, 0.55, 1.05 and 3.05 seconds, on either
// side of the 0.5 second wait. The last one shows the run ending at RingCount + 1 = 3.
TEST_F(GiantRingTest, WaitsItsDelayAfterEachRing) {
    giant->RingCount = 2;
    giant->deleyBetweenCollect = 0.5f;
    giant->OnTriggerEnter(ColliderOnLayer(kPlayerLayer));
    EXPECT_EQ(Rings(), 1);
    world.w.Simulate(0.45);
    EXPECT_EQ(Rings(), 1);
    world.w.Simulate(0.1);
    EXPECT_EQ(Rings(), 2);
    world.w.Simulate(0.5);
    EXPECT_EQ(Rings(), 3);
    world.w.Simulate(2);
    EXPECT_EQ(Rings(), 3);
}

// The mask holds bits 8 and 3, so layers 0, 2 and 31 miss it. The final entry on layer 3 proves
// that the refused colliders did not use up the single run.
TEST_F(GiantRingTest, AColliderOfAnotherLayerLeavesItArmedAndVisible) {
    giant->WhoCanCollect = (1u << kPlayerLayer) | (1u << 3);
    for (int layer : {0, 2, 31}) giant->OnTriggerEnter(ColliderOnLayer(layer));
    world.w.Step(5);
    EXPECT_EQ(Rings(), 0);
    EXPECT_TRUE(giant->isActive);
    EXPECT_TRUE(giant->ringMesh->Enabled());
    giant->OnTriggerEnter(ColliderOnLayer(3));
    EXPECT_EQ(Rings(), 1);
}

}  // namespace
