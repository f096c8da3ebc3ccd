// LevelAutoplay: one level played from its start by the autoplay player, in a world of its
// own that stores nothing on disk (no saves, no analytics file). The level check and the
// benchmarks use it.
#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/core/World.h"

namespace app {

struct LevelAutoplayResult {
    enum class End { Won, Lost, TimedOut, NotLoaded };
    End end = End::NotLoaded;
    int64_t frames = 0;      // frames run, up to and including the one the level ended in
    double gameSeconds = 0;  // game time at the end
    double wallSeconds = 0;  // wall time of the frames (building the main scene excluded)
    int rings = 0;           // on the neck at the end
    int diamonds = 0;
    int multiplier = 1;
    engine::World::PhaseTimes phases;  // where the frames' time went (with timing asked for)
};

struct LevelAutoplayOptions {
    float frameTime = 1.0f / 60.0f;
    double maxSeconds = 180;   // game time before the run counts as timed out
    bool timePhases = false;   // fill `phases` (costs a clock read per phase)
    bool ignoreRings = false;  // the player steers round the rings it can (see Autoplay)
};

// Plays level `index` (0 is the first file in name order) of the levels in `contentDir`,
// whose files must all be readable. Warnings of the game are not echoed meanwhile.
LevelAutoplayResult AutoplayLevel(const std::filesystem::path& contentDir, int index,
                                  const LevelAutoplayOptions& options = {});

}  // namespace app
