// A neck ring's appear and disappear animations, stepped at the end of every frame.
#include <gtest/gtest.h>

#include "CollectWorld.h"
#include "collect/NeckRingBehaviour.h"

namespace {

using collect_test::CollectWorld;
using collect_test::Line;
using engine::GameObject;
using engine::Vec3;

// Frames of 1/64 s (exact in binary), animations of 0.15 s: steps run at t = 0, 1/64, ...,
// 9/64 (the last with p = 0.9375), and the end comes at the 10th end of frame (t = 10/64).
constexpr float kFrame = 1.0f / 64.0f;
constexpr int kStepsToEnd = 10;
const Vec3 kBase{2, 3, 4};

class NeckRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = world.w.Create("Ring");
        ring = object->AddComponent<NeckRingBehaviour>();
        object->SetActive(false);
        world.w.Step();  // the frame time is kFrame from here on
    }
    void WithAppearCurves(engine::AnimationCurve xz, engine::AnimationCurve y) {
        ring->addRingXZAnimationCurve = xz;
        ring->addRingYAnimationCurve = y;
    }
    void WithDisappearCurves() {
        ring->removeRingXZAnimationCurve = Line(1, 0);
        ring->removeRingYAnimationCurve = Line(1, 0.5f);
    }
    Vec3 Scale() const { return ring->GetTransform()->LocalScale(); }
    bool Active() const { return ring->GetGameObject()->ActiveSelf(); }

    CollectWorld world{kFrame};
    NeckRingBehaviour* ring = nullptr;
};

TEST_F(NeckRingTest, AppearingScalesAlongTheCurvesAndEndsOnTheLastStepBelowOne) {
    struct Case {
        const char* name;
        engine::AnimationCurve xz, y;
        Vec3 end;  // factors on the base scale at the end
    };
    const Case cases[] = {
        // Straight lines end short of full size: the last step is p = 0.9375.
        {"lines 0 to 1", Line(0, 1), Line(0, 1), {0.9375f, 0.9375f, 0.9375f}},
        // Curves already at 1 over their last stretch end at full size.
        {"at 1 from 0.8 on",
         engine::AnimationCurve({{0, 0, 0, 0}, {0.8f, 1, 0, 0}, {1, 1, 0, 0}}),
         engine::AnimationCurve({{0, 0.5f, 0, 0}, {0.8f, 1, 0, 0}, {1, 1, 0, 0}}),
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ring->GetGameObject()->SetActive(false);
        WithAppearCurves(c.xz, c.y);
        ring->ShowRing(kBase);
        EXPECT_TRUE(Active());
        EXPECT_EQ(ring->baseRingScale, kBase);
        // The first step runs at once.
        EXPECT_EQ(Scale(), Vec3(c.xz.Evaluate(0) * 2, c.y.Evaluate(0) * 3, c.xz.Evaluate(0) * 4));
        world.w.Step(3);
        const float p = 3 * kFrame / 0.15f;
        EXPECT_NEAR(Scale().x, c.xz.Evaluate(p) * 2, 1e-5);
        EXPECT_NEAR(Scale().y, c.y.Evaluate(p) * 3, 1e-5);
        world.w.Step(kStepsToEnd + 5);
        EXPECT_NEAR(Scale().x, c.end.x * 2, 1e-5);
        EXPECT_NEAR(Scale().y, c.end.y * 3, 1e-5);
        EXPECT_NEAR(Scale().z, c.end.z * 4, 1e-5);
        EXPECT_TRUE(Active());
    }
}

TEST_F(NeckRingTest, ANewBaseScaleTakesEffectAtTheNextStep) {
    WithAppearCurves(Line(0, 1), Line(0, 1));
    ring->ShowRing(kBase);
    world.w.Step(2);
    ring->SetBaseScale({10, 10, 10});
    world.w.Step();
    const float p = 3 * kFrame / 0.15f;
    EXPECT_NEAR(Scale().y, p * 10, 1e-5);
}

TEST_F(NeckRingTest, DisappearingEndsDeactivatedAtTheFirstEndOfFrameAfterItsDuration) {
    ring->ShowRing(kBase);  // no appear curves: shown at once, no animation
    EXPECT_TRUE(Active());
    WithDisappearCurves();
    ring->HideRing();
    EXPECT_EQ(Scale(), kBase * Vec3(1, 1, 1)) << "the first step, p = 0";
    world.w.Step(kStepsToEnd - 1);
    EXPECT_TRUE(Active());
    EXPECT_NEAR(Scale().x, (1 - 0.9375f) * 2, 1e-5);
    EXPECT_NEAR(Scale().y, (1 - 0.5f * 0.9375f) * 3, 1e-5);
    world.w.Step();
    EXPECT_FALSE(Active());
}

TEST_F(NeckRingTest, WithoutDisappearCurvesARingVanishesAtOnce) {
    ring->ShowRing(kBase);
    ring->removeRingXZAnimationCurve = Line(1, 0);  // one of the pair is not enough
    ring->HideRing();
    EXPECT_FALSE(Active());
}

TEST_F(NeckRingTest, ARingShownAgainWhileDisappearingStaysShown) {
    struct Case {
        const char* name;
        bool appearCurves;
    };
    for (const Case c : {Case{"appearing again", true}, Case{"without appear curves", false}}) {
        SCOPED_TRACE(c.name);
        ring->addRingXZAnimationCurve.reset();
        ring->addRingYAnimationCurve.reset();
        ring->ShowRing(kBase);
        WithDisappearCurves();
        if (c.appearCurves) WithAppearCurves(Line(0, 1), Line(0, 1));
        ring->HideRing();
        world.w.Step(4);
        ring->ShowRing(kBase);
        if (c.appearCurves) {
            EXPECT_EQ(Scale(), Vec3(0)) << "appearing from the start";
        }
        world.w.Step(3 * kStepsToEnd);
        EXPECT_TRUE(Active()) << "the disappear animation was stopped";
        if (c.appearCurves) {
            EXPECT_NEAR(Scale().y, 0.9375f * 3, 1e-5);
        }
    }
}

}  // namespace
