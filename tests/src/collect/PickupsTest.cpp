// The pickups' removal once collected, and the coin that flies to the coin counter.
#include <cmath>

#include <gtest/gtest.h>

#include "CollectWorld.h"
#include "collect/CoinMove.h"
#include "collect/GoddiesPickupBehaviour.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace {

using collect_test::CollectWorld;
using engine::GameObject;
using engine::Vec3;

// Frames of 1/64 s, exact in binary: the 0.15 s shrink ends at the 10th frame after it starts.
constexpr float kFrame = 1.0f / 64.0f;

TEST(GoddiesPickup, ACollectedPickupTriggersNoMoreShrinksAwayAndGoesTheFrameAfter) {
    CollectWorld world(kFrame);
    GameObject* pickup = world.Pickup("Diamond");
    pickup->GetTransform()->SetLocalScale(Vec3(2));
    auto* collider = pickup->GetComponent<engine::Collider>();
    world.w.Step(3);
    EXPECT_TRUE(collider->Enabled()) << "a live pickup waits, disabled";
    EXPECT_EQ(pickup->GetTransform()->LocalScale(), Vec3(2));

    world.game->DiamondCollected(pickup);  // enables its pickup component
    const engine::Ref<GameObject> alive = pickup;
    world.w.Step();  // its start-up step
    EXPECT_FALSE(collider->Enabled());
    world.w.Step(4);
    EXPECT_NEAR(pickup->GetTransform()->LocalScale().x, 2 * (1 - 4 * kFrame / 0.15f), 1e-5);
    world.w.Step(5);
    ASSERT_TRUE(alive);
    EXPECT_GT(pickup->GetTransform()->LocalScale().y, 0);
    world.w.Step();
    ASSERT_TRUE(alive) << "shrunk to nothing in 0.15 s";
    EXPECT_EQ(pickup->GetTransform()->LocalScale(), Vec3(0));
    world.w.Step();
    EXPECT_FALSE(alive) << "destroyed the frame after";
}

// A main camera at the origin looking along +z and a coin counter at the top of the screen.
class CoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* eye = world.w.Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        counter = world.w.Create("Coins");
        counter->SetTag("CoinUI");
        counter->GetTransform()->SetPosition({360, 1200, 0});
        destination = engine::Camera::Main()->ScreenToWorldPoint({360, 1200, 5});
    }

    // A coin at `position` attracted by objects tagged `targetTag`, created as a template
    // instance is: its fields are set before it wakes.
    CoinMove* Coin(Vec3 position, const char* targetTag = "Player") {
        GameObject* object = world.w.Create("Coin");
        object->SetActive(false);
        object->GetTransform()->SetPosition(position);
        auto* coin = object->AddComponent<CoinMove>();
        coin->_targetTag = targetTag;
        object->SetActive(true);
        return coin;
    }
    GameObject* Target(Vec3 position) {
        GameObject* target = world.w.Create("Target");
        target->SetTag("Player");
        target->GetTransform()->SetPosition(position);
        target->AddComponent<engine::SphereCollider>();
        return target;
    }

    CollectWorld world;
    GameObject* counter = nullptr;
    Vec3 destination{0};
};

TEST_F(CoinTest, ACoinFliesToTheCounterAndSwitchesOffWithinFiveUnitsOfIt) {
    Target({0, -50, 0});  // far away: no pull
    const Vec3 away = glm::normalize(Vec3(1, -2, 0.5f));
    struct Case {
        const char* name;
        float start;  // distance from the counter point
    };
    for (const Case c : {Case{"far", 20}, Case{"just outside", 5.2f}, Case{"within reach", 3}}) {
        SCOPED_TRACE(c.name);
        CoinMove* coin = Coin(destination + away * c.start);
        EXPECT_EQ(coin->_targetPosition, destination);
        EXPECT_EQ(coin->_coinPoint, Vec3(360, 1200, 5));
        float expected = c.start;
        for (int frame = 0; frame < 100 && coin->GetGameObject()->ActiveSelf(); ++frame) {
            world.w.Step();
            // Each frame covers the fraction frame time x 5 of the remaining way.
            expected *= 1 - world.w.FrameTime() * 5;
            const float distance = glm::distance(coin->GetTransform()->Position(), destination);
            EXPECT_NEAR(distance, expected, 1e-3) << frame;
            EXPECT_EQ(coin->GetGameObject()->ActiveSelf(), expected >= 5)
                << "switched off the first frame within 5";
        }
        EXPECT_FALSE(coin->GetGameObject()->ActiveSelf());
    }
}

TEST_F(CoinTest, ANearbyTargetPullsTheCoinAndTouchingItDestroysIt) {
    GameObject* target = Target(destination + Vec3(0, -30, 0));
    CoinMove* coin = Coin(destination + Vec3(0, -27, 0));
    ASSERT_EQ(coin->_targetTransform.Get(), target->GetTransform());
    world.w.Step();
    const float dt = world.w.FrameTime();
    // Pulled a fraction dt x 5 toward the target (3 below), then toward the counter point.
    const float afterPull = -27 - 3 * dt * 5;
    EXPECT_NEAR(coin->GetTransform()->Position().y - destination.y, afterPull * (1 - dt * 5), 1e-3);

    // Touching something else changes nothing; touching the target destroys the coin.
    const engine::Ref<GameObject> alive = coin->GetGameObject();
    coin->OnTriggerEnter(world.Pickup("Ring")->GetComponent<engine::Collider>());
    world.w.Step();
    EXPECT_TRUE(alive);
    coin->OnTriggerEnter(target->GetComponent<engine::Collider>());
    world.w.Step();
    EXPECT_FALSE(alive);
}

TEST_F(CoinTest, WithoutATargetObjectOrACounterTheCoinStaysPut) {
    const Vec3 start = destination + Vec3(0, 0, 40);
    CoinMove* lonely = Coin(start, "Nobody");
    world.w.Step(10);
    EXPECT_EQ(lonely->GetTransform()->Position(), start) << "no target object: nothing at all";

    engine::Destroy(counter);
    world.w.Step();
    engine::Debug::Clear();
    GameObject* target = Target(start + Vec3(0, 2, 0));
    CoinMove* coin = Coin(start);
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u) << "no counter to fly to";
    world.w.Step(60);
    EXPECT_LT(glm::distance(coin->GetTransform()->Position(), target->GetTransform()->Position()), 0.05f)
        << "still pulled by its target";
    EXPECT_TRUE(coin->GetGameObject()->ActiveSelf());
}

}  // namespace
