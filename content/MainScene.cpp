#include "content/MainScene.h"

#include "engine/core/GameObject.h"
#include "game/GameC.h"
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

    GameObject* cameraRig = GameObject::Create("CameraRig");
    cameraRig->AddComponent<CameraController>();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<InputSystem>();
    auto* menu = canvas->AddComponent<MenuUI>();
    GameObject* winPanel = GameObject::Create("WinPanel", canvas->GetTransform());
    menu->winUI = winPanel->AddComponent<WinUI>();
}

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.AddToBuildList("Main", BuildMainScene);
}

}  // namespace content
