#include "content/MainScene.h"

#include "content/CameraRig.h"
#include "content/Characters.h"
#include "content/Environments.h"
#include "content/Levels.h"
#include "content/Screens.h"
#include "content/Services.h"
#include "content/ShopScreen.h"
#include "engine/core/GameObject.h"
#include "game/GameC.h"
#include "levels/EnvironementController.h"
#include "levels/LevelsController.h"
#include "levels/SceneLevelsProvider.h"
#include "save/SaveLoadSystem.h"

namespace content {

using engine::GameObject;

void BuildMainScene(engine::Scene& /*scene*/) {
    // The save record survives scene loads; it reads itself at creation, before any start.
    GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>();

    GameObject::Create("GameController")->AddComponent<GameC>();
    BuildServices();

    // Levels come as scenes of their own; the provider sits beside the controller.
    GameObject* levels = GameObject::Create("LevelsController");
    levels->AddComponent<SceneLevelsProvider>();
    levels->AddComponent<LevelsController>();

    auto* environment = GameObject::Create("EnvironementController")->AddComponent<EnvironementController>();
    BuildEnvironments(*environment);
    const std::vector<GameObject*> characters = BuildCharacterTemplates();
    for (GameObject* character : characters) environment->PlayerPrefabs.emplace_back(character);
    // The looks for sale, on the same templates; the chosen one is spawned instead of a random pick.
    BuildCharacterShop(characters);

    BuildCameraRig();

    BuildScreens();
}

std::vector<LevelError> RegisterScenes(engine::SceneManager& scenes,
                                       const std::filesystem::path& contentDir) {
    scenes.AddToBuildList("Main", BuildMainScene);
    LevelFolderLoad load = LoadLevelFolder(LevelsFolder(contentDir));
    if (!load.Ok()) return load.errors;
    RegisterLevelScenes(scenes, std::move(load.levels));
    return {};
}

}  // namespace content
