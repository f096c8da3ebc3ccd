// What a frame costs as levels grow: the autoplay player plays, headless, levels made at run
// time from a shipped level (level 15 unless told otherwise) and from a long straight, and the wall time of a
// frame is compared across their sizes. A frame should cost what lies near the character, not what the whole
// level holds.
//
//   bench_level_scale               every case
//   bench_level_scale --case NAME   one case (x1, x4, x16, diamonds0, diamonds1000, diamonds10000)
//   bench_level_scale --level N     repeat shipped level N (1 is the first) in place of level 15
//
// The cases:
//   x1, x4, x16   the chosen shipped level's track and objects laid end to end 1, 4 and 16
//                 times (its finish and what stands on it once, at the end);
//   diamondsN     a straight 1,000 long with N diamonds on it, spread over five lines across
//                 the lane (the player takes the ones on its way).
// Each case is played 3 times; the fastest counts (the median beside it). One line per case:
//   RESULT case=NAME level=N frames=... game_s=... us_per_frame=... median_us_per_frame=... diamonds=...
//   physics=..% input=..% updates=..% routines=..% animation=..% removal=..% player=..%
// and the ratios the targets are about:
//   RESULT ratio level=N x16_over_x1=...
// (level= is the shipped level repeated; the straights print level=0.)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/LevelAutoplay.h"
#include "content/Levels.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kRepeats = 3;

struct Case {
    std::string name;
    json level;
    int shipped = 0;  // the shipped level it repeats; 0 for the straights
};

// The level `source` laid end to end `times` times. Its track must head +z at its end (every
// level does, into its finish), so each copy goes on where the last one stopped.
json Repeated(const json& source, int times) {
    json level = source;
    level["name"] = source["name"].get<std::string>() + " x" + std::to_string(times);
    const json& track = source["track"];
    const int pieces = static_cast<int>(track.size());
    level["track"] = json::array();
    level["objects"] = json::array();
    for (int k = 0; k < times; ++k) {
        for (const json& piece : track) level["track"].push_back(piece);
        for (json object : source.value("objects", json::array())) {
            if (object["piece"].is_string()) {
                if (k != times - 1) continue;  // the finish is built once
            } else {
                object["piece"] = object["piece"].get<int>() + k * pieces;
            }
            level["objects"].push_back(std::move(object));
        }
    }
    return level;
}

json Straight(int diamonds) {
    json level = {{"version", 1},
                  {"name", "Straight with " + std::to_string(diamonds) + " diamonds"},
                  {"track", json::array({{{"type", "straight"}, {"length", 1000}, {"width", 4}}})},
                  {"fall", {{"depth", 3}}},
                  {"finish", {{"length", 16}, {"width", 8}}},
                  {"objects", json::array()}};
    for (int i = 0; i < diamonds; ++i) {
        const double at = 5 + (i + 0.5) * 990.0 / diamonds;
        const double side = ((i * 3) % 5 - 2) * 0.7;
        level["objects"].push_back({{"kind", "diamond"}, {"piece", 0}, {"at", at}, {"side", side}});
    }
    return level;
}

void Print(const std::string& name, int level, const app::LevelAutoplayResult& fastest,
           const app::LevelAutoplayResult& median, const app::LevelAutoplayResult& split) {
    const auto& p = split.phases;
    const auto share = [&](double s) { return split.wallSeconds > 0 ? 100.0 * s / split.wallSeconds : 0.0; };
    const double frames = static_cast<double>(std::max<int64_t>(fastest.frames, 1));
    std::printf(
        "RESULT case=%s level=%d frames=%lld game_s=%.1f us_per_frame=%.2f median_us_per_frame=%.2f "
        "diamonds=%d "
        "physics=%.0f%% input=%.0f%% updates=%.0f%% routines=%.0f%% animation=%.0f%% removal=%.0f%% "
        "player=%.0f%%\n",
        name.c_str(), level, static_cast<long long>(fastest.frames), fastest.gameSeconds,
        fastest.wallSeconds * 1e6 / frames, median.wallSeconds * 1e6 / frames, fastest.diamonds,
        share(p.physics), share(p.input), share(p.updates), share(p.routines), share(p.animation),
        share(p.removal), share(split.wallSeconds - p.Total()));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string only;
    int levelNumber = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--case") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[i + 1], &end, 10);
            if (end == argv[i + 1] || *end != '\0' || n < 1 || n > 1000) {
                std::fprintf(stderr, "bench_level_scale: --level wants a level number from 1, not %s\n",
                             argv[i + 1]);
                return 2;
            }
            levelNumber = static_cast<int>(n);
            ++i;
        } else if (std::strncmp(argv[i], "--benchmark_", 12) == 0) {
            // scripts/bench passes the library benchmarks' options to every program.
        } else {
            std::fprintf(stderr, "usage: bench_level_scale [--case NAME] [--level N]\n");
            return 2;
        }
    }
    const fs::path contentDir = RINGRUN_CONTENT_DIR;
    const content::LevelFiles shipped = content::FindLevelFiles(content::LevelsFolder(contentDir));
    if (shipped.files.empty()) {
        std::fprintf(stderr, "bench_level_scale: no shipped levels in %s\n", contentDir.c_str());
        return 1;
    }
    if (static_cast<size_t>(levelNumber) > shipped.files.size()) {
        std::fprintf(stderr, "bench_level_scale: there is no level %d (%zu levels ship)\n", levelNumber,
                     shipped.files.size());
        return 2;
    }
    const fs::path& sourceFile = shipped.files[static_cast<size_t>(levelNumber - 1)];
    json source;
    try {
        std::ifstream in(sourceFile);
        source = json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_level_scale: %s: %s\n", sourceFile.c_str(), e.what());
        return 1;
    }

    std::vector<Case> cases;
    for (const int times : {1, 4, 16})
        cases.push_back({"x" + std::to_string(times), Repeated(source, times), levelNumber});
    for (const int n : {0, 1000, 10000}) cases.push_back({"diamonds" + std::to_string(n), Straight(n), 0});
    if (!only.empty()) {
        std::erase_if(cases, [&](const Case& c) { return c.name != only; });
        if (cases.empty()) {
            std::fprintf(stderr, "bench_level_scale: no case %s\n", only.c_str());
            return 2;
        }
    }

    // The levels go to a content folder of their own, in the order of the cases.
    const fs::path dir = fs::temp_directory_path() / ("ringrun_level_scale_" + std::to_string(getpid()));
    fs::create_directories(dir / "levels");
    for (size_t i = 0; i < cases.size(); ++i) {
        char file[64];
        std::snprintf(file, sizeof file, "%02zu_%s.json", i + 1, cases[i].name.c_str());
        std::ofstream(dir / "levels" / file) << cases[i].level.dump();
    }

    int status = 0;
    double x1 = 0, x16 = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        app::LevelAutoplayOptions options;
        options.maxSeconds = 2000;
        std::vector<app::LevelAutoplayResult> runs;
        for (int r = 0; r < kRepeats; ++r)
            runs.push_back(app::AutoplayLevel(dir, static_cast<int>(i), options));
        std::sort(runs.begin(), runs.end(),
                  [](const auto& a, const auto& b) { return a.wallSeconds < b.wallSeconds; });
        if (runs.front().end != app::LevelAutoplayResult::End::Won) {
            std::fprintf(stderr, "bench_level_scale: the autoplay player did not win case %s\n",
                         cases[i].name.c_str());
            status = 1;
            continue;
        }
        options.timePhases = true;
        const app::LevelAutoplayResult split = app::AutoplayLevel(dir, static_cast<int>(i), options);
        Print(cases[i].name, cases[i].shipped, runs.front(), runs[kRepeats / 2], split);
        const double perFrame =
            runs.front().wallSeconds / static_cast<double>(std::max<int64_t>(runs.front().frames, 1));
        if (cases[i].name == "x1") x1 = perFrame;
        if (cases[i].name == "x16") x16 = perFrame;
    }
    if (x1 > 0 && x16 > 0) std::printf("RESULT ratio level=%d x16_over_x1=%.2f\n", levelNumber, x16 / x1);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return status;
}
