// The real main scene, run headless as the program runs it.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/MainScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/RectTransform.h"
#include "game/GameC.h"
#include "levels/EnvironementController.h"
#include "player/CameraController.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "track/MultyScore.h"

namespace {

class MainScene : public ::testing::Test {
protected:
    // Loads the main scene over a store holding `prefs`.
    void Load(const std::string& prefs) {
        w.SetPrefsJson(prefs);
        ASSERT_TRUE(content::RegisterScenes(w.World().Scenes(), RINGRUN_CONTENT_DIR).empty());
        w.World().Scenes().LoadNow(0);
        w.World().Scenes().SetActiveScene(w.World().Scenes().GetSceneByBuildIndex(0));
        GameC::Instance()->OnLevelStart.Add([this](int level) { starts.push_back(level); });
    }

    // With the developer's tools on or off: the QA console's button and the frame counter.
    void ExpectDeveloperTools(bool developer) {
        engine::sdk::SdkHost::Of(w.World()).Settings().SetDeveloperTools(developer);
        w.World().Scenes().UnloadNow(&w.Scene());
        Load("{}");
        w.Step(3);
        for (const char* name : {"QAConsoleButton", "FPSCounter"}) {
            engine::GameObject* tool = engine::GameObject::Find(name);
            EXPECT_EQ(tool != nullptr, developer) << name;
            if (!tool) continue;
            const engine::ui::Rect r = tool->GetComponent<engine::ui::RectTransform>()->ReferenceRect();
            EXPECT_GE(r.y, 720.0f * 50 / 320) << name << " above the banner";
        }
    }

    TestWorld w;
    std::vector<int> starts;
};

TEST_F(MainScene, StartsTheStoredLevelAndKeepsTheSaveAcrossSceneChanges) {
    Load(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":3},\"Coins\":{\"Value\":40}}}"})");
    w.Step(5);
    EXPECT_EQ(starts, std::vector<int>{3});
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 40);
    // The save-load system lives outside the level scenes.
    EXPECT_EQ(SaveLoadSystem::Instance()->GetGameObject()->GetScene(), w.World().Scenes().PersistentScene());
}

TEST_F(MainScene, ANextLevelIsSavedAndAQuitFlushesWhatIsPending) {
    Load("{}");
    w.Step(2);
    GameC::Instance()->NextLevel();  // written at once
    GameC::Instance()->NextLevel();  // pending in the cool-down
    EXPECT_EQ(starts, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(w.World().Prefs().GetString("Data").find(R"("Level":{"Value":1})"), std::string::npos);
    w.World().SendApplicationQuit();
    EXPECT_NE(w.World().Prefs().GetString("Data").find(R"("Level":{"Value":2})"), std::string::npos);
}

// What a split group hands to the scene root belongs to its level: it goes when the next
// level comes, however many times the level is played.
TEST_F(MainScene, WhatASplitGroupHandsOverGoesWithItsLevel) {
    // The last level lays out a slalom as a split group, its 50th object.
    w.World().Scenes().UnloadNow(&w.Scene());
    Load(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":29}}}"})");
    auto handedOver = [] {
        int count = 0;
        for (int i = 0; i < 20; ++i) {
            if (engine::GameObject* member = engine::GameObject::Find("49." + std::to_string(i))) {
                EXPECT_EQ(member->GetTransform()->Parent(), nullptr);
                ++count;
            }
        }
        return count;
    };
    // A level's scene loads over a few frames.
    auto settle = [&] {
        for (int i = 0; i < 600 && !engine::GameObject::Find("Level"); ++i) w.Step();
        w.Step(30);
    };
    for (int round = 0; round < 2; ++round) {
        settle();
        EXPECT_EQ(handedOver(), 8) << "round " << round;
        GameC::Instance()->RestartLevel();
    }
    settle();
    GameC::Instance()->NextLevel();
    w.Step();
    settle();
    EXPECT_EQ(starts.back(), 30);
    EXPECT_EQ(handedOver(), 0);
}

// The xz rectangle of a ground piece's box.
struct Rect {
    float minX, minZ, maxX, maxZ;
};
Rect RectOf(const engine::GameObject& ground) {
    const auto* box = ground.GetComponent<engine::BoxCollider>();
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const float sx : {-0.5f, 0.5f}) {
        for (const float sz : {-0.5f, 0.5f}) {
            const engine::Vec3 corner = box->center + box->size * engine::Vec3(sx, 0, sz);
            const engine::Vec3 p = ground.GetTransform()->TransformPoint(corner);
            r = {std::min(r.minX, p.x), std::min(r.minZ, p.z), std::max(r.maxX, p.x), std::max(r.maxZ, p.z)};
        }
    }
    return r;
}

// The environment's town stands well off every level's track, so no block comes between the
// camera (a few units behind and above the character) and the track, at a corner or at the
// finish; away from the track the town stays.
TEST_F(MainScene, TheTownKeepsOffTheLineOfSightToEveryTrack) {
    // As the program runs it: the main scene first, each level loaded after it.
    w.World().Scenes().UnloadNow(&w.Scene());
    Load("{}");
    w.Step(5);
    ASSERT_TRUE(EnvironementController::Instance());
    engine::Transform* buildings = EnvironementController::Instance()->buildings.Get();
    ASSERT_TRUE(buildings);
    const int levels = w.World().Scenes().SceneCountInBuildSettings() - 1;
    ASSERT_GE(levels, 15);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(level + 1);
        std::vector<Rect> ground;
        engine::GameObject* track = engine::GameObject::Find("Track");
        ASSERT_TRUE(track);
        for (engine::Transform* piece : track->GetTransform()->Children())
            ground.push_back(RectOf(*piece->GetGameObject()));
        ground.push_back(RectOf(*engine::GameObject::Find("Finish")));
        int shown = 0;
        for (engine::Transform* building : buildings->Children()) {
            if (!building->GetGameObject()->ActiveSelf()) continue;
            ++shown;
            const engine::Vec3 p = building->Position(), half = building->LossyScale() * 0.5f;
            for (const Rect& g : ground) {
                const float dx = std::max({0.0f, p.x - half.x - g.maxX, g.minX - p.x - half.x});
                const float dz = std::max({0.0f, p.z - half.z - g.maxZ, g.minZ - p.z - half.z});
                EXPECT_GE(std::hypot(dx, dz), 20.0f) << "a building at " << p.x << ", " << p.z;
            }
        }
        EXPECT_GT(shown, 6) << "the town is still there";
        GameC::Instance()->NextLevel();
        w.Step(5);
    }
}

// The developer's tools (the QA console's button, the frame counter) show where the setting
// asks for them, above the ad banner at the bottom (50 of its 320 units high across the
// screen); the players of a release see neither.
TEST_F(MainScene, TheDevelopersToolsShowOnlyWhereAskedForAndAboveTheBanner) {
    ExpectDeveloperTools(true);
}
TEST_F(MainScene, APlayerOfTheReleaseSeesNoDevelopersTools) {
    ExpectDeveloperTools(false);
}

// From the finish's entry to the stop wall the camera keeps the multiplier zones still ahead,
// their labels on the screen.
TEST_F(MainScene, TheWinWalkKeepsTheMultiplierLabelsInView) {
    w.World().Scenes().UnloadNow(&w.Scene());
    Load("{}");
    w.Step(30);
    w.Swipe({360, 640}, {560, 640});  // in the middle of the screen, as a finger makes it
    engine::Animator* camera = CameraController::Instance()->cameraAnimator.Get();
    int walked = 0;
    for (int frame = 0; frame < 60 * 40 && GameC::Instance()->IsCameraAnimated; ++frame) {
        w.Step();
        if (camera->CurrentStateName() != CameraController::kWinWalkState) continue;
        ++walked;
        const engine::Camera* lens = engine::Camera::Main();
        for (engine::Transform* placed : engine::GameObject::Find("Objects")->GetTransform()->Children()) {
            const MultyScore* zone = placed->GetGameObject()->GetComponent<MultyScore>();
            if (!zone) continue;
            const engine::GameObject* wall = zone->wall.Get();
            if (!wall || !wall->ActiveSelf()) continue;  // passed: its wall is open
            const engine::Vec3 at = lens->WorldToScreenPoint(zone->MultyText->GetTransform()->Position());
            SCOPED_TRACE(zone->MultyText->Text() + " at frame " + std::to_string(walked));
            EXPECT_GT(at.z, 0);
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, static_cast<float>(engine::Screen::Width()));
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, static_cast<float>(engine::Screen::Height()));
        }
    }
    EXPECT_GT(walked, 60) << "the win walk was seen";
}

}  // namespace
