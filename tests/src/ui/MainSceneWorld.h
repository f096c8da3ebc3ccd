// The real main scene, run headless as the program runs it, for the screens that need the
// whole game (the shop, the progress bar): levels load from the shipped files.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/MainScene.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

class MainSceneWorld : public ::testing::Test {
protected:
    // Starts the game over a store holding `prefs`; a second later the first level is loaded
    // and its character waits for the first swipe.
    void Boot(const std::string& prefs) {
        engine::Screen::SetSize(720, 1280);
        w.SetPrefsJson(prefs);
        ASSERT_TRUE(content::RegisterScenes(w.World().Scenes(), RINGRUN_CONTENT_DIR).empty());
        // As in the program, the main scene is the first loaded: level loads replace the rest.
        w.World().Scenes().UnloadNow(&w.Scene());
        w.World().Scenes().LoadNow(0);
        w.Simulate(1.0);
    }
    // The text of the label on the named object or below it (objects are found by name with
    // w.Named, in every loaded scene).
    std::string Text(const std::string& name) {
        engine::GameObject* object = w.Named(name);
        auto* label = object ? object->GetComponentInChildren<engine::ui::Label>() : nullptr;
        return label ? label->Text() : "(none)";
    }
    static bool Click(const std::string& name) { return engine::ui::EventSystem::ClickByName(name); }
    // A swipe up the middle of the screen, as a finger gives it: the run starts.
    void SwipeUp() { w.Swipe({360, 400}, {360, 700}, 3); }

    TestWorld w;
};
