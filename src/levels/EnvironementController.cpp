/*
 * Dresses the scene for each new level and puts a character into it. Start waits for GameC's
 * OnInitComplite, whose handler subscribes to the two events that drive the rest: OnLevelStart
 * moves on to the next environment, and OnLevelLoaded spawns the character. The two paths share no
 * state, so a restart can bring a new character into an unchanged environment.
 */
#include "levels/EnvironementController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/RenderSettings.h"
#include "game/GameC.h"
#include "levels/LevelsController.h"
#include "player/CharacterShop.h"

void EnvironementController::Start() {
    GameC::Instance()->OnInitComplite.Add(this, &EnvironementController::Instance_OnInitComplite);
}

void EnvironementController::OnDestroy() {
    if (GameC* game = GameC::Instance()) {
        game->OnInitComplite.Remove(this, &EnvironementController::Instance_OnInitComplite);
        // Left subscribed, the next level start would call into a removed component.
        game->OnLevelStart.Remove(this, &EnvironementController::Instance_OnLevelStart);
    }
    if (LevelsController* levels = LevelsController::Instance()) {
        levels->OnLevelLoaded.Remove(this, &EnvironementController::SpawnPlayer);
    }
}

void EnvironementController::Instance_OnInitComplite() {
    LevelsController::Instance()->OnLevelLoaded.Add(this, &EnvironementController::SpawnPlayer);
    GameC::Instance()->OnLevelStart.Add(this, &EnvironementController::Instance_OnLevelStart);
    // One before the first entry, since SetupEnvironement increments before it reads.
    currentEnvironementIndex_ = -1;
}

void EnvironementController::Instance_OnLevelStart(int levelIndex) {
    // A restart of the same level keeps its environment.
    if (levelIndex == LevelIndex) return;
    LevelIndex = levelIndex;
    SetupEnvironement();
}

void EnvironementController::SetupEnvironement() {
    if (EnvironementStates.empty()) return;
    // Environments follow the order of level changes, not the level number: three states run 0, 1,
    // 2, 0.
    if (++currentEnvironementIndex_ >= static_cast<int>(EnvironementStates.size()))
        currentEnvironementIndex_ = 0;
    ApplyEnvironementState(EnvironementStates[currentEnvironementIndex_]);
}

void EnvironementController::ApplyEnvironementState(const EnvironementState& s) {
    if (engine::Transform* b = buildings.Get()) b->GetGameObject()->SetActive(s.isBuildingTime);
    if (engine::Transform* f = fogPlane.Get()) f->GetGameObject()->SetActive(!s.isBuildingTime);
    // All waters are hidden first, so the previous environment's water cannot stay on beside the
    // new one.
    for (const engine::Ref<engine::Transform>& water : waters) {
        if (water) water->GetGameObject()->SetActive(false);
    }
    // An index of -1 means no water and is silent; any other index without a water object is
    // logged, and the rest of the state still applies.
    if (s.whaterIndex != -1) {
        if (s.whaterIndex >= 0 && s.whaterIndex < static_cast<int>(waters.size()) && waters[s.whaterIndex]) {
            waters[s.whaterIndex]->GetGameObject()->SetActive(true);
        } else {
            engine::Debug::LogWarning(
                "an environment names water " + std::to_string(s.whaterIndex) + ", which does not exist",
                GetGameObject());
        }
    }
    engine::RenderSettings::SetFogDensity(s.fogDencity);
    engine::RenderSettings::SetFogColor(s.fogColor);
    // A state without a skybox keeps the one already set.
    if (s.SkyBox) engine::RenderSettings::SetSkybox(s.SkyBox);
}

void EnvironementController::SpawnPlayer() {
    if (!isPlayerSpawn || PlayerPrefabs.empty()) return;
    // A look chosen in the shop runs instead of a random pick.
    if (CharacterShop* shop = CharacterShop::Instance()) {
        if (engine::GameObject* chosen = shop->SpawnChosenLook(engine::Vec3(0), engine::Quat(1, 0, 0, 0))) {
            const auto prefab =
                std::find(PlayerPrefabs.begin(), PlayerPrefabs.end(), shop->ChosenLook()->prefab);
            // A chosen look that is not in PlayerPrefabs still runs; currentPlayerIndex_ then
            // keeps its earlier value.
            if (prefab != PlayerPrefabs.end())
                currentPlayerIndex_ = static_cast<int>(prefab - PlayerPrefabs.begin());
            player = chosen;
            return;
        }
    }
    currentPlayerIndex_ = engine::Random::Range(0, static_cast<int>(PlayerPrefabs.size()));
    engine::GameObject* prefab = PlayerPrefabs[currentPlayerIndex_].Get();
    // An empty slot in the list spawns nothing and leaves `player` as it was, although
    // currentPlayerIndex_ has already moved.
    if (!prefab) return;
    player = engine::Instantiate(prefab, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
}
