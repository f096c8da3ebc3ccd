// LevelsController: turns the game controller's level start into the loading of a level by
// the level provider on the same scene object, wrapping the ever-growing level number onto
// the provider's levels, and tells the game when loading starts and when the level is there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "levels/ILevelProvider.h"

class LevelsController : public engine::Behaviour {
public:
    static LevelsController* Instance() { return instance_.Get(); }

    // Raised when a load or reload is asked for, before the provider is asked.
    engine::Event<> OnLevelLoadingStart;
    // Raised when the provider reports its level ready.
    engine::Event<> OnLevelLoaded;

    // The provider on this scene object (found at creation), or nullptr.
    ILevelProvider* LevelProvider() const { return providerComponent_ ? levelProvider_ : nullptr; }
    // The provider's number of levels; 0 without a provider.
    int LevelsCount() const;

    // Loads the level for a stored level number (subscribed to GameC::OnLevelStart).
    void LoadLevel(int levelNumber);
    void Reload();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TriggerEvent() { OnLevelLoaded.Raise(); }

    static inline engine::SingletonSlot<LevelsController> instance_;
    ILevelProvider* levelProvider_ = nullptr;
    engine::Ref<engine::Component> providerComponent_;  // the provider's component, to test it exists
};
