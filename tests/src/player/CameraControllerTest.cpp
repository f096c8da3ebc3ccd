// The camera rig and the look-at point, driven by a real game controller.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "VectorMatchers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "game/GameC.h"
#include "player/CameraController.h"
#include "player/CameraLookAtScript.h"
#include "save/SaveLoadSystem.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

using engine::Vec3;

namespace {

const Vec3 kStartPosition(1, 4, -6);
const Vec3 kStartRotation(0, 30, 0);

// The three camera states, after a "Rest" state the animator begins in (so playing the idle
// state is seen).
std::shared_ptr<const engine::AnimatorController> RigController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Rest");
    c->AddState("CameraIdleAnimation");
    c->AddState("CameraWinWalkAnimation");
    c->AddState("CameraWinAnimation");
    return c;
}

// Degrees between two rotations.
float Angle(engine::Quat a, engine::Quat b) {
    return glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
}

// Starts a corner turn in its first Update, as a corner reached during the frame does.
struct TurnInUpdate : engine::Behaviour {
    bool right = true;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        CameraController::Instance()->RotateCameraTo90Degree(right);
    }
};

class CameraTest : public ::testing::Test {
protected:
    // The game controller with what it needs at start, and a rig: the controller on the root,
    // "Build" and the animated child below it.
    void SetUp() override {
        w.SetPrefsJson("{}");
        w.BuildScene([&] {
            w.Create("Save")->AddComponent<SaveLoadSystem>();
            game = w.Create("Game")->AddComponent<GameC>();
            auto* canvas = w.Create("Canvas");
            canvas->AddComponent<MenuUI>()->winUI =
                w.Create("Win", canvas->GetTransform())->AddComponent<WinUI>();

            auto* root = w.Create("CameraRig");
            root->GetTransform()->SetPosition(kStartPosition);
            root->GetTransform()->SetEulerAngles(kStartRotation);
            rig = root->AddComponent<CameraController>();
            build = w.Create("Build", root->GetTransform());
            auto* animated = w.Create("CameraAnimator", root->GetTransform());
            animator = animated->AddComponent<engine::Animator>(RigController());
            rig->cameraAnimator = animator;
            rig->cameraAnimatorTransform = animated->GetTransform();
            rig->buildGO = build;
        });
    }

    // Start-up done and the first level started (the rig took its pose at initialisation).
    void Started() { w.Step(2); }

    engine::Transform* Rig() { return rig->GetTransform(); }

    TestWorld w;
    GameC* game = nullptr;
    CameraController* rig = nullptr;
    engine::GameObject* build = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(CameraTest, TakesItsPoseOnceAndReturnsToItAtEveryLevelStart) {
    Started();
    EXPECT_EQ(CameraController::Instance(), rig);
    EXPECT_EQ(rig->cameraTransform.Get(), Rig());
    EXPECT_TRUE(NearEach(rig->offsetPosition, kStartPosition, 1e-5f)) << "offset";
    EXPECT_TRUE(NearEach(rig->startRotation, kStartRotation, 1e-3f)) << "start rotation";
    EXPECT_EQ(animator->CurrentStateName(), "CameraIdleAnimation");

    // A run moves, turns and animates the rig and gives it a follow velocity.
    rig->velocity = Vec3(2, 0, 5);
    Rig()->SetPosition({8, 2, 40});
    Rig()->SetEulerAngles({0, 200, 0});
    rig->PlayWinWalkAnimation();
    // Init runs only once: a later raise leaves the captured pose alone.
    game->OnInitComplite.Raise();
    EXPECT_TRUE(NearEach(rig->offsetPosition, kStartPosition, 1e-5f)) << "offset after a second raise";

    // The restart of the same level: start pose and idle again; the velocity is kept.
    game->RestartLevel();
    EXPECT_TRUE(NearEach(Rig()->Position(), kStartPosition, 1e-5f)) << "position after restart";
    EXPECT_TRUE(NearEach(Rig()->EulerAngles(), kStartRotation, 1e-3f)) << "rotation after restart";
    EXPECT_EQ(animator->CurrentStateName(), "CameraIdleAnimation");
    EXPECT_TRUE(NearEach(rig->velocity, Vec3(2, 0, 5), 0)) << "velocity";

    // Gone, it is no longer called at a level start.
    engine::Destroy(rig->GetGameObject());
    w.Step();
    EXPECT_FALSE(game->OnLevelStart.Contains(rig, &CameraController::WhenLevelStart));
    game->RestartLevel();
}

TEST_F(CameraTest, FollowsTheLookAtPointCriticallyDampedWithoutOvershoot) {
    // Remaining share of the way after n frames of 1/60 s, against the critically damped
    // response (1 + wt) e^(-wt) with w = 2 / smoothing time.
    struct Case {
        float smoothSpeed;
        std::vector<int> checkpoints;
    };
    const std::vector<Case> cases = {
        {0.125f, {1, 5, 10, 20, 40}},  // the default
        {0.5f, {5, 20, 40, 80, 120}},
    };
    Started();
    // The followed point; it registers with the game controller at its start.
    const Vec3 point(0, 1.5f, 10);
    auto* lookAt = w.Create("LookAt")->AddComponent<CameraLookAtScript>();
    lookAt->GetTransform()->SetPosition(point);
    const Vec3 target = point + kStartPosition;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothSpeed);
        rig->smoothSpeed = c.smoothSpeed;
        rig->velocity = Vec3(0);
        Rig()->SetPosition(kStartPosition);
        const Vec3 start = kStartPosition;
        const float distance = glm::length(target - start);
        const float omega = 2 / c.smoothSpeed;
        float previous = 1;
        for (int n = 1; n <= c.checkpoints.back(); ++n) {
            w.Step();
            const Vec3 at = Rig()->Position();
            // On the straight line to the target, never past it, always closer.
            const float remaining = glm::dot(target - at, target - start) / (distance * distance);
            ASSERT_GE(remaining, 0) << "frame " << n;
            ASSERT_LE(remaining, previous) << "frame " << n;
            EXPECT_NEAR(glm::length(glm::cross(at - start, target - start)), 0, 1e-3f);
            previous = remaining;
            if (std::find(c.checkpoints.begin(), c.checkpoints.end(), n) != c.checkpoints.end()) {
                const float t = static_cast<float>(n) / 60;
                EXPECT_NEAR(remaining, (1 + omega * t) * std::exp(-omega * t), 0.005f) << "frame " << n;
            }
        }
        EXPECT_TRUE(NearEach(Rig()->EulerAngles(), kStartRotation, 1e-3f)) << "the follow does not turn";
    }
}

TEST_F(CameraTest, TurnsNinetyDegreesTheShortWayAndSnapsAtTheEnd) {
    // The turn starts in an Update; its first step runs at once and the second at the end of
    // the same frame, so after that frame 1 - 0.875^2 of the 90° are done.
    struct Case {
        float startYaw;
        bool right;
        float yawAfterFrame;  // reported 0..360
        float finalYaw;
    };
    const Case cases[] = {
        {0, true, 21.09375f, 90},
        {270, true, 291.09375f, 0},    // aims at 360 - 360 and turns from -90 up to 0
        {350, true, 11.09375f, 80},    // aims at 440 - 360 from -10
        {10, false, 348.90625f, 280},  // aims at -80
        {180, true, 201.09375f, 270},  // across the 180° seam: still the 90° way round
        {180, false, 158.90625f, 90},
    };
    Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startYaw << (c.right ? " right" : " left"));
        Rig()->SetEulerAngles({0, c.startYaw, 0});
        build->GetTransform()->SetEulerAngles({0, 45, 0});
        const engine::Quat target = engine::math::FromEuler({0, c.finalYaw, 0});
        w.Create("Corner")->AddComponent<TurnInUpdate>()->right = c.right;
        w.Step();
        EXPECT_NEAR(Rig()->EulerAngles().y, c.yawAfterFrame, 1e-3f);
        EXPECT_TRUE(NearEach(build->GetTransform()->EulerAngles(), Vec3(0), 1e-3f))
            << "build level with the world";
        float previous = Angle(target, Rig()->Rotation());
        for (int frame = 0; frame < 40; ++frame) {
            w.Step();
            const float left = Angle(target, Rig()->Rotation());
            ASSERT_LE(left, previous + 1e-3f) << "frame " << frame;
            previous = left;
        }
        EXPECT_NEAR(engine::math::Signed(Rig()->EulerAngles().y - c.finalYaw), 0, 1e-3f);
    }
}

// Two corners close together (a turn takes about 0.56 s): as with the character, the second
// turn aims 90° on from the yaw at that moment and the rig ends there; the first must not
// hold it back.
TEST_F(CameraTest, ASecondCornerDuringATurnTakesOverAndTheRigEndsOnTheNewHeading) {
    const int gaps[] = {1, 5, 15, 30};  // frames between the corners
    Started();
    for (int gap : gaps) {
        SCOPED_TRACE(gap);
        Rig()->SetEulerAngles({0, 0, 0});
        rig->RotateCameraTo90Degree(true);
        w.Step(gap);
        const float yaw = Rig()->EulerAngles().y;
        rig->RotateCameraTo90Degree(true);
        w.Simulate(2);
        EXPECT_NEAR(Angle(Rig()->Rotation(), engine::math::FromEuler({0, yaw + 90, 0})), 0, 1e-3f);
    }
}

// The win walk levels the rig even while a corner turn is still running, and it stays level.
TEST_F(CameraTest, TheWinWalkEndsATurnStillRunning) {
    Started();
    Rig()->SetEulerAngles({0, 0, 0});
    rig->RotateCameraTo90Degree(false);
    w.Step(3);
    rig->PlayWinWalkAnimation();
    w.Step(10);
    EXPECT_TRUE(NearEach(Rig()->EulerAngles(), Vec3(0), 1e-4f)) << "rotation";
}

TEST_F(CameraTest, ATurnWithinTheStopAngleSnapsAtOnceAndLeavesBuildAlone) {
    Started();
    Rig()->SetEulerAngles({0, 0, 0});
    build->GetTransform()->SetEulerAngles({0, 45, 0});
    rig->rotationStopAngle = 95;
    rig->RotateCameraTo90Degree(true);
    EXPECT_NEAR(Rig()->EulerAngles().y, 90, 1e-3f);
    // Carried round with the rig, not levelled.
    EXPECT_NEAR(build->GetTransform()->EulerAngles().y, 135, 1e-3f);
    EXPECT_EQ(engine::Debug::Entries().back().text,
              "camera rotation (0.00, 0.00, 0.00) target (0.00, 90.00, 0.00)");
}

TEST_F(CameraTest, PlaysTheNamedStates) {
    struct Case {
        void (CameraController::*play)();
        const char* state;
    };
    const Case cases[] = {
        {&CameraController::PlayWinWalkAnimation, "CameraWinWalkAnimation"},
        {&CameraController::PlayIdleAnimation, "CameraIdleAnimation"},
        {&CameraController::PlayEndAnimation, "CameraWinAnimation"},
    };
    Started();
    for (const Case& c : cases) {
        (rig->*c.play)();
        EXPECT_EQ(animator->CurrentStateName(), c.state);
    }
}

TEST_F(CameraTest, TheWinWalkLevelsTheRig) {
    Started();
    Rig()->SetEulerAngles({5, 90, 0});
    rig->PlayWinWalkAnimation();
    EXPECT_TRUE(NearEach(Rig()->EulerAngles(), Vec3(0), 1e-4f)) << "rotation";
}

TEST_F(CameraTest, TheEndMoveGoesToTheMiddleAtStartHeightIn1Point5Seconds) {
    Started();
    Rig()->SetPosition({3, 7, 40});
    rig->PlayEndAnimation();
    w.Simulate(0.75);
    const Vec3 halfway = Rig()->Position();
    EXPECT_GT(halfway.x, 0.5f);
    EXPECT_LT(halfway.x, 2.5f);
    EXPECT_FLOAT_EQ(halfway.z, 40);
    w.Simulate(0.8);
    EXPECT_TRUE(NearEach(Rig()->Position(), Vec3(0, kStartPosition.y, 40), 1e-4f)) << "end";
}

TEST_F(CameraTest, TheLookAtPointRegistersOnlyWhenTheGameFollowsNone) {
    enum class Before { Nothing, AnotherPoint, ADestroyedPoint };
    struct Case {
        Before before;
        bool takesThisOne;
    };
    const Case cases[] = {
        {Before::Nothing, true}, {Before::AnotherPoint, false}, {Before::ADestroyedPoint, true}};
    Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        game->SetCameraLookAtScript(nullptr);
        CameraLookAtScript* other = nullptr;
        if (c.before != Before::Nothing) {
            other = w.Create("Other")->AddComponent<CameraLookAtScript>();
            game->SetCameraLookAtScript(other);
            if (c.before == Before::ADestroyedPoint) {
                engine::Destroy(other->GetGameObject());
                w.Step();
            }
        }
        auto* character = w.Create("Player");
        character->GetTransform()->SetPosition({2, 0, 7});
        auto* lookAt = w.Create("LookAt", character->GetTransform())->AddComponent<CameraLookAtScript>();
        lookAt->GetTransform()->SetLocalPosition({0, 1.5f, 0});
        w.Step();
        EXPECT_EQ(lookAt->lookAtTransform.Get(), lookAt->GetTransform());
        EXPECT_TRUE(NearEach(lookAt->Position(), Vec3(2, 1.5f, 7), 1e-5f)) << "position";
        EXPECT_EQ(game->CameraLookAtScript(), c.takesThisOne ? lookAt : other);
    }
}

TEST_F(CameraTest, ACharacterCanPoseTheAnimatedChild) {
    struct Case {
        bool used;
        Vec3 worldEuler;
        Vec3 localPosition;
    };
    const Case cases[] = {{true, {10, 45, 0}, {0, 1, 2}}, {false, {0, 90, 0}, {0, 0, 0}}};
    Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        engine::Transform* animated = rig->cameraAnimatorTransform.Get();
        animated->SetLocalPosition(Vec3(0));
        animated->SetLocalRotation(engine::Quat(1, 0, 0, 0));
        Rig()->SetEulerAngles({0, 90, 0});  // so world and local angles differ
        auto* lookAt = w.Create("LookAt")->AddComponent<CameraLookAtScript>();
        lookAt->IsUsedAdditionalCameraSettings = c.used;
        lookAt->startRotation = {10, 45, 0};
        lookAt->startPosition = {0, 1, 2};
        w.Step();
        EXPECT_TRUE(NearEach(animated->EulerAngles(), c.worldEuler, 1e-3f)) << "world euler";
        EXPECT_TRUE(NearEach(animated->LocalPosition(), c.localPosition, 1e-5f)) << "local position";
    }
}

}  // namespace
