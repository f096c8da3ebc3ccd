/*
 * Passes level requests to the first level provider found among the object's components and relays
 * its answer. LoadLevel and Reload raise OnLevelLoadingStart, then call the provider; its
 * OnLevelLoaded comes back through TriggerEvent. That may happen before LoadLevel returns, as some
 * providers raise it within the call. Without a provider, the start event is still raised but no
 * load follows.
 */
#include "levels/LevelsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameC.h"

void LevelsController::Awake() {
    instance_.Claim(this);
    for (const auto& component : GetGameObject()->Components()) {
        if (auto* provider = dynamic_cast<ILevelProvider*>(component.get())) {
            levelProvider_ = provider;
            // The raw interface pointer cannot tell when its object is gone, so LevelProvider()
            // checks this reference before handing the pointer out.
            providerComponent_ = component.get();
            break;
        }
    }
    if (!levelProvider_) {
        engine::Debug::LogWarning("Провайдер не выбран! Так это не работает", GetGameObject());
        return;
    }
    levelProvider_->OnLevelLoaded.Add(this, &LevelsController::TriggerEvent);
}

void LevelsController::Start() {
    GameC::Instance()->OnLevelStart.Add(this, &LevelsController::LoadLevel);
}

void LevelsController::OnDestroy() {
    if (GameC* game = GameC::Instance()) game->OnLevelStart.Remove(this, &LevelsController::LoadLevel);
    if (ILevelProvider* provider = LevelProvider())
        provider->OnLevelLoaded.Remove(this, &LevelsController::TriggerEvent);
}

int LevelsController::LevelsCount() const {
    const ILevelProvider* provider = LevelProvider();
    return provider ? provider->LevelsCount() : 0;
}

void LevelsController::LoadLevel(int levelNumber) {
    OnLevelLoadingStart.Raise();
    ILevelProvider* provider = LevelProvider();
    if (!provider) return;
    // A provider may report 0 levels; the number then goes through unchanged, as a remainder by 0
    // is undefined. With 3 levels, number 7 loads level 1.
    const int count = provider->LevelsCount();
    // The remainder of truncating division: the levels repeat in a cycle.
    provider->LoadLevel(count == 0 ? levelNumber : levelNumber % count);
}

void LevelsController::Reload() {
    OnLevelLoadingStart.Raise();
    if (ILevelProvider* provider = LevelProvider()) provider->Reload();
}
