// The camera's conversions between screen pixels and world space.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "VectorMatchers.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace {

TEST(Camera, ScreenPointsMapToTheViewAndBack) {
    TestWorld w;
    auto* object = w.Create("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), camera);
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10;  // 60° at 10 units
    const float aspect = 720.0f / 1280.0f;
    struct Case {
        engine::Vec3 screen, world;
    };
    const Case cases[] = {
        {{360, 640, 10}, {0, 0, 10}},                    // the centre, straight ahead
        {{720, 640, 10}, {halfHeight * aspect, 0, 10}},  // the right edge is +x
        {{360, 1280, 10}, {0, halfHeight, 10}},          // the top is +y
        {{0, 0, 10}, {-halfHeight * aspect, -halfHeight, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(NearEach(camera->ScreenToWorldPoint(c.screen), c.world, 1e-3));
        EXPECT_TRUE(NearEach(camera->WorldToScreenPoint(c.world), c.screen, 1e-3));
    }
    // Turned right by 90°, the camera looks along +x and its screen right is -z.
    object->GetTransform()->SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(NearEach(camera->ScreenToWorldPoint({360, 640, 10}), {10, 0, 0}, 1e-3));
    EXPECT_TRUE(NearEach(camera->ScreenToWorldPoint({720, 640, 10}), {10, 0, -halfHeight * aspect}, 1e-3));
}

TEST(Camera, TheProjectionPutsTheRightOfTheViewOnTheRightOfTheScreen) {
    TestWorld w;
    auto* camera = w.Create("Camera")->AddComponent<engine::Camera>();
    const engine::Vec4 clip =
        camera->ProjectionMatrix() * camera->ViewMatrix() * engine::Vec4(1, 0.5f, 10, 1);
    EXPECT_GT(clip.x / clip.w, 0);
    EXPECT_GT(clip.y / clip.w, 0);
    EXPECT_GT(clip.w, 0) << "in front of the camera";
}

TEST(Camera, FieldsOfViewConvertBetweenAxes) {
    const float h = engine::Camera::HorizontalFieldOfView(60, 720.0f / 1280.0f);
    EXPECT_NEAR(engine::Camera::VerticalFieldOfView(h, 720.0f / 1280.0f), 60, 1e-4);
    EXPECT_LT(h, 60);
}

}  // namespace
