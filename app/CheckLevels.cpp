#include "app/CheckLevels.h"

#include <cstdio>
#include <string>

#include "app/LevelAutoplay.h"
#include "content/Levels.h"

namespace app {

namespace {

std::string Levels(int n) {
    return std::to_string(n) + (n == 1 ? " level" : " levels");
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// Why a level was not won, or empty when it was.
std::string NotWon(const LevelAutoplayResult& run, double maxSeconds) {
    switch (run.end) {
        case LevelAutoplayResult::End::Won:
            return {};
        case LevelAutoplayResult::End::Lost:
            return "the autoplay player lost it after " + Seconds(run.gameSeconds);
        case LevelAutoplayResult::End::TimedOut:
            return "the autoplay player did not reach its end within " + Seconds(maxSeconds);
        case LevelAutoplayResult::End::NotLoaded:
            break;
    }
    return "the level did not load";
}

}  // namespace

int CheckLevels(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& problems) {
    const content::LevelFolderLoad load = content::LoadLevelFolder(content::LevelsFolder(contentDir));
    for (const content::LevelError& error : load.errors) problems << error.Message() << '\n';
    if (load.fileCount == 0) {
        out << "no levels to check\n";
    } else if (load.refusedCount > 0) {
        out << load.refusedCount << " of " << Levels(load.fileCount)
            << (load.refusedCount == 1 ? " has" : " have") << " errors\n";
    }
    if (!load.Ok()) {
        out.flush();
        return kExitContentError;
    }

    const LevelAutoplayOptions options;
    int lost = 0;
    for (size_t i = 0; i < load.levels.size(); ++i) {
        const LevelAutoplayResult run = AutoplayLevel(contentDir, static_cast<int>(i), options);
        if (const std::string why = NotWon(run, options.maxSeconds); !why.empty()) {
            problems << load.levels[i].file << ": " << why << '\n';
            problems.flush();
            ++lost;
        }
    }
    if (lost == 0) {
        out << Levels(load.fileCount) << " OK, each won by the autoplay player\n";
    } else {
        out << "the files are fine, but the autoplay player did not win " << lost << " of "
            << Levels(load.fileCount) << '\n';
    }
    out.flush();
    return lost == 0 ? 0 : kExitContentError;
}

}  // namespace app
