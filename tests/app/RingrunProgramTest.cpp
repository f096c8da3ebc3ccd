// The ringrun program as a player or a script runs it: arguments, exit codes, the report.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs the program with `args`, and `environment` ("NAME=value ...") set for it alone.
ProgramRun Ringrun(const std::string& args, const std::string& environment = "") {
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                                std::string(RINGRUN_BINARY) + " " + args + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

class RingrunProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) /
              ("ringrun-" + std::to_string(::getpid()) + "-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The events of a report with the given name, in order.
    static std::vector<nlohmann::json> Events(const nlohmann::json& report, const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& e : report["events"]) {
            if (e["event"] == name) found.push_back(e);
        }
        return found;
    }

    fs::path dir;
};

TEST_F(RingrunProgram, AHeadlessRunReportsStartUpAndTheFirstLevel) {
    const ProgramRun run = Ringrun("--headless --max-frames 120 --seed 1 --data-dir " + dir.string() +
                                   " --report " + (dir / "r.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = ReadJson(dir / "r.json");
    EXPECT_EQ(report["frames"], 120);
    EXPECT_NEAR(report["game_seconds"].get<double>(), 2.0, 1e-6);
    EXPECT_TRUE(report["wall_ms"].is_number());
    const auto init = Events(report, "init_complete");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["frame"], 1);
    const auto starts = Events(report, "level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["level"], 0);
    EXPECT_EQ(starts[0]["frame"], 1);
    const auto loaded = Events(report, "level_loaded");
    ASSERT_EQ(loaded.size(), 1u) << "the first level's scene loads";
    EXPECT_GT(loaded[0]["frame"], starts[0]["frame"]);
    ASSERT_EQ(report["levels"].size(), 1u);
    EXPECT_EQ(report["levels"][0]["level"], 0);
    EXPECT_TRUE(report["levels"][0]["outcome"].is_null());
    EXPECT_TRUE(report["prefs"].is_object());
}

TEST_F(RingrunProgram, TheStoredLevelIsTheOneThatStarts) {
    std::ofstream(dir / "prefs.json")
        << R"({"Data":"{\"Game\":{\"Level\":{\"Value\":7},\"Coins\":{\"Value\":3}}}"})";
    const ProgramRun run = Ringrun("--headless --max-frames 10 --data-dir " + dir.string() + " --report " +
                                   (dir / "r.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = ReadJson(dir / "r.json");
    const auto starts = Events(report, "level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["level"], 7);
    // Loading never rewrites the record; the store still holds what was there.
    EXPECT_EQ(ReadJson(dir / "prefs.json")["Data"], R"({"Game":{"Level":{"Value":7},"Coins":{"Value":3}}})");
}

TEST_F(RingrunProgram, ABrokenStoreIsKeptAsideAndTheGameStarts) {
    std::ofstream(dir / "prefs.json") << "{not json";
    const ProgramRun run = Ringrun("--headless --max-frames 5 --data-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("could not be read"), std::string::npos) << run.output;
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.json.unreadable")) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            kept = text.str() == "{not json";
        }
    }
    EXPECT_TRUE(kept);
}

TEST_F(RingrunProgram, BadArgumentsGetOneLineAndExitCode2) {
    const char* const cases[] = {
        "--frobnicate",
        "--max-frames",
        "--max-frames -3",
        "--max-frames ten",
        "--dt 0",
        "--dt abc",
        "--seed -1",
        "--size 12",
        "--msaa 3",
        "--msaa",
        "--levels 0",
        "--content /no/such/folder --headless",
        "--screenshot shot.png --headless",      // a screenshot needs the window
        "--screenshot shot.png --max-frames 0",  // and at least one frame
        "--check-levels --content /no/such/folder",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        const ProgramRun run = Ringrun(std::string(args) + " --data-dir " + dir.string());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.output.starts_with("ringrun: ")) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

// The shipped content folder: as the tests are given it, else the one beside this file.
fs::path ShippedContent() {
    const char* dir = std::getenv("RINGRUN_TEST_CONTENT");
    return dir ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path().parent_path() / "content";
}

size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(RingrunProgram, CheckLevelsPassesOnTheShippedLevelsEachWonByTheAutoplayPlayer) {
    const ProgramRun run = Ringrun("--check-levels");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" levels OK, each won by the autoplay player\n"), std::string::npos)
        << run.output;
    // The economy table: a header, a row per level, then the summary.
    size_t levels = 0;
    for (const auto& entry : fs::directory_iterator(ShippedContent() / "levels")) {
        levels += entry.path().extension() == ".json";
    }
    EXPECT_EQ(Lines(run.output), levels + 2) << run.output;
    EXPECT_TRUE(run.output.starts_with("level ")) << run.output;
    EXPECT_NE(run.output.find("\n01_first_steps "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" won, "), std::string::npos) << run.output;
}

TEST_F(RingrunProgram, CheckLevelsNamesALevelTheAutoplayPlayerCannotWin) {
    // A beam across the whole track and not a ring to lose: the first hit ends the level.
    const fs::path levels = dir / "content" / "levels";
    fs::create_directories(levels);
    fs::copy_file(ShippedContent() / "levels" / "01_first_steps.json", levels / "01_first_steps.json");
    fs::copy_file(RINGRUN_TEST_DATA "/unwinnable_laser.json", levels / "02_laser.json");
    const ProgramRun run = Ringrun("--check-levels --content " + (dir / "content").string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find((levels / "02_laser.json").string() + ": the autoplay player lost it after "),
              std::string::npos)
        << run.output;
    // The first level is in the economy table, but named in no problem.
    EXPECT_EQ(run.output.find("01_first_steps.json:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\n02_laser "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the autoplay player did not win 1 of 2 levels\n"), std::string::npos)
        << run.output;
}

TEST_F(RingrunProgram, CheckLevelsRefusesABrokenCopyNamingTheFileThePathAndTheReason) {
    ASSERT_TRUE(fs::is_directory(ShippedContent() / "levels")) << ShippedContent();
    const fs::path content = dir / "content";
    fs::create_directories(content);
    fs::copy(ShippedContent() / "levels", content / "levels", fs::copy_options::recursive);
    size_t levels = 0;
    for (const auto& entry : fs::directory_iterator(content / "levels")) {
        levels += entry.path().extension() == ".json";
    }
    ASSERT_GE(levels, 2u);
    // One file with a bad length, one that is not JSON at all.
    const fs::path bridge = content / "levels" / "03_narrow_bridges.json";
    nlohmann::json level = ReadJson(bridge);
    level["track"][1]["length"] = 0;
    std::ofstream(bridge) << level.dump(4);
    std::ofstream(content / "levels" / "99_cut_short.json") << "{\"version\": 1,\n\"name\": ";

    const ProgramRun run = Ringrun("--check-levels --content " + content.string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find(bridge.string() + ": $.track[1].length: must be a number above 0, not 0\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(
        run.output.find((content / "levels" / "99_cut_short.json").string() + ": line 2, column 9: not JSON"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("2 of " + std::to_string(levels + 1) + " levels have errors\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(Lines(run.output), 3u) << run.output;
}

TEST_F(RingrunProgram, CheckLevelsRefusesAFolderWithoutLevels) {
    fs::create_directories(dir / "content" / "levels");
    const ProgramRun run = Ringrun("--check-levels --content " + (dir / "content").string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("holds no level files"), std::string::npos) << run.output;
}

TEST_F(RingrunProgram, AScriptedRunStartsSteersAndFallsOffABridge) {
    // Level 3 (stored 2) has a narrow bridge from z = 14 to 24; the script swipes to start,
    // then drags right on the bridge until the character walks off its edge.
    std::ofstream(dir / "prefs.json") << R"({"Data":"{\"Game\":{\"Level\":{\"Value\":2}}}"})";
    const ProgramRun run =
        Ringrun("--headless --max-frames 900 --seed 3 --data-dir " + dir.string() + " --input " +
                RINGRUN_TEST_DATA "/fall_off_bridge.json --report " + (dir / "r.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = ReadJson(dir / "r.json");
    const auto swipes = Events(report, "first_swipe");
    const auto falls = Events(report, "fall");
    const auto ends = Events(report, "level_end");
    ASSERT_EQ(swipes.size(), 1u);
    ASSERT_EQ(falls.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["win"], false);
    // The fall starts at the drags (8 s in), not before.
    EXPECT_GT(falls[0]["frame"].get<int>(), 8 * 60);
    // The level ends 2 s after the character reaches the fall volume below the track, which
    // it does a moment after its feet leave the ground's height.
    const double afterFall = (ends[0]["frame"].get<int>() - falls[0]["frame"].get<int>()) / 60.0;
    EXPECT_GT(afterFall, 2.0);
    EXPECT_LT(afterFall, 2.7);
    EXPECT_EQ(report["levels"][0]["outcome"], "lose");
}

TEST_F(RingrunProgram, AfterAFallTheLosePanelsButtonRestartsTheSameLevel) {
    // The fall of the bridge script, then, once the lose panel is up (about 11 s in), a click
    // on its button by name.
    std::ofstream(dir / "prefs.json") << R"({"Data":"{\"Game\":{\"Level\":{\"Value\":2}}}"})";
    const ProgramRun run =
        Ringrun("--headless --max-frames 900 --seed 3 --data-dir " + dir.string() + " --input " +
                RINGRUN_TEST_DATA "/fall_then_retry.json --report " + (dir / "r.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("scripted click"), std::string::npos)
        << "the click found its button: " << run.output;
    const nlohmann::json report = ReadJson(dir / "r.json");
    const auto starts = Events(report, "level_start");
    const auto ends = Events(report, "level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["win"], false);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["level"], 2) << "the same level again";
    // The restart comes from the click at 12 s, after the panel showed.
    EXPECT_GT(starts[1]["frame"].get<int>(), ends[0]["frame"].get<int>());
    EXPECT_NEAR(starts[1]["frame"].get<int>() / 60.0, 12.0, 0.05);
    EXPECT_EQ(Events(report, "level_loaded").size(), 2u) << "the level's scene loads again";
    ASSERT_EQ(report["levels"].size(), 2u);
    EXPECT_EQ(report["levels"][0]["outcome"], "lose");
    EXPECT_TRUE(report["levels"][1]["outcome"].is_null());
    // A retry leaves the stored level where it was; the run's first level end recorded the
    // tutorial hint as passed, once.
    const nlohmann::json stored = nlohmann::json::parse(report["prefs"]["Data"].get<std::string>());
    EXPECT_EQ(stored["Game"]["Level"]["Value"], 2);
    EXPECT_EQ(stored["TutorialData"]["Passed"]["Value"], nlohmann::json::array({0}));
}

TEST_F(RingrunProgram, ASwipeRunsTheCharacterRoundTheCornersToTheFinish) {
    // Level 2 (stored 1) turns right and then left; a swipe alone walks it to the stop wall.
    std::ofstream(dir / "prefs.json") << R"({"Data":"{\"Game\":{\"Level\":{\"Value\":1}}}"})";
    const ProgramRun run =
        Ringrun("--headless --max-frames 2400 --seed 3 --data-dir " + dir.string() + " --input " +
                RINGRUN_TEST_DATA "/swipe_to_start.json --report " + (dir / "r.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = ReadJson(dir / "r.json");
    const auto ends = Events(report, "level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["win"], true);
    EXPECT_TRUE(Events(report, "fall").empty());
}

TEST_F(RingrunProgram, TheSameSwipesPickUpTheSameRingsOnEveryScreenAndAtEveryFrameRate) {
    // Nineteen rings in five rows, three of them off the middle; the script swipes to start,
    // then keeps the finger down and moves it in four strokes of a third and two thirds of the
    // half screen that carries the character across the lane.
    const fs::path levels = dir / "content" / "levels";
    fs::create_directories(levels);
    fs::copy_file(RINGRUN_TEST_DATA "/swerve.json", levels / "01_swerve.json");
    const struct {
        const char* size;
        int fps;
    } cases[] = {
        {"405x720", 30},   {"405x720", 60},   {"405x720", 144},    // the desktop window
        {"720x1280", 30},  {"720x1280", 60},  {"720x1280", 144},   // the reference screen
        {"1170x2532", 30}, {"1170x2532", 60}, {"1170x2532", 144},  // a tall phone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " at " + std::to_string(c.fps) + " fps");
        fs::remove_all(dir / "data");
        const ProgramRun run = Ringrun(
            "--headless --max-frames " + std::to_string(16 * c.fps) + " --dt " + std::to_string(1.0 / c.fps) +
            " --size " + c.size + " --seed 3 --content " + (dir / "content").string() + " --data-dir " +
            (dir / "data").string() + " --input " RINGRUN_TEST_DATA "/swerve_swipes.json --report " +
            (dir / "r.json").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json report = ReadJson(dir / "r.json");
        ASSERT_EQ(report["levels"].size(), 1u);
        EXPECT_EQ(report["levels"][0]["rings_max"], 19);
    }
}

TEST_F(RingrunProgram, AutoplayWinsEveryShippedLevelAndTheSavedCoinsAreTheMultipliedDiamonds) {
    constexpr int kLevels = 15;
    const ProgramRun run =
        Ringrun("--headless --autoplay --levels " + std::to_string(kLevels) + " --seed 5 --data-dir " +
                dir.string() + " --report " + (dir / "r.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = ReadJson(dir / "r.json");
    const auto ends = Events(report, "level_end");
    ASSERT_EQ(ends.size(), static_cast<size_t>(kLevels));
    for (const auto& end : ends) EXPECT_EQ(end["win"], true);
    EXPECT_TRUE(Events(report, "fall").empty());
    ASSERT_GE(report["levels"].size(), static_cast<size_t>(kLevels));
    int earned = 0;
    bool multiplied = false;
    for (int i = 0; i < kLevels; ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& level = report["levels"][i];
        EXPECT_EQ(level["level"], i);
        EXPECT_EQ(level["outcome"], "win");
        earned += level["diamonds"].get<int>() * level["multiplier"].get<int>();
        multiplied = multiplied || level["multiplier"].get<int>() > 1;
    }
    EXPECT_TRUE(multiplied) << "the levels end in multiplier zones";
    // The last win was clicked away: the next level has started, with nothing taken yet.
    EXPECT_EQ(Events(report, "level_start").back()["level"], kLevels);
    const nlohmann::json saved =
        nlohmann::json::parse(ReadJson(dir / "prefs.json")["Data"].get<std::string>());
    EXPECT_EQ(saved["Game"]["Coins"]["Value"], earned);
    EXPECT_EQ(saved["Game"]["Level"]["Value"], kLevels);
}

TEST_F(RingrunProgram, AnAutoplayRunReportsEveryLevelsStartAndCompletionToAnalytics) {
    const ProgramRun run = Ringrun("--headless --autoplay --levels 3 --data-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream lines(dir / "analytics.jsonl");
    std::vector<std::string> progression;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["type"] == "progression")
            progression.push_back(event["status"].get<std::string>() + " " +
                                  event["progression02"].get<std::string>());
    }
    const std::vector<std::string> expected = {"start Level_1",    "complete Level_1", "start Level_2",
                                               "complete Level_2", "start Level_3",    "complete Level_3",
                                               "start Level_4"};
    EXPECT_EQ(progression, expected);
    EXPECT_EQ(ReadJson(dir / "prefs.json")["AH_GA_Level"], 4);
}

TEST_F(RingrunProgram, AutoplayClosesTheInterstitialThatHoldsTheGameAndPlaysOn) {
    // With an application key the ads load; the third level starts over 30 s after the first,
    // so an interstitial covers it and game time stands still until the player closes it.
    const ProgramRun run = Ringrun("--headless --autoplay --levels 3 --data-dir " + dir.string() +
                                       " --report " + (dir / "r.json").string(),
                                   "RINGRUN_AD_APP_KEY=test-key");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = ReadJson(dir / "r.json");
    const auto ends = Events(report, "level_end");
    ASSERT_EQ(ends.size(), 3u);
    for (const auto& end : ends) EXPECT_EQ(end["win"], true);
    const double frameSeconds = report["frames"].get<double>() / 60.0;
    EXPECT_GT(frameSeconds - report["game_seconds"].get<double>(), 1.0) << "the game was held under the ad";
    EXPECT_EQ(run.output.find("test-key"), std::string::npos) << "the key is never written out";
}

TEST_F(RingrunProgram, AnAutoplayRunOfThreeLevelsRecordsThreeLevelsEachWithTheSwipeThatStartedIt) {
    const ProgramRun run = Ringrun("--headless --autoplay --levels 3 --seed 5 --data-dir " + dir.string() +
                                   " --report " + (dir / "r.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = ReadJson(dir / "r.json");
    // The level the last click starts is where the run stops, not a level played.
    ASSERT_EQ(report["levels"].size(), 3u);
    for (const auto& level : report["levels"]) EXPECT_EQ(level["outcome"], "win");
    const auto loaded = Events(report, "level_loaded");
    const auto swipes = Events(report, "first_swipe");
    const auto ends = Events(report, "level_end");
    ASSERT_EQ(swipes.size(), 3u);
    ASSERT_GE(loaded.size(), 3u);
    ASSERT_EQ(ends.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Each level's own swipe: once it has loaded and before it ends.
        EXPECT_GT(swipes[i]["frame"].get<int>(), loaded[i]["frame"].get<int>()) << i;
        EXPECT_LT(swipes[i]["frame"].get<int>(), ends[i]["frame"].get<int>()) << i;
    }
}

TEST_F(RingrunProgram, AnAutoplayRunThatCannotFinishStopsAtItsFrameCapAndSaysSo) {
    // A straight far longer than a run of 600 s can walk, with two diamonds at its start.
    const fs::path levels = dir / "content" / "levels";
    fs::create_directories(levels);
    fs::copy_file(RINGRUN_TEST_DATA "/endless.json", levels / "01_endless.json");
    const ProgramRun run = Ringrun("--headless --autoplay --levels 1 --dt 0.25 --seed 3 --content " +
                                   (dir / "content").string() + " --data-dir " + (dir / "data").string() +
                                   " --report " + (dir / "r.json").string());
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(
        run.output.find("ringrun: the autoplay player reached the frame cap of 2400 frames (600 s a level) "
                        "with 0 of 1 levels ended\n"),
        std::string::npos)
        << run.output;
    const nlohmann::json report = ReadJson(dir / "r.json");
    EXPECT_EQ(report["frames"], 2400);
    ASSERT_EQ(report["levels"].size(), 1u);
    // The level still running reports where it stands.
    const nlohmann::json& level = report["levels"][0];
    EXPECT_TRUE(level["outcome"].is_null());
    EXPECT_EQ(level["diamonds"], 2);
    EXPECT_EQ(level["coins_after"], 2);
}

TEST_F(RingrunProgram, HelpListsTheOptions) {
    const ProgramRun run = Ringrun("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--max-frames"), std::string::npos);
}

}  // namespace

namespace {

// The state hash of a headless autoplay run of two levels (the second one's character is drawn
// at random), in a data folder of its own.
std::string StateHashOfRun(const fs::path& dir, const std::string& name, int seed) {
    const fs::path data = dir / name;
    const ProgramRun run =
        Ringrun("--headless --autoplay --levels 2 --seed " + std::to_string(seed) + " --data-dir " +
                data.string() + " --report " + (dir / (name + ".json")).string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ReadJson(dir / (name + ".json")).value("state_hash", "");
}

}  // namespace

TEST_F(RingrunProgram, TheSameSeedAndInputEndInTheSameStateHash) {
    const std::string first = StateHashOfRun(dir, "first", 1);
    EXPECT_EQ(first.size(), 16u) << first;
    EXPECT_EQ(StateHashOfRun(dir, "again", 1), first) << "the same run ended in another state";
    EXPECT_NE(StateHashOfRun(dir, "other", 2), first)
        << "another seed (another character) ended in the same state";
}
