// The main scene (build index 0): the controllers, the camera rig and the screens.
#pragma once

#include "engine/core/Scene.h"

namespace content {

// Fills `scene` with the main scene's objects and their editor-set values.
void BuildMainScene(engine::Scene& scene);
// Puts the main scene (and, later, every level) on the world's build list.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace content
