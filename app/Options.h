// The command line of the ringrun program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
    // --msaa: samples per pixel of the window (0: none); unset: chosen for the device.
    std::optional<int> msaa;
    bool checkLevels = false;
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);

// The usage text for --help.
const char* Usage();

}  // namespace app
