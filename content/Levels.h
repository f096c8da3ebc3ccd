// The levels of a content folder: the level files of <content>/levels, read in file-name
// order, and one scene of the build list per level.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/LevelFile.h"

namespace engine {
class SceneManager;
}

namespace content {

class LevelObjectKinds;

// <contentDir>/levels.
std::filesystem::path LevelsFolder(const std::filesystem::path& contentDir);

// The *.json entries of a folder, in file-name order (other files are not levels).
struct LevelFiles {
    std::vector<std::filesystem::path> files;
    // A folder that is missing, unreadable or holds no level files.
    std::vector<LevelError> errors;
};
LevelFiles FindLevelFiles(const std::filesystem::path& levelsDir);

// What reading a folder of levels gave.
struct LevelFolderLoad {
    std::vector<LevelDefinition> levels;  // the files accepted, in file-name order
    std::vector<LevelError> errors;       // every problem, file by file in the same order
    int fileCount = 0;                    // level files found
    int refusedCount = 0;                 // of them, the ones refused
    bool Ok() const { return errors.empty(); }
};
// Reads every level file of `levelsDir`; never throws.
LevelFolderLoad LoadLevelFolder(const std::filesystem::path& levelsDir);
LevelFolderLoad LoadLevelFolder(const std::filesystem::path& levelsDir, const LevelObjectKinds& kinds);

// Adds one scene per level to the build list, after what it holds: with the main scene at 0,
// level k becomes build index k + 1. A scene is named after its file without the extension
// ("01_first_steps"). Loading it builds the level (see LevelBuilder.h).
void RegisterLevelScenes(engine::SceneManager& scenes, std::vector<LevelDefinition> levels);

// The build-list name of a level's scene.
std::string LevelSceneName(const LevelDefinition& level);

}  // namespace content
