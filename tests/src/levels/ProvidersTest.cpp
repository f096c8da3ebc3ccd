// The scene and template providers: what they load and unload, and when they report.
#include <string>

#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/core/Template.h"
#include "levels/LevelsController.h"
#include "levels/LoadingScreen.h"
#include "levels/PrefabLevelsProvider.h"
#include "levels/SceneLevelsProvider.h"

namespace {

using engine::GameObject;

// Runs a real LevelsController on top of the scene provider, with three level scenes to load.
// SetUp builds but steps no frame, so each test decides how many frames a load gets. The timeline
// notes every loaded event together with the level scenes open at that moment.
class SceneProvider : public ::testing::Test {
protected:
    // A build list of the main scene (the one TestWorld made stands for it) and `levels` level
    // scenes, each holding one object named after it.
    void SetUp() override {
        auto& scenes = w.World().Scenes();
        // The main scene must be added first: it takes build index 0, which puts the level scenes
        // at 1 to 3.
        scenes.AddToBuildList("Main", [](engine::Scene&) {});
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "Level" + std::to_string(i);
            // The name is captured by value because the builder runs when the scene is loaded,
            // long after this loop has ended.
            scenes.AddToBuildList(name, [name](engine::Scene&) { GameObject::Create(name + "Ground"); });
        }
        BuildCore(w, [&] {
            auto* holder = w.Create("Levels");
            provider = holder->AddComponent<SceneLevelsProvider>();
            controller = holder->AddComponent<LevelsController>();
        });
        controller->OnLevelLoaded.Add([this] { timeline.Note("loaded " + LoadedNames()); });
    }

    std::string LoadedNames() {
        std::string names;
        auto& scenes = w.World().Scenes();
        // Starts at 1 to leave out the main scene. Each name brings its own space and Note adds
        // another, which is why the expected lines have two spaces before the frame number.
        for (int i = 1; i < scenes.SceneCount(); ++i) names += scenes.GetSceneAt(i)->Name() + " ";
        return names;
    }

    TestWorld w;
    SceneLevelsProvider* provider = nullptr;
    LevelsController* controller = nullptr;
    Timeline timeline;
};

TEST_F(SceneProvider, LevelKIsTheSceneAfterTheMainOne) {
    EXPECT_EQ(provider->LevelsCount(), 3);
    w.Step(2);  // level 0 asked for in frame 1
    // Level 0 maps to build index 1. The number is set as soon as the load is asked for, before
    // the scene is in.
    EXPECT_EQ(provider->currentScene, 1);
    w.Step(5);
    EXPECT_EQ(LoadedNames(), "Level1 ");
    EXPECT_NE(GameObject::Find("Level1Ground"), nullptr);
}

TEST_F(SceneProvider, TheLoadedEventComesOneFrameAfterTheSceneIsIn) {
    int inAt = -1;
    w.Step(2);
    // Steps one frame at a time, so the frame in which the scene appears can be told from the
    // frame of the event. The limit of ten ends the loop if no event comes.
    for (int frame = 0; frame < 10 && timeline.lines.empty(); ++frame) {
        w.Step();
        // Two scenes means the main one plus the level. Only the first such frame is kept.
        if (inAt < 0 && w.World().Scenes().SceneCount() == 2) inAt = w.Frame();
    }
    ASSERT_GT(inAt, 1) << "a load completes on a later frame";
    EXPECT_EQ(timeline.lines, std::vector<std::string>{"loaded Level1  " + std::to_string(inAt + 1)});
}

TEST_F(SceneProvider, ALevelChangeUnloadsEveryLevelSceneFirst) {
    w.Step(10);
    // A second level scene beside the first, as the QA console can open one.
    w.World().Scenes().LoadSceneAsync(3);
    w.Step(3);
    ASSERT_EQ(LoadedNames(), "Level1 Level3 ");
    // Drops the event of the first level, so that only the change below is counted.
    timeline.lines.clear();
    controller->LoadLevel(1);
    w.Step(15);
    ASSERT_EQ(timeline.lines.size(), 1u);
    // Only the start is compared, as the frame number is not fixed. The two spaces right after
    // Level2 matter: another open scene would put its name there or before it.
    EXPECT_TRUE(timeline.lines[0].starts_with("loaded Level2  "))
        << timeline.lines[0] << ": the old ones are gone first";
    EXPECT_EQ(GameObject::Find("Level1Ground"), nullptr);
}

TEST_F(SceneProvider, ARestartLoadsTheSameSceneAfresh) {
    w.Step(10);
    // The new name marks the live object. A scene built afresh has the original name again, so the
    // two lookups below tell a reload from a scene that was merely kept.
    GameObject::Find("Level1Ground")->SetName("Changed");
    GameC::Instance()->RestartLevel();
    w.Step(15);
    EXPECT_EQ(LoadedNames(), "Level1 ");
    EXPECT_NE(GameObject::Find("Level1Ground"), nullptr);
    EXPECT_EQ(GameObject::Find("Changed"), nullptr);
}

TEST_F(SceneProvider, TheTestSceneRoutineReloadsTheOpenLevelSceneAndDropsTheRest) {
    w.Step(10);
    w.World().Scenes().LoadSceneAsync(3);
    w.Step(2);
    GameObject::Find("Level1Ground")->SetName("Changed");
    timeline.lines.clear();
    // Run as a coroutine on the provider, so it advances with the frames stepped below.
    provider->StartCoroutine(provider->LoadTestScene());
    w.Step(10);
    EXPECT_EQ(LoadedNames(), "Level1 ");
    EXPECT_NE(GameObject::Find("Level1Ground"), nullptr) << "loaded afresh from its path";
    EXPECT_TRUE(timeline.lines.empty()) << "no loaded event";
    EXPECT_EQ(provider->currentScene, 1);
}

TEST(PrefabProvider, PlacesTheWrappedTemplateAndReplacesItsInstanceAtTheEndOfTheFrame) {
    TestWorld w;
    PrefabLevelsProvider* provider = nullptr;
    // Level 7 on five templates gives 7 % 5 = 2, hence Template2 below.
    w.SetPrefsJson(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":7}}}"})");
    BuildCore(w, [&] {
        auto* holder = w.Create("Levels");
        provider = holder->AddComponent<PrefabLevelsProvider>();
        for (int i = 0; i < 5; ++i) {
            GameObject* level = engine::CreateTemplate("Template" + std::to_string(i));
            // A different z for each template shows that the instance keeps the position of its
            // template.
            level->GetTransform()->SetPosition({0, 0, static_cast<float>(i)});
            provider->levels.emplace_back(level);
        }
        holder->AddComponent<LevelsController>();
    });
    Timeline timeline;
    LevelsController::Instance()->OnLevelLoadingStart.Add([&] { timeline.Note("loading"); });
    LevelsController::Instance()->OnLevelLoaded.Add([&] { timeline.Note("loaded"); });
    w.Step(2);
    // Both notes carry frame 1: placing a template finishes in the frame it is asked for, unlike a
    // scene load.
    EXPECT_EQ(timeline.lines, (std::vector<std::string>{"loading 1", "loaded 1"}));
    // A Ref turns false once its object is destroyed, so it can follow the old copy through the
    // reload.
    engine::Ref<GameObject> first = provider->currentLevel;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "Template2");
    EXPECT_EQ(first->GetTransform()->Position(), engine::Vec3(0, 0, 2));

    provider->Reload();
    EXPECT_TRUE(first) << "the old copy shares this frame with the new one";
    EXPECT_NE(provider->currentLevel.Get(), first.Get());
    // Finishing a frame carries out the pending destruction of the old copy.
    w.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(provider->currentLevel);
}

TEST(LoadingScreenTest, TheDotsCountUpWithGameTime) {
    struct Case {
        float speed;
        double at;
        const char* text;
    };
    // The number of dots is the whole part of speed times time, modulo 4: 2 x 1.6 = 3.2 gives
    // three dots, and 2 x 2.1 = 4.2 wraps to none.
    const Case cases[] = {
        {1, 0.0, "Loading"},  {1, 1.5, "Loading."},  {1, 3.5, "Loading..."}, {1, 4.2, "Loading"},
        {2, 0.6, "Loading."}, {2, 1.1, "Loading.."}, {2, 1.6, "Loading..."}, {2, 2.1, "Loading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " at " << c.at);
        TestWorld w(0.1f);
        auto* label = w.Create("Label")->AddComponent<engine::ui::Label>();
        auto* screen = w.Create("Loading")->AddComponent<LoadingScreen>();
        screen->loadingTMP = label;
        screen->dotsSpeed = c.speed;
        // The first frame runs at time 0, so reaching 1.5 s in steps of 0.1 s takes 15 + 1 frames.
        // Rounding keeps a quotient just below a whole number from losing a frame.
        w.Step(static_cast<int>(std::lround(c.at / 0.1)) + 1);
        EXPECT_EQ(label->Text(), c.text);
    }
}

}  // namespace
