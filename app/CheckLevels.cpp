#include "app/CheckLevels.h"

#include <string>

#include "content/Levels.h"

namespace app {

int CheckLevels(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& problems) {
    const content::LevelFolderLoad load = content::LoadLevelFolder(content::LevelsFolder(contentDir));
    for (const content::LevelError& error : load.errors) problems << error.Message() << '\n';
    const auto levels = [](int n) { return std::to_string(n) + (n == 1 ? " level" : " levels"); };
    if (load.fileCount == 0) {
        out << "no levels to check\n";
    } else if (load.refusedCount == 0) {
        out << levels(load.fileCount) << " OK\n";
    } else {
        out << load.refusedCount << " of " << levels(load.fileCount)
            << (load.refusedCount == 1 ? " has" : " have") << " errors\n";
    }
    out.flush();
    return load.Ok() ? 0 : kExitContentError;
}

}  // namespace app
