// The camera keeps the horizontal extent of the view authored for 720 x 1280 on any screen.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "player/CameraConstantWidth.h"

namespace {

TEST(CameraConstantWidthTest, AdaptsTheViewToTheScreenItDrawsTo) {
    // Authored on the 720 x 1280 reference: 60° vertical, or an orthographic size of 5. The
    // screen changes after start, as a resized window does.
    struct Case {
        int width, height;
        bool orthographic;
        float widthOrHeight;
        float expected;  // vertical field of view (degrees) or orthographic size
    };
    const Case cases[] = {
        {720, 1280, false, 0, 60},            // the reference stays as authored
        {1080, 1920, false, 0, 60},           // same shape, more pixels
        {720, 1560, false, 0, 70.26394f},     // 9 : 19.5 is taller: wider vertically
        {1080, 1080, false, 0, 35.98340f},    // a square is wider: narrower vertically
        {720, 1560, false, 1, 60},            // keeping the authored view
        {720, 1560, false, 0.5f, 65.13197f},  // halfway
        {720, 1560, true, 0, 6.09375f},      {1080, 1080, true, 0, 2.8125f}, {720, 1560, true, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << (c.orthographic ? " ortho " : " ") << c.widthOrHeight);
        TestWorld w;
        auto* object = w.Create("Main Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 5;
        auto* width = object->AddComponent<CameraConstantWidth>();
        width->m_WidthOrHeight = c.widthOrHeight;
        w.Step();
        EXPECT_NEAR(width->m_HorizontalFov, 35.98340f, 1e-3f);
        engine::Screen::SetSize(c.width, c.height);
        w.Step();
        EXPECT_NEAR(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.expected, 1e-3f);
    }
}

TEST(CameraConstantWidthTest, WithoutACameraItSaysSoAndDoesNothing) {
    TestWorld w;
    w.Create("NoCamera")->AddComponent<CameraConstantWidth>();
    w.Step(2);
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error), 1u);
}

}  // namespace
