// The testing tools: the frame-rate counter's windows, the QA console with good and bad level
// numbers, the viewpoint switcher, the animation testers and timed self-destruction.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "util/AnimationTester_Animator.h"
#include "util/AnimationTester_Legacy.h"
#include "util/AutoDestroy.h"
#include "util/FPSCounter.h"
#include "util/MiniSceneHelper.h"
#include "util/QAConsole.h"

namespace {

using engine::GameObject;

// Runs the developer tools in small worlds whose time moves only when a test steps it. The Console
// fixture sets up a saved level, a build list and a wired console; its tests type a text, click,
// and then compare the panel, the saved level and the loaded scenes. The saved level changes
// within the click, while the scenes need a few frames to follow. The Viewpoints fixture does the
// same for a camera and two places to put it, and the remaining tests build what they need
// themselves.
TEST(FPSCounter, ShowsTheFramesOfEachWindowOfASecond) {
    struct Case {
        float frameTime;
        std::vector<std::string> shown;  // either is right: a float sum may fall a hair short
    };
    const Case cases[] = {
        {1.0f / 60, {"60", "61"}},
        {1.0f / 30, {"30", "31"}},
        {0.25f, {"4", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        TestWorld w(c.frameTime);
        GameObject* object = w.Create("FPS");
        auto* label = object->AddComponent<engine::ui::Label>();
        label->SetText("as the scene left it");
        object->AddComponent<FPSCounter>()->counterText = label;
        w.Simulate(0.9);
        EXPECT_EQ(label->Text(), "as the scene left it") << "nothing during the first second";
        // At 1.5 s the first window has closed and the second is still filling, so the label shows
        // the first count: 60 frames of 1/60 s, or 61 if the sum fell just short of a second.
        w.Simulate(0.6);
        EXPECT_THAT(c.shown, testing::Contains(label->Text()));
        // Refreshed about once a second, not every frame.
        label->SetText("");
        // The text was cleared by hand, so a counter that wrote on every frame would fill it again
        // within this half second.
        w.Simulate(0.5);
        EXPECT_EQ(label->Text(), "");
        // At 2.75 s the second window is over even if it and the first each ran one frame long,
        // which at 0.25 s a frame means 2.5 s.
        w.Simulate(0.75);
        EXPECT_THAT(c.shown, testing::Contains(label->Text()));
    }
}

// A main scene (the TestWorld's own scene) with the console, and a build list of five level
// scenes with level scene 1 open beside it.
class Console : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager& scenes = w.World().Scenes();
        // The main scene takes build index 0, so each level scene's index equals its number and 0
        // is never a level.
        scenes.AddToBuildList("Main", [](engine::Scene&) {});
        for (int i = 1; i <= 5; ++i)
            scenes.AddToBuildList("Level" + std::to_string(i), [](engine::Scene&) {});
        // Set before the SaveLoadSystem exists, so that it finds level 1 when it loads. The value
        // of Data is itself JSON text, hence the escaped inner quotes.
        w.SetPrefsJson(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":1}}}"})");
        w.BuildScene([&] {
            w.Create("Save")->AddComponent<SaveLoadSystem>();
            GameObject* holder = w.Create("QAConsole");
            console = holder->AddComponent<QAConsole>();
            console->showQAConsoleButton = Button("QAConsoleButton", holder);
            GameObject* panel = w.Create("QAPanel", holder->GetTransform());
            console->qaPanel = panel;
            console->loadLevelButton = Button("LoadLevelButton", panel);
            console->levelInputField =
                w.Create("LevelInput", panel->GetTransform())->AddComponent<engine::ui::InputField>();
            console->messageText =
                w.Create("QAMessage", panel->GetTransform())->AddComponent<engine::ui::Label>();
            // The panel starts hidden, in step with a console that is not open.
            panel->SetActive(false);
        });
        scenes.LoadSceneAsync(1);
        // Loading is asynchronous and needs frames to finish. If Level1 is not there afterwards,
        // the fatal check fails the setup and the test body does not run.
        w.Step(3);
        ASSERT_EQ(Loaded(), "Test Level1 ");
    }
    engine::ui::Button* Button(const std::string& name, GameObject* parent) {
        return w.Create(name, parent->GetTransform())->AddComponent<engine::ui::Button>();
    }
    // Joins the names in list order, each followed by a space, so one string comparison catches a
    // missing, surplus or misplaced scene.
    std::string Loaded() {
        std::string names;
        for (const auto& scene : w.World().Scenes().LoadedScenes()) names += scene->Name() + " ";
        return names;
    }
    // True only when the flag and the panel agree on open. A false result may come from either
    // one, so a test that needs both closed checks them separately.
    bool Open() const { return console->isOpen && console->qaPanel->ActiveSelf(); }
    // Replaces whatever the field held and clicks the button. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    void Load(const std::string& typed) {
        console->levelInputField->SetText(typed);
        ASSERT_TRUE(console->loadLevelButton->Click());
    }

    TestWorld w;
    QAConsole* console = nullptr;
};

TEST_F(Console, ALevelSceneNumberLoadsThatSceneInPlaceOfTheOpenOne) {
    EXPECT_FALSE(Open());
    ASSERT_TRUE(console->showQAConsoleButton->Click());
    EXPECT_TRUE(Open());
    EXPECT_TRUE(console->levelInputField->IsFocused()) << "the field takes the typing at once";
    Load("3");
    EXPECT_FALSE(console->levelInputField->IsFocused());
    EXPECT_FALSE(console->isOpen);
    EXPECT_FALSE(console->qaPanel->ActiveSelf());
    // The new level is in the save data as soon as the click returns, before the scenes have
    // changed.
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 3);
    w.Step(3);
    EXPECT_EQ(Loaded(), "Test Level3 ");
    // It says what it loaded, in the log window and in the console.
    EXPECT_EQ(console->messageText->Text(), "loaded level scene 3");
    EXPECT_EQ(engine::Debug::Entries().back().text, "QA console: loaded level scene 3");
    // If loading had hidden the panel but left isOpen set, this click would close the console
    // instead of opening it.
    ASSERT_TRUE(console->showQAConsoleButton->Click());
    EXPECT_TRUE(Open()) << "one click opens it again";
}

TEST_F(Console, AnythingButALevelSceneNumberGetsAMessageAndChangesNothing) {
    struct Case {
        const char* typed;
        const char* says;
    };
    // The last number does not fit an int. The message repeats the digits as typed, not the limit
    // that ParseLevel returns for them.
    const Case cases[] = {
        {"", "\"\" is not a number"},
        {"abc", "\"abc\" is not a number"},
        {"3.5", "\"3.5\" is not a number"},
        {"2x", "\"2x\" is not a number"},
        {"0", "there is no level scene 0"},  // the main scene
        {"-1", "there is no level scene -1"},
        {"6", "there is no level scene 6"},
        {"99999999999", "there is no level scene 99999999999"},
    };
    // Opened once for all cases: each refused entry has to leave the console open for the next
    // one.
    ASSERT_TRUE(console->showQAConsoleButton->Click());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Load(c.typed);
        const std::string& said = console->messageText->Text();
        // Only the start and the end are fixed: first what was wrong with the entry, then the
        // range that would be accepted. The words between are free to change.
        EXPECT_TRUE(said.starts_with(c.says)) << said;
        EXPECT_TRUE(said.ends_with("type a level scene from 1 to 5")) << said;
        EXPECT_TRUE(Open()) << "the console stays open to try again";
        EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
        // Checked before any frame runs, since a queued load would already count here; the two
        // steps after it confirm that the scenes stay as they were.
        EXPECT_EQ(w.World().Scenes().PendingCount(), 0u) << "nothing loads or unloads";
        w.Step(2);
        EXPECT_EQ(Loaded(), "Test Level1 ");
    }
    // Spaces around the number are accepted, 5 is the top of the range, and the refusals before it
    // have not blocked a good entry.
    Load(" 5 ");
    EXPECT_FALSE(Open());
    w.Step(3);
    EXPECT_EQ(Loaded(), "Test Level5 ");
}

TEST_F(Console, TheKeysToggleReachesTheConsole) {
    EXPECT_EQ(QAConsole::Current(), console);
    // The result tells whether there was a console to toggle, not whether it is now open: it is
    // true for the closing call too, and false in a world without one.
    EXPECT_TRUE(QAConsole::Toggle());
    EXPECT_TRUE(Open());
    EXPECT_TRUE(QAConsole::Toggle());
    EXPECT_FALSE(Open());
}

TEST(ConsoleAlone, WithoutLevelScenesOrAConsoleNothingHappens) {
    TestWorld w;
    EXPECT_FALSE(QAConsole::Toggle());
    // The list holds the main scene alone, so there is no valid level number at all.
    w.World().Scenes().AddToBuildList("Main", [](engine::Scene&) {});
    w.BuildScene([&] { w.Create("Save")->AddComponent<SaveLoadSystem>(); });
    auto* console = w.Create("QAConsole")->AddComponent<QAConsole>();
    // Called directly, as there is no button to click. It has to cope with the unset references
    // and leave the level at its default of 0.
    console->LoadLevel();  // no field, no panel, no level scenes
    EXPECT_EQ(w.World().Scenes().PendingCount(), 0u);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
}

TEST(ConsoleParse, ReadsWholeNumbersOnly) {
    // An empty optional means "not a number". Digits too large for an int are still a number, so
    // they are clamped to the limit on their side and later refused as a level that does not
    // exist.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"3", 3},
        {" 4 ", 4},
        {"+2", 2},
        {"-1", -1},
        {"", {}},
        {"  ", {}},
        {"abc", {}},
        {"3.5", {}},
        {"1e2", {}},
        {"++3", {}},
        {"0x10", {}},
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(QAConsole::ParseLevel(text), number) << '"' << text << '"';
}

class Viewpoints : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* camera = w.Create("Main Camera");
        // No test hands the helper a camera; the tag and the Camera component mark this object as
        // the one to move.
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->GetTransform()->SetPosition({10, 4, -6});
        camera->GetTransform()->SetEulerAngles({20, 45, 0});
        this->camera = camera->GetTransform();
        helper = w.Create("Showcase")->AddComponent<MiniSceneHelper>();
        // The two viewpoints differ only in x, so the camera's x tells which one it has reached.
        for (float x : {0.0f, 30.0f}) {
            engine::Transform* view = w.Create("View")->GetTransform();
            view->SetPosition({x, 2, 0});
            view->SetEulerAngles({0, 90, 0});
            helper->CameraPositions.emplace_back(view);
        }
        // The helper is created active, and this first step is what leaves it inactive for the
        // tests.
        w.Step();
    }
    TestWorld w;
    engine::Transform* camera = nullptr;
    MiniSceneHelper* helper = nullptr;
    int arrived = 0;
};

TEST_F(Viewpoints, TheHelperStaysInactiveUntilTheSceneStarts) {
    EXPECT_FALSE(helper->GetGameObject()->ActiveSelf());
    helper->StartScene();
    EXPECT_TRUE(helper->GetGameObject()->ActiveSelf());
    helper->StopScene();
    EXPECT_FALSE(helper->GetGameObject()->ActiveSelf());
}

TEST_F(Viewpoints, ATimeOfZeroSnapsTheCameraOnAndCallsBackInTheSameCall) {
    // The helper is still inactive and no frame follows, so the move and the callback must both be
    // finished when SetCamera returns.
    helper->SetCamera(0, 0, [this] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(camera->Parent(), helper->CameraPositions[0].Get());
    // The camera is now a child of the viewpoint, so a zero local position and the identity
    // rotation (w comes first) mean that it sits exactly on it.
    EXPECT_EQ(camera->LocalPosition(), engine::Vec3(0));
    EXPECT_EQ(camera->LocalRotation(), engine::Quat(1, 0, 0, 0));
    // Calling an empty std::function would throw, so the helper has to check it first.
    helper->SetCamera(1, 0, {});  // no callback
    EXPECT_NEAR(camera->Position().x, 30.0f, 1e-4f);
}

TEST_F(Viewpoints, ATimedMoveGlidesOntoTheViewpoint) {
    // The glide runs over several frames, which needs an active helper, unlike the snap with a
    // time of 0.
    helper->StartScene();
    const engine::Vec3 before = camera->Position();
    helper->SetCamera(1, 0.5f, [this] { ++arrived; });
    // It keeps its place in the world, then takes its first step of 1/30 of the way (21 units).
    EXPECT_LT(glm::distance(camera->Position(), before), 1.0f);
    w.Simulate(0.25);
    // Half of the 0.5 s has passed, so the camera should be near the midpoint (20, 3, -3); the
    // tolerance of 1 leaves room for the step taken inside SetCamera.
    const engine::Vec3 half = (before + engine::Vec3(30, 2, 0)) * 0.5f;
    EXPECT_LT(glm::distance(camera->Position(), half), 1.0f);
    EXPECT_EQ(arrived, 0);
    // 0.55 s in all, just past the end. The pose is then compared exactly, so the glide must
    // finish on the viewpoint and not merely close to it.
    w.Simulate(0.3);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(camera->LocalPosition(), engine::Vec3(0));
    EXPECT_EQ(camera->LocalRotation(), engine::Quat(1, 0, 0, 0));
}

TEST_F(Viewpoints, AViewpointOutsideTheListChangesNothing) {
    // One index on each side of the valid 0 and 1.
    for (int index : {-1, 2}) {
        helper->SetCamera(index, 0, [this] { ++arrived; });
        EXPECT_EQ(camera->Parent(), nullptr);
    }
    EXPECT_EQ(arrived, 0);
}

TEST(AnimationTesters, PlayTheControllersTriggerAndTheDefaultClip) {
    TestWorld w;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddTrigger("Play");
    controller->AddState("Idle");
    controller->AddState("Played");
    ASSERT_TRUE(controller->AddTransition("Idle", "Played", {{"Play"}}));
    GameObject* animated = w.Create("Animated");
    auto* animator = animated->AddComponent<engine::Animator>(controller);
    auto* tester = animated->AddComponent<AnimationTester_Animator>();
    tester->Play();  // before Init, and nothing set: nothing to play
    tester->Init();
    EXPECT_EQ(tester->animator.Get(), animator);
    // The test never names a trigger to the tester: after Init, Play fires the one the controller
    // has. The transition is taken in the animator's update, hence the step before the check.
    tester->Play();
    w.Step();
    EXPECT_TRUE(animator->IsInState("Played"));

    GameObject* legacy = w.Create("Legacy");
    auto* animation = legacy->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Wave";
    clip->length = 1;
    animation->clip = clip;
    // With automatic play on, the clip could be running before the tester does anything, and the
    // last check would prove nothing.
    animation->playAutomatically = false;
    auto* legacyTester = legacy->AddComponent<AnimationTester_Legacy>();
    legacyTester->Init();
    EXPECT_EQ(legacyTester->anim.Get(), animation);
    w.Step();
    EXPECT_FALSE(animation->IsPlaying());
    legacyTester->Play();
    EXPECT_TRUE(animation->IsPlaying("Wave"));
}

TEST(AutoDestroy, RemovesItsObjectTheGivenTimeAfterEachEnable) {
    struct Case {
        float sec;
        double alive, gone;  // seconds after enabling
    };
    // Each pair lies 0.05 s either side of sec, so removal that comes clearly early or late fails.
    const Case cases[] = {{1, 0.95, 1.05}, {0.25, 0.2, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sec);
        TestWorld w;
        GameObject* effect = w.Create("Effect");
        // Switched off before the component is added, so the countdown can begin only at the
        // SetActive(true) below.
        effect->SetActive(false);
        auto* destroy = effect->AddComponent<AutoDestroy>();
        EXPECT_EQ(destroy->sec, 1.0f) << "the default";
        destroy->sec = c.sec;
        w.Simulate(2);  // inactive: not counting yet
        // The reference turns false once the object is destroyed; the raw pointer could not be
        // tested after that.
        const engine::Ref<GameObject> ref(effect);
        effect->SetActive(true);
        w.Simulate(c.alive);
        EXPECT_TRUE(ref);
        w.Simulate(c.gone - c.alive);
        EXPECT_FALSE(ref);
    }
}

}  // namespace
