// The controllers a level start needs (the save record, the game controller and its screen
// root), with an ad controller beside them, built as the main scene builds them.
#pragma once

#include <functional>
#include <string>

#include "TestWorld.h"
#include "engine/sdk/AdMediation.h"
#include "game/GameC.h"
#include "player/InputSystem.h"
#include "save/SaveLoadSystem.h"
#include "services/AdController.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

struct ServicesScene {
    // Quarter-second frames keep every game time exact. `withAds` adds an AdController with
    // the key `appKey`; `configure` sets up the ad network before anything starts.
    explicit ServicesScene(const std::string& prefs = "{}", bool withAds = true,
                           std::string appKey = "test-key",
                           const std::function<void(engine::sdk::AdNetworkSimulation&)>& configure = {})
        : w(0.25f) {
        w.SetPrefsJson(prefs);
        if (configure) configure(Ads().Simulation());
        w.BuildScene([&] {
            w.Create("Save")->AddComponent<SaveLoadSystem>();
            game = w.Create("Game")->AddComponent<GameC>();
            auto* canvas = w.Create("Canvas");
            canvas->AddComponent<InputSystem>();
            canvas->AddComponent<MenuUI>()->winUI =
                w.Create("Win", canvas->GetTransform())->AddComponent<WinUI>();
            if (withAds) {
                ads = w.Create("AdController")->AddComponent<AdController>();
                ads->androidAppKey = std::move(appKey);
            }
        });
    }

    engine::sdk::AdMediation& Ads() { return engine::sdk::AdMediation::Current(); }
    // Runs frames until the game time is `seconds` (the first level starts at 0.25 s).
    void RunTo(double seconds) {
        while (w.Now() + 1e-9 < seconds) w.Step();
    }

    TestWorld w;
    GameC* game = nullptr;
    AdController* ads = nullptr;
};
