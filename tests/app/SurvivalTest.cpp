// The program against what an outside tester throws at it: broken and hostile saves, kills
// and signals while it saves, broken input files and time steps. Whatever happens, the game
// starts, says what went wrong in one line, and loses no more than the save cool-down allows.
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program started in the background with `args`, its output going to `log`.
pid_t Start(const std::string& args, const fs::path& log) {
    const std::string command =
        "exec " + std::string(RINGRUN_BINARY) + " " + args + " >" + log.string() + " 2>&1";
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    return pid;
}

// Waits for the program: its exit code, or -signal when a signal ended it.
int Finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

ProgramRun Ringrun(const std::string& args, const fs::path& dir) {
    const fs::path log = dir / "output.txt";
    const pid_t pid = Start(args, log);
    ProgramRun run;
    run.exitCode = pid < 0 ? -1 : Finish(pid);
    run.output = ReadFile(log);
    return run;
}

// Polls `done` every 10 ms for up to 30 s.
template <class Done>
bool WaitFor(Done&& done) {
    for (int i = 0; i < 3000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class Survival : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per process too: the tests of two builds may run at once.
        dir = fs::path(testing::TempDir()) /
              ("ringrun-survival-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string DataDir() const { return " --data-dir " + dir.string(); }
    void WritePrefs(const json& prefs) const { std::ofstream(dir / "prefs.json") << prefs.dump(); }
    json StoredRecord() const {
        return json::parse(json::parse(ReadFile(dir / "prefs.json"))["Data"].get<std::string>());
    }
    // The level in the stored record; -1 while there is none.
    int StoredLevel() const {
        const json store = json::parse(ReadFile(dir / "prefs.json"), nullptr, false);
        if (!store.is_object() || !store.contains("Data") || !store["Data"].is_string()) return -1;
        const json record = json::parse(store["Data"].get<std::string>(), nullptr, false);
        const json::json_pointer at("/Game/Level/Value");
        if (!record.is_object() || !record.contains(at) || !record[at].is_number_integer()) return -1;
        return record[at].get<int>();
    }
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) names.push_back(name);
        }
        return names;
    }

    fs::path dir;
};

TEST_F(Survival, AStoreNestedSixtyThousandDeepIsKeptAsideAndTheGameStartsAndSaves) {
    const std::string deep = R"({"Other":)" + std::string(60000, '[') + std::string(60000, ']') + "}";
    std::ofstream(dir / "prefs.json") << deep;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the first start" : "the next start");
        const ProgramRun run = Ringrun("--headless --autoplay --levels 1" + DataDir(), dir);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(json::parse(ReadFile(dir / "prefs.json")).is_object());
        EXPECT_EQ(StoredRecord()["Game"]["Level"]["Value"], start + 1);
    }
    const std::vector<std::string> aside = FilesStartingWith("prefs.json.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(dir / aside[0]), deep);
}

// A stored level below 0 would load the main scene as a level and no level would ever start;
// at the largest int, the next level would wrap round to the lowest.
TEST_F(Survival, AStoredLevelOrBalanceOutOfRangeStartsAPlayableLevel) {
    struct Case {
        const char* what;
        int level, coins;
        int expectedStart;  // the level that starts
        bool warned;
    };
    const Case cases[] = {
        {"level -1", -1, 5, 0, true},
        {"level INT_MIN", INT_MIN, 5, 0, true},
        {"level and coins INT_MAX", INT_MAX, INT_MAX, INT_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const json record = {{"Game", {{"Level", {{"Value", c.level}}}, {"Coins", {{"Value", c.coins}}}}}};
        WritePrefs({{"Data", record.dump()}});
        const ProgramRun run = Ringrun(
            "--headless --autoplay --levels 1 --seed 2 --report " + (dir / "r.json").string() + DataDir(),
            dir);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("out of range") != std::string::npos, c.warned) << run.output;
        const json report = json::parse(ReadFile(dir / "r.json"));
        std::vector<int> starts, ends;
        for (const json& e : report["events"]) {
            if (e["event"] == "level_start") starts.push_back(e["level"].get<int>());
            if (e["event"] == "level_end") ends.push_back(e["win"].get<bool>());
        }
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts[0], c.expectedStart);
        EXPECT_EQ(ends, std::vector<int>{1}) << "the level is played and won";
        // The win takes the next level: stopped at the largest int, never wrapped.
        const int next = c.expectedStart == INT_MAX ? INT_MAX : c.expectedStart + 1;
        EXPECT_EQ(StoredRecord()["Game"]["Level"]["Value"], next);
        EXPECT_GE(StoredRecord()["Game"]["Coins"]["Value"].get<int64_t>(), 0);
    }
}

// Ctrl-C or SIGTERM quit as closing the window does: the pending save is written, the report
// too, and the exit code says which signal it was.
TEST_F(Survival, SigtermAndCtrlCWriteThePendingSaveAndTheReport) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        fs::remove_all(dir);
        fs::create_directories(dir);
        const pid_t pid = Start("--headless --autoplay --levels 100000 --seed 4 --report " +
                                    (dir / "r.json").string() + DataDir(),
                                dir / "output.txt");
        ASSERT_GT(pid, 0);
        // Once the second level has started (the stored level lags the played one whenever a
        // save is pending), at a moment that differs from run to run.
        if (!WaitFor(
                [&] { return ReadFile(dir / "analytics.jsonl").find("Level_2") != std::string::npos; })) {
            kill(pid, SIGKILL);
            Finish(pid);
            FAIL() << "the second level never started: " << ReadFile(dir / "output.txt");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(signal * 20));
        kill(pid, signal);
        EXPECT_EQ(Finish(pid), 128 + signal) << ReadFile(dir / "output.txt");
        ASSERT_TRUE(fs::exists(dir / "r.json")) << "the run ended as a quit does";
        const json report = json::parse(ReadFile(dir / "r.json"));
        int lastStart = -1;
        for (const json& e : report["events"])
            if (e["event"] == "level_start") lastStart = e["level"].get<int>();
        EXPECT_GE(lastStart, 1);
        EXPECT_EQ(StoredRecord()["Game"]["Level"]["Value"], lastStart) << "nothing pending was lost";
        EXPECT_EQ(json::parse(ReadFile(dir / "prefs.json")), report["prefs"]);
    }
}

// A child game killed at random moments while it plays and saves, again and again, each run
// going on from what the last one stored. After every kill the store and the record in it
// read, and the level has lost at most one level's progress (the save cool-down).
// RINGRUN_KILL_TRIALS sets the number of kills (default 30).
TEST_F(Survival, KilledAtRandomMomentsTheStoreStaysWholeAndTheLevelNeverGoesBack) {
    const char* asked = std::getenv("RINGRUN_KILL_TRIALS");
    const int trials = asked ? std::max(1, std::atoi(asked)) : 30;
    std::mt19937 random(14);
    std::uniform_int_distribution<int> wait(30, 1200);
    int lost = 0, levelBefore = 0, completedBefore = 0, levelsGained = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("kill " + std::to_string(trial + 1));
        const pid_t pid = Start("--headless --autoplay --levels 100000" + DataDir(), dir / "output.txt");
        ASSERT_GT(pid, 0);
        // The first run is let store a level won, whatever the machine's speed.
        if (trial == 0 && !WaitFor([&] { return StoredLevel() > 0; })) {
            kill(pid, SIGKILL);
            Finish(pid);
            FAIL() << "the first run never stored a level won: " << ReadFile(dir / "output.txt");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(wait(random)));
        kill(pid, SIGKILL);
        Finish(pid);
        if (!fs::exists(dir / "prefs.json")) {
            // Killed before its first save: only allowed while nothing was ever stored.
            EXPECT_EQ(levelBefore, 0);
            continue;
        }
        const json store = json::parse(ReadFile(dir / "prefs.json"), nullptr, false);
        if (!store.is_object() || !store.contains("Data") || !store["Data"].is_string()) {
            ++lost;
            ADD_FAILURE() << "the store does not read: " << ReadFile(dir / "prefs.json").substr(0, 200);
            continue;
        }
        const json record = json::parse(store["Data"].get<std::string>(), nullptr, false);
        if (!record.is_object() || !record["Game"]["Level"]["Value"].is_number_integer()) {
            ++lost;
            ADD_FAILURE() << "the record does not read: " << store["Data"];
            continue;
        }
        const int level = record["Game"]["Level"]["Value"].get<int>();
        // Completed levels count in "AH_GA_Level" (1 on a fresh install), written at once; the
        // record's level follows at the win panel's click, within a cool-down.
        // A kill in that moment replays the level at the next start; more than one level's
        // wins missing from the record would be progress lost.
        const int completed = store.value("AH_GA_Level", 1) - 1;
        EXPECT_GE(level, levelBefore) << "a stored level never goes back";
        EXPECT_LE((completed - completedBefore) - (level - levelBefore), 1)
            << "at most one level's progress waits in the cool-down";
        if (level < levelBefore) ++lost;
        levelsGained += level - levelBefore;
        levelBefore = level;
        completedBefore = completed;
        EXPECT_TRUE(FilesStartingWith("prefs.json.unreadable").empty());
    }
    EXPECT_EQ(lost, 0);
    EXPECT_GT(levelsGained, 0) << "the runs played and saved between the kills";
    std::printf("kills tried: %d, stores lost: %d, levels stored at the end: %d\n", trials, lost,
                levelBefore);
}

TEST_F(Survival, BrokenInputFilesAndTimeStepsAreRefusedInOneLineNamingThePlace) {
    struct Case {
        const char* what;
        std::string args;   // with {input} for the input file
        std::string input;  // its text
        std::string said;   // part of the message
    };
    const Case cases[] = {
        {"a syntax error names the line and the column", "--input {input}",
         "[{\"t\": 0, \"type\": \"down\",\n  \"x\": 1 \"y\": 2}]",
         "line 2, column 12: not JSON: syntax error"},
        {"cut short", "--input {input}", "[{\"t\": 0,", "line 1, column 10: not JSON"},
        {"an unknown member", "--input {input}", R"([{"t": 0, "type": "down", "x": 1, "y": 2, "z": 3}])",
         "event 0: unknown member \"z\"; an event takes t, type, x, y and target"},
        {"a member given twice", "--input {input}", R"([{"t": 0, "t": 1, "type": "up", "x": 1, "y": 2}])",
         "event 0: \"t\" is given twice"},
        {"a target on a pointer event", "--input {input}",
         R"([{"t": 0, "type": "up", "x": 1, "y": 2}, {"t": 1, "type": "down", "x": 1, "y": 2, "target": "B"}])",
         "event 1: \"target\" belongs to a click only"},
        {"text for a number", "--input {input}", R"([{"t": "soon", "type": "up", "x": 1, "y": 2}])",
         "event 0: \"t\" must be a number, not \"soon\""},
        {"not an array", "--input {input}", R"({"t": 0})", "not a JSON array of input events"},
        {"a tiny time step", "--dt 1e-45", "", "--dt needs a frame time of at least 0.0001 seconds"},
        {"a small time step", "--dt 1e-38 --autoplay --levels 1000", "",
         "--dt needs a frame time of at least"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = dir / "input.json";
        std::ofstream(input) << c.input;
        std::string args = c.args;
        if (const size_t at = args.find("{input}"); at != std::string::npos)
            args.replace(at, 7, input.string());
        const ProgramRun run = Ringrun("--headless " + args + DataDir(), dir);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_EQ(Lines(run.output), 1u) << run.output;
    }
}

}  // namespace
