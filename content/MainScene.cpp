#include "content/MainScene.h"

#include "content/Environments.h"
#include "content/Levels.h"
#include "engine/core/GameObject.h"
#include "game/GameC.h"
#include "levels/EnvironementController.h"
#include "levels/LevelsController.h"
#include "levels/SceneLevelsProvider.h"
#include "player/CameraController.h"
#include "player/InputSystem.h"
#include "save/SaveLoadSystem.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

namespace content {

using engine::GameObject;

void BuildMainScene(engine::Scene& /*scene*/) {
    // The save record survives scene loads; it reads itself at creation, before any start.
    GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>();

    GameObject::Create("GameController")->AddComponent<GameC>();

    // Levels come as scenes of their own; the provider sits beside the controller.
    GameObject* levels = GameObject::Create("LevelsController");
    levels->AddComponent<SceneLevelsProvider>();
    levels->AddComponent<LevelsController>();

    auto* environment = GameObject::Create("EnvironementController")->AddComponent<EnvironementController>();
    BuildEnvironments(*environment);

    GameObject* cameraRig = GameObject::Create("CameraRig");
    cameraRig->AddComponent<CameraController>();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<InputSystem>();
    auto* menu = canvas->AddComponent<MenuUI>();
    GameObject* winPanel = GameObject::Create("WinPanel", canvas->GetTransform());
    menu->winUI = winPanel->AddComponent<WinUI>();
}

std::vector<LevelError> RegisterScenes(engine::SceneManager& scenes, const std::filesystem::path& contentDir) {
    scenes.AddToBuildList("Main", BuildMainScene);
    LevelFolderLoad load = LoadLevelFolder(LevelsFolder(contentDir));
    if (!load.Ok()) return load.errors;
    RegisterLevelScenes(scenes, std::move(load.levels));
    return {};
}

}  // namespace content
