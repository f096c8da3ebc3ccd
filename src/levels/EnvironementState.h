// EnvironementState: one environment of the list the environment controller walks through.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

struct EnvironementState {
    // true: the buildings show and the fog plane hides; false: the reverse.
    bool isBuildingTime = true;
    engine::Color fogColor{0.7f, 0.8f, 0.9f, 1};
    float fogDencity = 0.01f;
    // The sky; empty keeps the current one.
    std::shared_ptr<engine::Material> SkyBox;
    // Which of the controller's waters shows; -1 shows none.
    int whaterIndex = -1;
};
