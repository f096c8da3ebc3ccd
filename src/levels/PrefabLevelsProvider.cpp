#include "levels/PrefabLevelsProvider.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"

void PrefabLevelsProvider::LoadLevel(int number) {
    currentLevelIndex = number;
    PlaceLevel(number);
    OnLevelLoaded.Raise();
}

void PrefabLevelsProvider::Reload() {
    PlaceLevel(currentLevelIndex);
    OnLevelLoaded.Raise();
}

void PrefabLevelsProvider::PlaceLevel(int index) {
    // The old level goes at the end of the frame, so old and new share this one frame.
    if (engine::GameObject* old = currentLevel.Get()) engine::Destroy(old);
    engine::GameObject* level = index >= 0 && index < LevelsCount() ? levels[index].Get() : nullptr;
    if (!level) {
        engine::Debug::LogWarning("there is no level template " + std::to_string(index), GetGameObject());
        currentLevel.Reset();
        return;
    }
    engine::Transform* placement = level->GetTransform();
    currentLevel = engine::Instantiate(level, placement->Position(), placement->Rotation());
}
