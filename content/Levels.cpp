/*
 * Lists the level files of a folder, reads them into definitions and puts one scene per definition
 * on the build list. Problems are gathered in error lists, so a refused file does not stop the
 * reading of those after it, and the caller decides whether a partly accepted folder is usable.
 */
#include "content/Levels.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "content/LevelBuilder.h"
#include "content/LevelObjectKinds.h"
#include "engine/core/Scene.h"

namespace content {

namespace fs = std::filesystem;

fs::path LevelsFolder(const fs::path& contentDir) {
    return contentDir / "levels";
}

LevelFiles FindLevelFiles(const fs::path& levelsDir) {
    LevelFiles found;
    std::error_code ec;
    // With an error code a missing path simply gives false, so it shares this message with a path
    // that is a plain file.
    if (!fs::is_directory(levelsDir, ec)) {
        found.errors.push_back({levelsDir.string(), "", "is not a folder"});
        return found;
    }
    fs::directory_iterator it(levelsDir, ec);
    // increment(ec) reports a failure through ec, where ++ would throw; the loop then ends and the
    // check below sees it.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") found.files.push_back(it->path());
    }
    if (ec) {
        found.errors.push_back({levelsDir.string(), "", "cannot be read: " + ec.message()});
        // A listing that broke off is dropped whole, so part of a folder never passes for all of
        // it.
        found.files.clear();
        return found;
    }
    // Directory order is unspecified. Names compare character by character, so "10_a" sorts before
    // "2_a" but after "02_a".
    std::sort(found.files.begin(), found.files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    if (found.files.empty())
        found.errors.push_back({levelsDir.string(), "", "holds no level files (*.json)"});
    return found;
}

LevelFolderLoad LoadLevelFolder(const fs::path& levelsDir, const LevelObjectKinds& kinds) {
    LevelFolderLoad load;
    LevelFiles files = FindLevelFiles(levelsDir);
    load.errors = std::move(files.errors);
    for (const fs::path& file : files.files) {
        ++load.fileCount;
        LevelLoad level = LoadLevelFile(file, kinds);
        if (level.level) {
            load.levels.push_back(std::move(*level.level));
        } else {
            ++load.refusedCount;
            load.errors.insert(load.errors.end(), level.errors.begin(), level.errors.end());
        }
    }
    return load;
}

LevelFolderLoad LoadLevelFolder(const fs::path& levelsDir) {
    return LoadLevelFolder(levelsDir, LevelObjectKinds::Builtin());
}

std::string LevelSceneName(const LevelDefinition& level) {
    const std::string stem = fs::path(level.file).stem().string();
    // A definition whose file is empty has no stem and goes by its own name.
    return stem.empty() ? level.name : stem;
}

void RegisterLevelScenes(engine::SceneManager& scenes, std::vector<LevelDefinition> levels) {
    for (LevelDefinition& level : levels) {
        // The lambda shares ownership of the definition, which therefore outlives this call and
        // its vector; copying the lambda copies only a pointer.
        auto shared = std::make_shared<const LevelDefinition>(std::move(level));
        scenes.AddToBuildList(LevelSceneName(*shared), [shared](engine::Scene&) { BuildLevel(*shared); });
    }
}

}  // namespace content
