// The main scene's screens as the content builds them, over the real game controller, save
// record and level controller, with a level provider whose loads the test finishes, a main
// camera, and a stand-in character. Also a small fading panel for the panel tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/Screens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/GameC.h"
#include "levels/ILevelProvider.h"
#include "levels/LevelsController.h"
#include "player/InputSystem.h"
#include "player/PlayerMovementController.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "ui/MenuUI.h"

namespace screens {

// Levels that load when the test says so.
struct HeldProvider : engine::Behaviour, ILevelProvider {
    std::vector<int> asked;
    int LevelsCount() const override { return 5; }
    void LoadLevel(int number) override { asked.push_back(number); }
    void Reload() override {}
    void Finish() { OnLevelLoaded.Raise(); }
};

// A character that stands and walks nowhere: enough for the game controller's hand-over and
// first swipe.
struct StandIn : PlayerMovementController {
    void Update() override {}
    void EnableControll() override {}
    void TurnOfPlayerControll() override {}
    void ChangeWalkingState(bool) override {}
    void PlayDanceAnimation() override {}
    void ChangeRagdollActivity(bool) override {}
    void SetClampValue(engine::Vec3, engine::Vec3) override {}
    void RotatePlayerTo90Degree(bool) override {}
};

// One application run: a world with the main scene's controllers and screens over a store
// holding `prefs`. Runs follow one another, never overlap (the singletons are class-wide).
class ScreensWorld {
public:
    explicit ScreensWorld(const std::string& prefs = "{}") {
        engine::Screen::SetSize(720, 1280);
        w.SetPrefsJson(prefs);
        w.BuildScene([&] {
            w.Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>();
            game = w.Create("GameController")->AddComponent<GameC>();
            engine::GameObject* levels = w.Create("LevelsController");
            provider = levels->AddComponent<HeldProvider>();
            levels->AddComponent<LevelsController>();
            engine::GameObject* camera = w.Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->GetTransform()->SetPosition({0, 5, -7});
            camera->AddComponent<engine::Camera>();
            content::BuildScreens();
        });
        menu = MenuUI::Instance();
    }
    ScreensWorld(const ScreensWorld&) = delete;
    ScreensWorld& operator=(const ScreensWorld&) = delete;

    // Start-up, the first level asked for (frame 1) and, with `loaded`, there.
    void StartLevel(bool loaded = true) {
        w.Step(2);
        if (loaded) Loaded();
    }
    void Loaded() {
        provider->Finish();
        w.Step();
    }
    // A character handed over, waiting for the first swipe.
    StandIn* Spawn() {
        auto* character = w.Create("Player")->AddComponent<StandIn>();
        game->InitPlayer(character->GetTransform());
        return character;
    }
    // A drag up the middle of the screen (reference pixels from the bottom-left), through the
    // event system as a finger gives it. The screens' objects are found by name with w.Named
    // and w.Get.
    void SwipeUp() { w.Swipe({360, 400}, {360, 700}, 3); }
    static bool Click(std::string_view name) { return engine::ui::EventSystem::ClickByName(name); }

    int Coins() { return SLS::Data().Game.Coins.Value(); }
    int Level() { return SLS::Data().Game.Level.Value(); }
    // The record as the store holds it now.
    std::string Stored() { return w.World().Prefs().GetString("Data"); }

    TestWorld w;
    GameC* game = nullptr;
    HeldProvider* provider = nullptr;
    MenuUI* menu = nullptr;
};

// A test over one run of a new game.
class Screens : public ::testing::Test, protected ScreensWorld {};

}  // namespace screens
