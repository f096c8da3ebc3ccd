// A long autoplay run of the ringrun program itself (`--headless --autoplay --levels 1000`,
// no report), its resident memory sampled as the levels go by: memory must stay flat (within
// 1 MB) after the first levels, whatever the number of levels.
//
//   bench_soak               1000 levels
//   bench_soak --levels N    N levels
//
// Level ends are counted from the analytics file the run writes (one line per level end).
// Prints one line per sample, then the summary:
//   SOAK level=<n> rss_kb=<resident memory>
//   RESULT levels=<n> rss_kb_at_10=... rss_kb_at_500=... rss_kb_at_1000=... growth_after_10_kb=... wall_s=...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Level ends so far: the "complete" and "fail" lines of the analytics file.
int LevelEnds(const fs::path& file, std::streamoff& read, int& ends) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(read);
    for (std::string line; std::getline(in, line);) {
        if (in.eof()) break;  // a line still being written: read it next time
        read = in.tellg();
        ends += line.find("\"status\":\"start\"") == std::string::npos;
    }
    return ends;
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc) {
            levels = std::max(1, std::atoi(argv[++i]));
        } else if (std::strncmp(argv[i], "--benchmark_", 12) == 0) {
            // scripts/bench passes the library benchmarks' options to every program.
        } else {
            std::fprintf(stderr, "usage: bench_soak [--levels N]\n");
            return 2;
        }
    }
    char pattern[] = "/tmp/ringrun-soak-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path dir = pattern;
    const std::string levelsText = std::to_string(levels);
    const std::string dirText = dir.string();
    const char* args[] = {RINGRUN_BINARY, "--headless", "--autoplay", "--levels",      levelsText.c_str(),
                          "--seed",       "1",          "--data-dir", dirText.c_str(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, RINGRUN_BINARY, nullptr, nullptr, const_cast<char**>(args), environ) != 0) {
        std::fprintf(stderr, "bench_soak: cannot start %s\n", RINGRUN_BINARY);
        return 1;
    }
    std::map<int, long> at;  // level ends -> resident memory then
    std::streamoff read = 0;
    int ends = 0;
    int nextSample = 1;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        const long rss = ResidentKb(pid);
        LevelEnds(dir / "analytics.jsonl", read, ends);
        if (ends >= nextSample && rss > 0) {
            at[ends] = rss;
            std::printf("SOAK level=%d rss_kb=%ld\n", ends, rss);
            std::fflush(stdout);
            while (nextSample <= ends) nextSample = nextSample < 10 ? nextSample + 1 : nextSample + 10;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::remove_all(dir);
    auto near = [&](int level) {
        const auto it = at.lower_bound(level);
        return it == at.end() ? (at.empty() ? -1L : at.rbegin()->second) : it->second;
    };
    long low = 0, high = 0;
    bool first = true;
    for (const auto& [level, rss] : at) {
        if (level < 10) continue;
        low = first ? rss : std::min(low, rss);
        high = first ? rss : std::max(high, rss);
        first = false;
    }
    std::printf(
        "RESULT levels=%d rss_kb_at_10=%ld rss_kb_at_500=%ld rss_kb_at_1000=%ld growth_after_10_kb=%ld "
        "wall_s=%.1f\n",
        ends, near(10), near(500), near(1000), high - low, wall);
    return 0;
}
