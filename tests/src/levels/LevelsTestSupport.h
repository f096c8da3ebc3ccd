// The controllers a level test needs: the save record, the game controller, the screens'
// win panel and the input system, built as the main scene builds them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "game/GameC.h"
#include "player/InputSystem.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

// Builds the core controllers plus whatever `more` adds, in one scene build.
inline GameC* BuildCore(TestWorld& w, const std::function<void()>& more = {}) {
    GameC* game = nullptr;
    w.BuildScene([&] {
        w.Create("Save")->AddComponent<SaveLoadSystem>();
        game = w.Create("Game")->AddComponent<GameC>();
        auto* canvas = w.Create("Canvas");
        canvas->AddComponent<InputSystem>();
        canvas->AddComponent<MenuUI>()->winUI =
            w.Create("Win", canvas->GetTransform())->AddComponent<WinUI>();
        if (more) more();
    });
    return game;
}

// Writes what happens, in order, as "<what> <frame>".
struct Timeline {
    std::vector<std::string> lines;
    void Note(const std::string& what) {
        lines.push_back(what + " " + std::to_string(engine::Time::FrameCount()));
    }
};
