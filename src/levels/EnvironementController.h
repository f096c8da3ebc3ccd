// EnvironementController: applies the next environment (scenery, water, fog, sky) at the start
// of every level with a new level number, and spawns a random character from its templates
// every time a level has loaded (the look chosen in the character shop instead, while one is).
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "levels/EnvironementState.h"
#include "levels/MonoSingletons.h"

class EnvironementController : public MonoSingletons<EnvironementController> {
public:
    // Editor-set.
    std::vector<EnvironementState> EnvironementStates;
    std::vector<engine::Ref<engine::GameObject>> PlayerPrefabs;
    engine::Ref<engine::Transform> buildings;
    engine::Ref<engine::Transform> fogPlane;
    std::vector<engine::Ref<engine::Transform>> waters;
    bool isPlayerSpawn = true;

    // The character spawned last.
    engine::Ref<engine::GameObject> player;

    int CurrentEnvironementIndex() const { return currentEnvironementIndex_; }
    void SetCurrentEnvironementIndex(int index) { currentEnvironementIndex_ = index; }
    int CurrentPlayerIndex() const { return currentPlayerIndex_; }
    void SetCurrentPlayerIndex(int index) { currentPlayerIndex_ = index; }

    // Subscribed to GameC::OnInitComplite: subscribes the level hooks.
    void Instance_OnInitComplite();
    // Subscribed to GameC::OnLevelStart: a new level number gets the next environment.
    void Instance_OnLevelStart(int levelIndex);
    void SetupEnvironement();
    void ApplyEnvironementState(const EnvironementState& environementState);
    // Subscribed to LevelsController::OnLevelLoaded.
    void SpawnPlayer();

    void Start() override;
    void OnDestroy() override;

private:
    int currentEnvironementIndex_ = -1;
    int currentPlayerIndex_ = 0;
    int LevelIndex = -1;
};
