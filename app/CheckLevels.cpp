/*
 * Validates the level folder first and plays nothing unless the load as a whole is fine, because a
 * run addresses its level by position in the folder. Then each level is played in turn, and the
 * result is turned into text twice: as a cell of the economy table on `out` and, when the level
 * was not won, as a reason on `problems`. The count of levels not won decides both the closing
 * summary and the exit code.
 */
#include "app/CheckLevels.h"

#include <cstdio>
#include <string>

#include "app/LevelAutoplay.h"
#include "content/LevelEconomy.h"
#include "content/Levels.h"

namespace app {

namespace {

std::string Levels(int n) {
    return std::to_string(n) + (n == 1 ? " level" : " levels");
}

// One decimal is kept, so 12.46 gives "12.5 s"; snprintf cuts off whatever does not fit the
// buffer.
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
    // NotLoaded breaks out of the switch to get here, so the function returns a text on every
    // path.
    return "the level did not load";
}

// What the autoplay player made of a level, for the economy table.
std::string Played(const LevelAutoplayResult& run) {
    switch (run.end) {
        case LevelAutoplayResult::End::Won:
            break;
        case LevelAutoplayResult::End::Lost:
            return "lost";
        case LevelAutoplayResult::End::TimedOut:
            return "timed out";
        case LevelAutoplayResult::End::NotLoaded:
            return "not loaded";
    }
    // Reached for a won level: 1 ring and a multiplier of 3 give "won, 1 ring, x3".
    return "won, " + std::to_string(run.rings) + (run.rings == 1 ? " ring" : " rings") + ", x" +
           std::to_string(run.multiplier);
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
    // The economy table: one row per level, with what the autoplay player made of it.
    out << content::EconomyHeader() << "  autoplay\n";
    for (size_t i = 0; i < load.levels.size(); ++i) {
        const content::LevelDefinition& level = load.levels[i];
        // No file was refused at this point, so position i in `load.levels` is also the index
        // AutoplayLevel expects.
        const LevelAutoplayResult run = AutoplayLevel(contentDir, static_cast<int>(i), options);
        out << content::EconomyRow(content::LevelSceneName(level), content::EconomyOf(level)) << "  "
            << Played(run) << '\n';
        // Flushed per level, so that a finished row shows while the next level is still being
        // played.
        out.flush();
        if (const std::string why = NotWon(run, options.maxSeconds); !why.empty()) {
            problems << level.file << ": " << why << '\n';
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
