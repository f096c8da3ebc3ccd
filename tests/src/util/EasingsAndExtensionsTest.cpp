// Easing functions, the tween curves and settings, and the small vector/colour/object helpers.
#include <cmath>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "util/CoroutineTemplate.h"
#include "util/EasingsHelper.h"
#include "util/Extensions.h"

using engine::Vec2;
using engine::Vec3;

// Compares small pure functions with tables of known values: the easings at chosen points and at
// the joins of their pieces, the two tween curves, the settings' defaults and the vector and
// colour helpers. Results of floating-point formulas get a small tolerance, while values that are
// only stored or copied are compared exactly. Only the last test needs a world, because it
// switches a real object on and off.
TEST(EasingsHelper, ValuesAtChosenPoints) {
    struct Case {
        EaseType ease;
        float x;
        float expected;
    };
    // Worked points: the sine at 0.25 is (1 - cos 45°) / 2 = 0.1464466, and the bounce at 0.2 is
    // 7.5625 x 0.04 = 0.3025. The elastic ends at 1 + 0.5 / 1024 = 1.000488, not at exactly 1.
    const Case cases[] = {
        {EaseType::easeNone, 0.3f, 0.3f},
        {static_cast<EaseType>(9), 0.3f, 0.3f},  // unknown types pass x through
        {EaseType::easeInOutSine, 0.0f, 0.0f},
        {EaseType::easeInOutSine, 0.25f, 0.1464466f},
        {EaseType::easeInOutSine, 0.5f, 0.5f},
        {EaseType::easeInOutSine, 1.0f, 1.0f},
        // One point on each of the four arcs of the bounce, and both ends.
        {EaseType::easeOutBounce, 0.0f, 0.0f},
        {EaseType::easeOutBounce, 0.2f, 0.3025f},
        {EaseType::easeOutBounce, 0.5f, 0.765625f},
        {EaseType::easeOutBounce, 0.8f, 0.9400000f},
        {EaseType::easeOutBounce, 0.95f, 0.9845312f},
        {EaseType::easeOutBounce, 1.0f, 1.0f},
        // The elastic has no special case at its ends.
        {EaseType::easeOutElastic, 0.0f, 0.0f},
        {EaseType::easeOutElastic, 0.5f, 1.015625f},
        {EaseType::easeOutElastic, 1.0f, 1.000488f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.x);
        EXPECT_NEAR(EasingsHelper::EaseValue(c.x, c.ease), c.expected, 2e-6f);
    }
    // Calling an easing directly and choosing it by type must give the identical float, so no
    // tolerance is used.
    EXPECT_EQ(EasingsHelper::easeOutBounce(0.8f), EasingsHelper::EaseValue(0.8f, EaseType::easeOutBounce));
    EXPECT_EQ(EasingsHelper::easeOutElastic(0.3f), EasingsHelper::EaseValue(0.3f, EaseType::easeOutElastic));
}

TEST(EasingsHelper, BounceArcsMeetAtTheirBounds) {
    // Wrong arc constants show as a jump where one arc hands over to the next.
    const float bounds[] = {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f};
    for (float b : bounds) {
        SCOPED_TRACE(b);
        // nextafter gives the closest float below the bound, which still belongs to the earlier
        // arc, while the bound itself belongs to the later one. Both should be 1: at the first
        // bound, 7.5625 x (1 / 2.75)² = 1.
        const float below = EasingsHelper::easeOutBounce(std::nextafter(b, 0.0f));
        EXPECT_NEAR(below, 1.0f, 1e-5f);
        EXPECT_NEAR(EasingsHelper::easeOutBounce(b), 1.0f, 1e-5f);
    }
}

TEST(CoroutineTemplateCurves, LinearAndEaseInOut) {
    struct Case {
        float k, linear, easeInOut;
    };
    // The ease at 0.25 is 3 x 0.0625 - 2 x 0.015625 = 0.15625. The points 0, 0.5 and 1 are the
    // same on both curves, so only 0.25 tells them apart.
    const Case cases[] = {{0, 0, 0}, {0.25f, 0.25f, 0.15625f}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}};
    const engine::AnimationCurve linear = CoroutineTemplate::LinearCurve();
    const engine::AnimationCurve ease = CoroutineTemplate::EaseInOutCurve();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_NEAR(linear.Evaluate(c.k), c.linear, 1e-6f);
        EXPECT_NEAR(ease.Evaluate(c.k), c.easeInOut, 1e-6f);
    }
}

TEST(CoroutineTemplateSettings, DefaultsAndAMissingCurve) {
    const CoroutineTemplate::Settings d;
    EXPECT_FALSE(d.invokeOnceBeforeDelay);
    EXPECT_EQ(d.delay, 0);
    EXPECT_FALSE(d.pingPong);
    EXPECT_FALSE(d.repeat);
    EXPECT_EQ(d.interval, 0);
    EXPECT_EQ(d.curve, CoroutineTemplate::LinearCurve());

    // The delay and the interval differ, so mixing them up would show. A curve of nullopt falls
    // back to the linear one, whereas the curve passed further down is kept.
    const CoroutineTemplate::Settings given(true, 0.5f, true, true, 0.25f, std::nullopt);
    EXPECT_TRUE(given.invokeOnceBeforeDelay);
    EXPECT_EQ(given.delay, 0.5f);
    EXPECT_TRUE(given.pingPong);
    EXPECT_TRUE(given.repeat);
    EXPECT_EQ(given.interval, 0.25f);
    EXPECT_EQ(given.curve, CoroutineTemplate::LinearCurve());
    EXPECT_EQ(
        CoroutineTemplate::Settings(false, 0, false, false, 0, CoroutineTemplate::EaseInOutCurve()).curve,
        CoroutineTemplate::EaseInOutCurve());
}

TEST(Extensions, VectorsAndColours) {
    // The components all differ and none is 9, so a helper that wrote to the wrong one would be
    // caught.
    const Vec3 v{1, 2, 3};
    EXPECT_EQ(Extensions::WithX(v, 9), Vec3(9, 2, 3));
    EXPECT_EQ(Extensions::WithY(v, 9), Vec3(1, 9, 3));
    EXPECT_EQ(Extensions::WithZ(v, 9), Vec3(1, 2, 9));
    EXPECT_EQ(Extensions::WithY(Vec2(1, 2), 9), Vec2(1, 9));
    EXPECT_EQ(Extensions::ToVector3(Vec2(3, 4)), Vec3(3, 4, 0));
    EXPECT_EQ(Extensions::WithAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.5f), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST(Extensions, ActivateAndDeactivateSceneObjects) {
    TestWorld w;
    engine::GameObject* g = w.Create("Panel");
    engine::Transform* component = g->GetTransform();
    // Given a component, the helpers act on the object that carries it. Each call starts from the
    // opposite state, so one that did nothing would fail.
    Extensions::SetInactive(component);
    EXPECT_FALSE(g->ActiveSelf());
    Extensions::SetActive(component);
    EXPECT_TRUE(g->ActiveSelf());
    g->SetActive(false);
    Extensions::SetActive(g);
    EXPECT_TRUE(g->ActiveSelf());
}
