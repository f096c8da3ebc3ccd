// The command line of the ringrun program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool autoplay = false;
    int levels = 0;                    // --levels: level ends to play before stopping (autoplay)
    std::optional<int64_t> maxFrames;  // --max-frames
    float dt = 1.0f / 60.0f;           // --dt: the fixed frame time of a headless run
    std::optional<uint64_t> seed;      // --seed; a fresh one per run when absent
    std::string dataDir;               // --data-dir; empty: the usual data folder
    std::string contentDir;            // --content; empty: the folder the program was built with
    std::string inputFile;             // --input
    std::string reportFile;            // --report
    std::string screenshotFile;        // --screenshot
    int width = 0, height = 0;         // --size WxH
    // --dev / --no-dev: the developer's tools on the screen; absent: the build's default.
    std::optional<bool> developerTools;
    // --msaa: samples per pixel of the window (0: none); unset: chosen for the device.
    std::optional<int> msaa;
    bool checkLevels = false;
    bool mute = false;         // --mute: the game's sound plays at level 0, no speakers
    std::string audioOutFile;  // --audio-out: the mix as a 16-bit WAV file instead of speakers
    bool help = false;
};

// The shortest --dt taken, in seconds.
inline constexpr float kMinFrameTime = 1e-4f;

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);

// The command line a page's URL query stands for (the browser build takes its options from
// the address): "?autoplay=1&levels=3&seed=1" gives --autoplay --levels 3 --seed 1. A flag is
// on for "1", "true" or no value and left out for "0" or "false"; every other name takes its
// value; names and values are percent-decoded ('+' is a space). Names are not checked here:
// ParseOptions refuses the ones it does not know.
std::vector<std::string> ArgsFromQuery(std::string_view query);

// The usage text for --help.
const char* Usage();

}  // namespace app
