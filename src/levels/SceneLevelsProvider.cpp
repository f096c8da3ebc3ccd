/*
 * Swaps level scenes in routines, each step awaiting the one before. A load clears every scene
 * after the first, loads the new one and raises OnLevelLoaded a frame later; a reload unloads and
 * loads only `currentScene`. The test routines work on list position 1 instead and raise no event.
 */
#include "levels/SceneLevelsProvider.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {
engine::SceneManager& Scenes() {
    return engine::World::Current().Scenes();
}
}  // namespace

int SceneLevelsProvider::LevelsCount() const {
    return Scenes().SceneCountInBuildSettings() - 1;
}

void SceneLevelsProvider::LoadLevel(int number) {
    StartCoroutine(LoadLevelCor(number));
}

void SceneLevelsProvider::Reload() {
    StartCoroutine(ReloadLevelCor());
}

engine::Routine SceneLevelsProvider::LoadLevelCor(int number) {
    co_await UnloadScenes(1);
    // Build index 0 is the main scene, so level 0 is index 1.
    currentScene = number + 1;
    co_await Load();
    co_await engine::WaitForNextFrame{};
    OnLevelLoaded.Raise();
}

engine::Routine SceneLevelsProvider::ReloadLevelCor() {
    co_await Unload();
    co_await Load();
    co_await engine::WaitForNextFrame{};
    OnLevelLoaded.Raise();
}

engine::Routine SceneLevelsProvider::UnloadScenes(int startFrom) {
    while (Scenes().SceneCount() > startFrom) {
        // The list closes up after each unload, so the next scene to go is again at `startFrom`.
        const engine::AsyncOperation unload = Scenes().UnloadSceneAsync(Scenes().GetSceneAt(startFrom));
        co_await unload;
        if (unload.Failed()) co_return;  // never spin on a scene that will not go
    }
}

engine::Routine SceneLevelsProvider::Load() {
    co_await Scenes().LoadSceneAsync(currentScene);
    ActivateLoadedLevel();
}

engine::Routine SceneLevelsProvider::Unload() {
    // Skips both -1, before any level was asked for, and 0, the main scene.
    if (currentScene > 0) co_await Scenes().UnloadSceneAsync(currentScene);
}

void SceneLevelsProvider::ActivateLoadedLevel() {
    if (activateNewScene && Scenes().SceneCount() > 1) Scenes().SetActiveScene(Scenes().GetSceneAt(1));
}

engine::Routine SceneLevelsProvider::LoadTestScene() {
    co_await UnloadScenes(2);
    co_await ReloadTestScene();
}

engine::Routine SceneLevelsProvider::ReloadTestScene() {
    if (Scenes().SceneCount() < 2) co_return;
    // Copied before the unload, since the load below still needs the path once that scene is gone.
    const std::string path = Scenes().GetSceneAt(1)->Path();
    co_await Scenes().UnloadSceneAsync(Scenes().GetSceneAt(1));
    co_await Scenes().LoadSceneAsync(path);
    ActivateLoadedLevel();
    co_await engine::WaitForNextFrame{};
}
