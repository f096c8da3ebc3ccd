// The main scene (build index 0): the controllers, the camera rig, the screens and the
// scenery of the environments; and the build list with one scene per level file.
#pragma once

#include <filesystem>
#include <vector>

#include "content/LevelFile.h"
#include "engine/core/Scene.h"

namespace content {

// Fills `scene` with the main scene's objects and their editor-set values.
void BuildMainScene(engine::Scene& scene);
// Puts the main scene and every level of <contentDir>/levels on the build list. Returns the
// problems of the level files; with any, the build list holds only the main scene.
std::vector<LevelError> RegisterScenes(engine::SceneManager& scenes, const std::filesystem::path& contentDir);

}  // namespace content
