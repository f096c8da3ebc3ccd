// The movers: the rotate control's turns over game time, moving back, pinning to the origin
// and undoing local turns.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "track/TrackMovers.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::tween::Ease;

TEST(ObjectRotateControl, TurnsOnceOrAgainAndAgainByItsValueEveryItsTime) {
    struct Case {
        bool loop;
        Ease ease;
        double at;
        float yaw;
    };
    // A quarter turn in half a second.
    const Case cases[] = {
        {false, Ease::Linear, 0.25, 45},    {false, Ease::Linear, 0.5, 90}, {false, Ease::Linear, 2.0, 90},
        {false, Ease::InQuad, 0.25, 22.5f}, {true, Ease::Linear, 1.0, 180}, {true, Ease::Linear, 1.75, 315},
        {true, Ease::Linear, 2.25, 45},  // four and a half quarter turns: past a full turn
    };
    for (const Case& c : cases) {
        TestWorld w;
        ObjectRotateControl* control = nullptr;
        w.BuildScene([&] {
            control = w.Create("Spinner")->AddComponent<ObjectRotateControl>();
            control->_isLoop = c.loop;
            control->_rotateEaseType = c.ease;
            control->_rotateValue = {0, 90, 0};
            control->_rotateSpeed = 0.5f;
        });
        while (w.Now() < c.at - 1e-6 || w.Frame() < 0) w.Step();
        EXPECT_NEAR(control->GetTransform()->EulerAngles().y, c.yaw, 0.05)
            << (c.loop ? "looping" : "once") << " at " << c.at;
        EXPECT_EQ(control->_rotateSequence.IsPlaying(), c.loop || c.at < 0.5);
    }
}

TEST(Movers, MoveBackGoesBackwardsAlongItsOwnAxisAtItsSpeed) {
    TestWorld w;
    GameObject* object = w.Create("Block");
    object->GetTransform()->SetEulerAngles({0, 90, 0});  // facing +x: backwards is -x
    object->AddComponent<MoveBack>()->speed = 3;
    w.Step(61);  // one second of frame time after the first frame
    EXPECT_NEAR(object->GetTransform()->Position().x, -3 * 61 / 60.0f, 1e-3);
    EXPECT_NEAR(object->GetTransform()->Position().z, 0, 1e-4);
}

// Moves its object every frame.
struct Drift : engine::Behaviour {
    void Update() override { GetTransform()->Translate({1, 0, 0}); }
};

// Turns its object every frame.
struct Twist : engine::Behaviour {
    void Update() override { GetTransform()->Rotate({10, 20, 30}); }
};

TEST(Movers, DoNotMoveStaysAtTheOriginAndLocalRotationSetZeroUndoesLocalTurns) {
    TestWorld w;
    GameObject* parent = w.Create("Parent");
    parent->AddComponent<Drift>();
    parent->GetTransform()->SetEulerAngles({0, 45, 0});
    GameObject* pinned = w.Create("Pinned", parent->GetTransform());
    pinned->GetTransform()->SetLocalPosition({2, 0, 0});
    pinned->AddComponent<DoNotMove>();
    GameObject* upright = w.Create("Upright", parent->GetTransform());
    upright->AddComponent<Twist>();
    upright->AddComponent<LocalRotationSetZero>();
    w.Step(5);
    EXPECT_GT(glm::length(parent->GetTransform()->Position()), 4);
    EXPECT_NEAR(glm::length(pinned->GetTransform()->Position()), 0, 1e-4);
    EXPECT_NEAR(upright->GetTransform()->EulerAngles().y, 45, 1e-3) << "only the parent's turn is left";
    EXPECT_EQ(upright->GetTransform()->LocalRotation(), engine::Quat(1, 0, 0, 0));
}

}  // namespace
