// ILevelProvider: where levels come from (separate scenes, object templates, or a scene that
// holds its level already). The level controller talks to the one on its own scene object.
#pragma once

#include "engine/core/Event.h"

class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;

    // Raised when the level asked for is ready.
    engine::Event<> OnLevelLoaded;

    // Number of levels this provider has.
    virtual int LevelsCount() const = 0;
    // Replaces the current level with level `number` (from 0); OnLevelLoaded when ready.
    virtual void LoadLevel(int number) = 0;
    // Loads the current level again; OnLevelLoaded when ready.
    virtual void Reload() = 0;
};
