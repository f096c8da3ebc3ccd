// RenderSettings: fog and sky of the active scene (each scene keeps its own).
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/SceneRenderSettings.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSettings {
public:
    // The active scene's settings.
    static SceneRenderSettings& Active();
    static void SetFogDensity(float density) { Active().fogDensity = density; }
    static void SetFogColor(Color color) { Active().fogColor = color; }
    static void SetSkybox(std::shared_ptr<Material> sky) { Active().skybox = std::move(sky); }
};

}  // namespace engine
