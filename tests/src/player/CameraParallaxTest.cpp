// The gyroscope tilt of the camera: accumulated, bounded, and held when the device stops.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/input/Input.h"
#include "player/CameraParallax.h"

using engine::Vec3;

namespace {

class CameraParallaxTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* parent = w.Create("ParallaxPivot");
        parent->GetTransform()->SetLocalEulerAngles({20, 0, 0});  // an authored pitch it keeps
        camera = w.Create("Camera", parent->GetTransform());
        parallax = camera->AddComponent<CameraParallax>();
        parallax->m_CameraParent = parent->GetTransform();
        w.Step();  // started
    }

    float Pitch() const { return engine::math::Signed(camera->GetTransform()->LocalEulerAngles().x); }
    Vec3 Parent() const { return camera->GetTransform()->Parent()->LocalEulerAngles(); }

    TestWorld w;
    engine::GameObject* camera = nullptr;
    CameraParallax* parallax = nullptr;
};

TEST_F(CameraParallaxTest, TiltsAgainstTheRotationRateWithinTheBounds) {
    // rate (rad/s) about the device's x and y axes, for `seconds`; then the expected pitch of
    // the camera and yaw of its parent, degrees (gain 5 per second).
    struct Case {
        float rateX, rateY, seconds;
        float pitch, yaw;
    };
    const Case cases[] = {
        {1, 0, 0.3f, -1.5f, 0},
        {0, -1, 0.3f, 0, 1.5f},
        {2, 2, 10, -3, -3},  // however long it turns, 3° at most
        {-2, -2, 10, 3, 3},
    };
    EXPECT_TRUE(engine::Input::GyroEnabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rateX << ", " << c.rateY);
        camera->GetTransform()->SetLocalEulerAngles({0, 0, 0});
        camera->GetTransform()->Parent()->SetLocalEulerAngles({20, 0, 0});
        engine::Input::SetGyroRate({c.rateX, c.rateY, 0});
        w.Simulate(c.seconds);
        // Held, not drifting back, once the device is still.
        engine::Input::SetGyroRate(Vec3(0));
        w.Simulate(1);
        EXPECT_NEAR(Pitch(), c.pitch, 1e-3f);
        EXPECT_NEAR(engine::math::Signed(Parent().y), c.yaw, 1e-3f);
        EXPECT_NEAR(Parent().x, 20, 1e-3f);
        EXPECT_NEAR(engine::math::Signed(Parent().z), 0, 1e-3f);
    }
}

TEST_F(CameraParallaxTest, AStillDeviceLeavesTheCameraAloneUntilSomethingChanges) {
    engine::Input::SetGyroRate(Vec3(0));
    w.Simulate(0.5f);
    engine::Transform* self = camera->GetTransform();
    engine::Transform* pivot = self->Parent();
    const uint64_t selfStamp = self->ChangeStamp(), pivotStamp = pivot->ChangeStamp();
    w.Simulate(0.5f);
    EXPECT_EQ(self->ChangeStamp(), selfStamp);
    EXPECT_EQ(pivot->ChangeStamp(), pivotStamp);

    // A rotation set from outside is read again, and a turning device turns the camera again.
    self->SetLocalEulerAngles({10, 0, 0});
    w.Simulate(0.5f);
    EXPECT_NEAR(Pitch(), 3, 1e-3f);  // brought within the bounds
    engine::Input::SetGyroRate({1, 0, 0});
    w.Simulate(0.3f);
    EXPECT_NEAR(Pitch(), 1.5f, 1e-3f);
    // New bounds count at once, though the device is still.
    engine::Input::SetGyroRate(Vec3(0));
    parallax->m_XAngleMinMax = {-1, 1};
    w.Simulate(0.1f);
    EXPECT_NEAR(Pitch(), 1, 1e-3f);
}

}  // namespace
