// The movers: the rotate control's turns over game time, moving back, pinning to the origin
// and undoing local turns.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "player/CameraController.h"
#include "track/HandSlapObsticle.h"
#include "track/PlayReach.h"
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

// Turns its object about its up axis by a speed × frame time at start and at the end of
// every frame.
struct Turner : engine::Behaviour {
    float speed = 0;
    void Start() override { StartCoroutine(Turn()); }
    engine::Routine Turn() {
        while (true) {
            GetTransform()->Rotate({0, speed * engine::Time::DeltaTime(), 0}, true);
            co_await engine::WaitForEndOfFrame{};
        }
    }
};

// Moves its object back along its own axis by a speed × frame time every frame.
struct Slider : engine::Behaviour {
    float speed = 0;
    void Update() override { GetTransform()->Translate({0, 0, -speed * engine::Time::DeltaTime()}, true); }
};

// Near play, with frame times that vary, the hazards move by exactly the steps they always
// took, to the last bit.
TEST(Movers, NearPlayTheHazardsMoveByTheSameStepsAsEver) {
    TestWorld w;
    GameObject *slap = nullptr, *turner = nullptr, *back = nullptr, *slider = nullptr;
    w.BuildScene([&] {
        GameObject* camera = w.Create("Camera Rig");
        camera->AddComponent<CameraController>();
        w.Create("Main Camera", camera->GetTransform())->AddComponent<engine::Camera>();
        slap = w.Create("Slap");
        slap->AddComponent<HandSlapObsticle>()->rotationForce = 217;
        turner = w.Create("Turner");
        turner->AddComponent<Turner>()->speed = 217;
        for (GameObject** o : {&back, &slider}) {
            *o = w.Create("Back");
            (*o)->GetTransform()->SetEulerAngles({0, 33, 0});
        }
        back->AddComponent<MoveBack>()->speed = 1.7f;
        slider->AddComponent<Slider>()->speed = 1.7f;
    });
    for (int frame = 0; frame < 300; ++frame) w.World().Tick(frame % 3 == 0 ? 1 / 30.0f : 1 / 61.0f);
    EXPECT_EQ(slap->GetTransform()->LocalRotation(), turner->GetTransform()->LocalRotation());
    EXPECT_EQ(back->GetTransform()->Position(), slider->GetTransform()->Position());
}

// Hazards far beyond what the follow camera shows keep still, and take on coming near the
// pose they would have had; near ones move at every frame.
TEST(Movers, FarFromPlayTheyRestAndComingNearTheyTakeThePoseTheTimeGives) {
    struct Case {
        std::string what;
        std::function<void(GameObject*)> add;
    };
    const std::vector<Case> cases = {
        {"a hand slap's spin",
         [](GameObject* o) { o->AddComponent<HandSlapObsticle>()->rotationForce = 200; }},
        {"moving back",
         [](GameObject* o) {
             o->GetTransform()->SetEulerAngles({0, 30, 0});
             o->AddComponent<MoveBack>()->speed = 1.5f;
         }},
        {"an eased turn, looping",
         [](GameObject* o) {
             auto* control = o->AddComponent<ObjectRotateControl>();
             control->_rotateValue = {0, 360, 0};
             control->_rotateSpeed = 1.2f;
             control->_rotateEaseType = Ease::InOutQuad;
             control->_isLoop = true;
         }},
        {"a turn that ends while far",
         [](GameObject* o) {
             auto* control = o->AddComponent<ObjectRotateControl>();
             control->_rotateValue = {20, 90, 0};
             control->_rotateSpeed = 0.5f;
         }},
    };
    constexpr int kFarUntil = 150, kFrames = 240;
    struct Pose {
        Vec3 position;
        engine::Quat rotation;
    };
    // Plays the hazard at the origin with the camera at `far` until `farUntil`, then near;
    // the poses of every frame.
    const auto play = [](const Case& c, Vec3 far, int farUntil) {
        TestWorld w;
        GameObject* hazard = nullptr;
        engine::Transform* rig = nullptr;
        w.BuildScene([&] {
            GameObject* camera = w.Create("Camera Rig");
            camera->AddComponent<CameraController>();
            w.Create("Main Camera", camera->GetTransform())->AddComponent<engine::Camera>();
            rig = camera->GetTransform();
            hazard = w.Create("Hazard");
            c.add(hazard);
        });
        std::vector<Pose> poses;
        for (int frame = 0; frame < kFrames; ++frame) {
            rig->SetPosition(frame < farUntil ? far : Vec3(0, 5, -10));
            w.Step();
            poses.push_back({hazard->GetTransform()->Position(), hazard->GetTransform()->Rotation()});
        }
        return poses;
    };
    // Far away ahead, and not so far but behind the camera (which looks along +z).
    const Vec3 farPlaces[] = {{0, 5, -3000}, {0, 5, 300}};
    for (const Case& c : cases) {
        for (const Vec3 far : farPlaces) {
            SCOPED_TRACE(c.what + (far.z > 0 ? ", behind" : ", far ahead"));
            const std::vector<Pose> near = play(c, far, 0);
            const std::vector<Pose> slept = play(c, far, kFarUntil);
            for (int frame = 1; frame < kFarUntil - 1; ++frame) {
                ASSERT_EQ(slept[frame].position, slept[0].position) << "rests while far, frame " << frame;
                ASSERT_EQ(slept[frame].rotation, slept[0].rotation) << "rests while far, frame " << frame;
            }
            EXPECT_TRUE(near[10].position != near[9].position || near[10].rotation != near[9].rotation)
                << "moves while near";
            for (int frame = kFarUntil; frame < kFrames; ++frame) {
                EXPECT_NEAR(glm::length(slept[frame].position - near[frame].position), 0, 1e-4)
                    << "frame " << frame;
                EXPECT_NEAR(std::abs(glm::dot(slept[frame].rotation, near[frame].rotation)), 1, 1e-6)
                    << "frame " << frame;
            }
        }
    }
}

}  // namespace
