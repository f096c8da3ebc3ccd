// SceneController: a single-instance holder of a player object, and SceeneController, an empty
// marker component some scenes carry. Nothing in the game calls them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "levels/MonoSingletons.h"

class SceneController : public MonoSingletons<SceneController> {
public:
    engine::Ref<engine::GameObject> Player;

    void SetupPlayer(engine::GameObject* player) { Player = player; }
    void DeleteAllPlayers() {
        if (engine::GameObject* player = Player.Get()) engine::Destroy(player);
    }
};

class SceeneController : public engine::Behaviour {};
