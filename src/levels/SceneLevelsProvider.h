// SceneLevelsProvider: each level is a scene of the build list (level k is build index k + 1,
// after the main scene at 0). A level scene is loaded additively beside the main scene and
// unloaded when another level comes; all of it in routines, so frames keep coming meanwhile.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "levels/ILevelProvider.h"

class SceneLevelsProvider : public engine::Behaviour, public ILevelProvider {
public:
    // Editor-set: make a freshly loaded level scene the active one (new objects go there).
    bool activateNewScene = false;
    // Build index of the level scene last asked for; -1 before the first.
    int currentScene = -1;

    int LevelsCount() const override;
    void LoadLevel(int number) override;
    void Reload() override;

    // For a level scene that is open already (at list position 1) when no level was asked for:
    // unloads any further scenes, then loads that one afresh. Nothing in the game starts these.
    engine::Routine LoadTestScene();
    engine::Routine ReloadTestScene();

private:
    engine::Routine LoadLevelCor(int number);
    engine::Routine ReloadLevelCor();
    // Unloads every loaded scene from list position `startFrom` on, one after the other.
    engine::Routine UnloadScenes(int startFrom);
    engine::Routine Load();
    engine::Routine Unload();
    void ActivateLoadedLevel();
};
