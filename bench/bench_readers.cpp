// The readers of outside input on large files: level files of 10,000 to 100,000 track pieces
// (100,000 is a 4 MB file) and of one object with 200,000 members, and a scripted input of
// one million events. Reading time must grow in proportion to the size.
//
//   bench_readers
//
// One line per case:
//   RESULT case=<name> bytes=<size of the text> ms=<fastest of 3 reads>
// and for the input, the memory it took: peak_rss_kb (the process peak, measured first).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/ScriptedInput.h"
#include "content/LevelFile.h"

namespace {

long PeakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    }
    return -1;
}

template <class Read>
double FastestMs(Read&& read) {
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        read();
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// A straight track of `pieces` pieces, each 1 long: a level that passes every check.
std::string Level(int pieces) {
    std::string text = R"({"version": 1, "name": "Long", "track": [)";
    for (int i = 0; i < pieces; ++i)
        text += std::string(i ? "," : "") + R"({"type": "straight", "length": 1, "width": 4})";
    return text + R"(], "fall": {"depth": 3}, "finish": {"length": 12, "width": 8}})";
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_", 12) != 0) {
            std::fprintf(stderr, "usage: bench_readers\n");
            return 2;
        }
    }
    {
        std::string input = "[";
        for (int i = 0; i < 1000000; ++i) {
            input += std::string(i ? "," : "") + R"({"t":)" + std::to_string(i * 0.001) +
                     R"(,"type":"move","x":360,"y":)" + std::to_string(200 + i % 800) + "}";
        }
        input += "]";
        const long before = PeakKb();
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        const auto read = app::ScriptedInput::Parse(input, "input", error);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!read) {
            std::fprintf(stderr, "bench_readers: %s\n", error.c_str());
            return 1;
        }
        std::printf(
            "RESULT case=input_1000000_events bytes=%zu ms=%.0f peak_rss_kb=%ld text_and_before_kb=%ld\n",
            input.size(), ms, PeakKb(), before);
    }
    for (const int pieces : {10000, 20000, 40000, 100000}) {
        const std::string text = Level(pieces);
        bool ok = true;
        const double ms =
            FastestMs([&] { ok = content::LoadLevelText(text, "long.json").level.has_value(); });
        if (!ok) {
            std::fprintf(stderr, "bench_readers: the %d-piece level was refused\n", pieces);
            return 1;
        }
        std::printf("RESULT case=level_%d_pieces bytes=%zu ms=%.1f\n", pieces, text.size(), ms);
    }
    std::string members = R"({"version": 1)";
    for (int i = 0; i < 200000; ++i) members += ",\"m" + std::to_string(i) + "\":0";
    members += "}";
    const double ms = FastestMs([&] { (void)content::LoadLevelText(members, "members.json"); });
    std::printf("RESULT case=level_200000_members bytes=%zu ms=%.1f\n", members.size(), ms);
    return 0;
}
