// The input system through the real UI event system: presses, releases, drags and the swipe
// classification of the world points under the pointer.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunnerWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using runner_test::RunnerWorld;

const char* Name(InputSystem::SwipeDirection d) {
    switch (d) {
        case InputSystem::SwipeDirection::Up:
            return "Up";
        case InputSystem::SwipeDirection::Down:
            return "Down";
        case InputSystem::SwipeDirection::Right:
            return "Right";
        case InputSystem::SwipeDirection::Left:
            return "Left";
    }
    return "?";
}

std::string Num(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

// Writes every event of one input system, in order: "touch", "release", "drag 10,0",
// "swipe Right"; keeps the swipe lengths.
struct Recorder {
    explicit Recorder(InputSystem* input) {
        input->OnTouch.Add([this] { log.push_back("touch"); });
        input->OnRelease.Add([this] { log.push_back("release"); });
        input->OnDragAction.Add([this](Vec2 d) { log.push_back("drag " + Num(d.x) + "," + Num(d.y)); });
        input->OnSwipe.Add([this](InputSystem::SwipeDirection d, float length) {
            log.push_back(std::string("swipe ") + Name(d));
            lengths.push_back(length);
        });
    }
    std::string Joined() const {
        std::string out;
        for (const std::string& s : log) out += (out.empty() ? "" : " | ") + s;
        return out;
    }
    std::vector<std::string> log;
    std::vector<float> lengths;
};

// The world point under a screen point, at the main camera's near plane.
Vec3 WorldAt(const engine::Camera* camera, Vec2 screen) {
    return camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane});
}

// A press at one point and a release at another, the camera standing still. A release away
// from the last pointer update also delivers the way there as a drag.
TEST(InputSystemTest, ClassifiesTheWorldDifferenceBetweenPressAndRelease) {
    struct Case {
        const char* what;
        Vec2 press, release;
        const char* events;
    } const cases[] = {
        {"to the right", {360, 640}, {560, 640}, "touch | drag 200,0 | release | swipe Right"},
        {"to the left", {360, 640}, {100, 600}, "touch | drag -260,-40 | release | swipe Left"},
        {"up", {300, 300}, {330, 900}, "touch | drag 30,600 | release | swipe Up"},
        {"down", {500, 1000}, {400, 200}, "touch | drag -100,-800 | release | swipe Down"},
        {"mostly sideways, on a slant",
         {200, 400},
         {400, 550},
         "touch | drag 200,150 | release | swipe Right"},
        // Equal magnitudes raise no swipe.
        {"a tap", {360, 640}, {360, 640}, "touch | release"},
        // From the middle, where the screen-to-world steps round alike on both axes.
        {"an exact diagonal", {360, 640}, {450, 730}, "touch | drag 90,90 | release"},
        {"a move under the drag threshold", {360, 640}, {363, 640}, "touch | release | swipe Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerWorld world;
        Recorder recorder(world.input);
        world.w.Press(c.press.x, c.press.y);
        world.w.PointerFrame(c.release.x, c.release.y, false);
        EXPECT_EQ(recorder.Joined(), c.events);
        if (!recorder.lengths.empty()) {
            const Vec3 d = WorldAt(world.camera, c.release) - WorldAt(world.camera, c.press);
            EXPECT_NEAR(recorder.lengths[0], glm::length(d), 1e-6f) << "world units at the near plane";
        }
    }
}

// A still tap in the middle of the screen while the camera moves between press and release:
// both points are taken through the camera at their own moment.
TEST(InputSystemTest, ACameraThatMovesBetweenPressAndReleaseChangesTheSwipe) {
    struct Case {
        const char* what;
        std::function<void(engine::Transform*)> move;
        const char* swipe;  // nullptr: none
        float length;
    } const cases[] = {
        {"still", [](engine::Transform*) {}, nullptr, 0},
        {"moved right",
         [](engine::Transform* t) {
             t->Translate({1, 0, 0}, false);
         },
         "Right", 1},
        {"moved down",
         [](engine::Transform* t) {
             t->Translate({0, -0.5f, 0}, false);
         },
         "Down", 0.5f},
        // Along the view axis only: z adds to the length but never chooses a direction.
        {"moved forward",
         [](engine::Transform* t) {
             t->Translate({0, 0, 2}, false);
         },
         nullptr, 0},
        // The near-plane point swings right: 0.3 sin 30°.
        {"turned 30° right",
         [](engine::Transform* t) {
             t->SetEulerAngles({0, 30, 0});
         },
         "Right", 2 * 0.3f * std::sin(glm::radians(15.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerWorld world;
        Recorder recorder(world.input);
        world.w.Press(360, 640);
        c.move(world.camera->GetTransform());
        world.w.Release();
        if (c.swipe) {
            EXPECT_EQ(recorder.Joined(), std::string("touch | release | swipe ") + c.swipe);
            ASSERT_EQ(recorder.lengths.size(), 1u);
            EXPECT_NEAR(recorder.lengths[0], c.length, 1e-5f);
        } else {
            EXPECT_EQ(recorder.Joined(), "touch | release");
        }
    }
}

TEST(InputSystemTest, EveryDragNotificationPassesItsDeltaAsItComes) {
    RunnerWorld world;
    Recorder recorder(world.input);
    world.w.Press(360, 640);
    world.w.MoveTo(362, 640);  // under the threshold: no drag yet
    world.w.MoveTo(372, 641);  // the threshold passed: the last update's movement
    world.w.MoveTo(376, 639);
    world.w.MoveTo(369, 640);
    world.w.Release();  // where the pointer already is: no further drag
    EXPECT_EQ(recorder.Joined(), "touch | drag 10,1 | drag 4,-2 | drag -7,1 | release | swipe Right");
}

// The camera of a replaced scene is gone: the press takes the camera that is main now; with
// none at all the press is not measured and the release raises no swipe.
TEST(InputSystemTest, APressWithoutTheCameraOfTheStartTakesTheMainCameraOfNow) {
    RunnerWorld world;
    Recorder recorder(world.input);
    engine::Destroy(world.camera->GetGameObject());
    world.w.Step();
    world.SwipeRight();
    EXPECT_EQ(recorder.Joined(), "touch | drag 200,0 | release");
    EXPECT_GE(engine::Debug::Count(engine::LogLevel::Warning), 2u);

    engine::GameObject* eye = world.w.Create("Second Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    recorder.log.clear();
    world.SwipeRight();
    EXPECT_EQ(recorder.Joined(), "touch | drag 200,0 | release | swipe Right");
}

TEST(InputSystemTest, ASecondInputSystemDoesNotTakeOverTheInstance) {
    RunnerWorld world;
    engine::Transform* canvas = world.input->GetTransform()->Parent();
    InputSystem* second = RunnerWorld::TouchArea("Above", canvas);
    Recorder first(world.input), top(second);
    world.w.Step();
    world.SwipeRight();
    EXPECT_EQ(InputSystem::Instance(), world.input);
    // The one on top takes the pointer all the same.
    EXPECT_EQ(top.Joined(), "touch | drag 200,0 | release | swipe Right");
    EXPECT_EQ(first.Joined(), "");
}

}  // namespace
