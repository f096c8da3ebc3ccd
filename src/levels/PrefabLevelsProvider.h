// PrefabLevelsProvider: every level is an object template; the one asked for is placed in the
// running scene and reported ready within the call.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "levels/ILevelProvider.h"

class PrefabLevelsProvider : public engine::Behaviour, public ILevelProvider {
public:
    // Editor-set: the level templates, in level order.
    std::vector<engine::Ref<engine::GameObject>> levels;
    // The instance of the level now in the scene.
    engine::Ref<engine::GameObject> currentLevel;
    // Index of the level last asked for.
    int currentLevelIndex = 0;

    int LevelsCount() const override { return static_cast<int>(levels.size()); }
    void LoadLevel(int number) override;
    void Reload() override;

private:
    void PlaceLevel(int index);
};

// CustomLevelsProvider: for a scene whose level is in place already; loads nothing and reports
// ready at once, for any number.
class CustomLevelsProvider : public engine::Behaviour, public ILevelProvider {
public:
    int LevelsCount() const override { return 0; }
    void LoadLevel(int /*number*/) override { OnLevelLoaded.Raise(); }
    void Reload() override { OnLevelLoaded.Raise(); }
};
