// The render settings a scene carries: fog and sky. The active scene's apply.
#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {

struct Material;

struct SceneRenderSettings {
    bool fog = true;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    // Exponential fog: visibility falls as exp(-density * distance).
    float fogDensity = 0.01f;
    // The sky (a gradient material); empty: a plain sky of the fog colour.
    std::shared_ptr<Material> skybox;
};

}  // namespace engine
