// Every shipped level played headless from its start by the autoplay player, as fast as the
// machine goes: how many game seconds pass per wall second, the wall time of a frame, and
// where a frame's time goes.
//
//   bench_autoplay              every level
//   bench_autoplay --level N    level N (1 is the first file)
//
// Each level is played 5 times without timing the phases and once with it (the split). The
// speed is the fastest of the 5 (on a shared machine the others carry its noise: the median
// is given beside it). One line per level:
//   RESULT level=N frames=... game_s=... wall_ms=... us_per_frame=... median_us_per_frame=... realtime_x=...
//   physics=..% input=..% updates=..% routines=..% animation=..% drawing=..% removal=..%
//   player=..%
// then one TOTAL line over all the levels played. "player" is what lies outside the world's
// frame: the autoplay player choosing its input, and the loop around the frames. Nothing is
// drawn (as in a headless run); the level's scene loads within its first frames.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/LevelAutoplay.h"
#include "content/Levels.h"

namespace {

constexpr int kRepeats = 5;

struct Sum {
    int64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;        // the fastest run's
    double medianWallSeconds = 0;  // the median run's
    engine::World::PhaseTimes phases;
    double timedWall = 0;  // wall seconds of the timed runs
};

void Print(const char* head, const Sum& s) {
    const auto& p = s.phases;
    const auto share = [&](double seconds) { return s.timedWall > 0 ? 100.0 * seconds / s.timedWall : 0.0; };
    const double frames = static_cast<double>(std::max<int64_t>(s.frames, 1));
    std::printf(
        "%s frames=%lld game_s=%.1f wall_ms=%.1f us_per_frame=%.2f median_us_per_frame=%.2f realtime_x=%.0f "
        "physics=%.0f%% input=%.0f%% updates=%.0f%% routines=%.0f%% animation=%.0f%% drawing=%.0f%% "
        "removal=%.0f%% player=%.0f%%\n",
        head, static_cast<long long>(s.frames), s.gameSeconds, s.wallSeconds * 1e3,
        s.wallSeconds * 1e6 / frames, s.medianWallSeconds * 1e6 / frames, s.gameSeconds / s.wallSeconds,
        share(p.physics), share(p.input), share(p.updates), share(p.routines), share(p.animation),
        share(p.drawing), share(p.removal), share(s.timedWall - p.Total()));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int only = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
            only = std::atoi(argv[++i]);
        } else if (std::strncmp(argv[i], "--benchmark_", 12) == 0) {
            // scripts/bench passes the library benchmarks' options to every program.
        } else {
            std::fprintf(stderr, "usage: bench_autoplay [--level N]\n");
            return 2;
        }
    }
    const std::filesystem::path contentDir = RINGRUN_CONTENT_DIR;
    const content::LevelFolderLoad load = content::LoadLevelFolder(content::LevelsFolder(contentDir));
    if (!load.Ok()) {
        std::fprintf(stderr, "bench_autoplay: the shipped levels have errors (ringrun --check-levels)\n");
        return 1;
    }
    const int count = static_cast<int>(load.levels.size());
    if (only < 0 || only > count) {
        std::fprintf(stderr, "bench_autoplay: there are %d levels\n", count);
        return 2;
    }

    Sum total;
    for (int level = 1; level <= count; ++level) {
        if (only != 0 && level != only) continue;
        std::vector<app::LevelAutoplayResult> runs;
        for (int r = 0; r < kRepeats; ++r) runs.push_back(app::AutoplayLevel(contentDir, level - 1));
        std::sort(runs.begin(), runs.end(),
                  [](const auto& a, const auto& b) { return a.wallSeconds < b.wallSeconds; });
        const app::LevelAutoplayResult& fastest = runs.front();
        const app::LevelAutoplayResult& median = runs[kRepeats / 2];
        if (fastest.end != app::LevelAutoplayResult::End::Won) {
            std::fprintf(stderr, "bench_autoplay: the autoplay player did not win level %d\n", level);
            return 1;
        }
        app::LevelAutoplayOptions timed;
        timed.timePhases = true;
        const app::LevelAutoplayResult split = app::AutoplayLevel(contentDir, level - 1, timed);

        Sum s;
        s.frames = fastest.frames;
        s.gameSeconds = fastest.gameSeconds;
        s.wallSeconds = fastest.wallSeconds;
        s.medianWallSeconds = median.wallSeconds;
        s.phases = split.phases;
        s.timedWall = split.wallSeconds;
        Print(("RESULT level=" + std::to_string(level)).c_str(), s);

        total.frames += s.frames;
        total.gameSeconds += s.gameSeconds;
        total.wallSeconds += s.wallSeconds;
        total.medianWallSeconds += s.medianWallSeconds;
        total.timedWall += s.timedWall;
        auto& t = total.phases;
        const auto& p = s.phases;
        t.physics += p.physics;
        t.input += p.input;
        t.updates += p.updates;
        t.routines += p.routines;
        t.animation += p.animation;
        t.drawing += p.drawing;
        t.removal += p.removal;
    }
    Print("TOTAL", total);
    return 0;
}
