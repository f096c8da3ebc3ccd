// The analytics front end as the game controller drives it: level names from its own counter,
// progression events, the social SDK and the log window.
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ServicesScene.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/LogWindow.h"
#include "engine/sdk/SdkHost.h"
#include "engine/sdk/Social.h"
#include "save/SLS.h"
#include "services/AnalyticsHelper.h"

namespace fs = std::filesystem;
using engine::sdk::Analytics;

namespace {

// The events sent, as "start Level_1" (the first progression is checked to be "Game").
std::vector<std::string> Sent() {
    // Events are read from the current analytics object and keep their sending order, so the tests
    // can compare whole sequences.
    std::vector<std::string> sent;
    for (const auto& e : Analytics::Current().Events()) {
        EXPECT_EQ(e.progression01, "Game");
        sent.push_back(std::string(Analytics::StatusName(e.status)) + " " + e.progression02);
    }
    return sent;
}

// Plays `script` after start-up: W a win and the next level, L a loss and the retry, R a
// restart in the middle of a level, E a second report of the finish.
void Play(ServicesScene& s, const std::string& script) {
    // Start-up completes on the second frame, so the first start event is already sent before the
    // script's first action, even for an empty script.
    s.w.Step(2);  // start-up: the first level starts
    for (char action : script) {
        switch (action) {
            case 'W':
                // The finish is reported before the move to the next level, so the complete event
                // carries the old name and the following start the new one.
                s.game->LevelEnd(true);
                s.game->NextLevel();
                break;
            case 'L':
                s.game->LevelEnd(false);
                s.game->RestartLevel();
                break;
            case 'R':
                // No LevelEnd comes first, so the unfinished level gets neither a complete nor a
                // fail event, just another start.
                s.game->RestartLevel();
                break;
            case 'E':
                // The second report must neither send an event nor move the counter again: from 1
                // it goes to 2, not 3.
                s.game->LevelEnd(true);
                s.game->LevelEnd(true);
                break;
        }
        s.w.Step();
    }
}

TEST(AnalyticsHelper, NamesLevelsFromItsOwnCounter) {
    struct Case {
        const char* name;
        std::string prefs;
        std::string script;
        std::vector<std::string> sent;
        int counterAfter;
    };
    // Only a win raises the counter. From 5, the script LW sends start 5, fail 5, start 5,
    // complete 5 and start 6, leaving 6 in the store. The largest int is not raised, since adding
    // one would overflow, so its name repeats after a win.
    const Case cases[] = {
        {"a fresh install starts Level_1", "{}", "", {"start Level_1"}, 1},
        {"a win moves the name on", "{}", "W", {"start Level_1", "complete Level_1", "start Level_2"}, 2},
        {"a loss keeps the name", "{}", "L", {"start Level_1", "fail Level_1", "start Level_1"}, 1},
        {"a restart sends a second start and no fail", "{}", "R", {"start Level_1", "start Level_1"}, 1},
        {"only the first report of a finish counts", "{}", "E", {"start Level_1", "complete Level_1"}, 2},
        {"the counter goes on from the store",
         R"({"AH_GA_Level": 5})",
         "LW",
         {"start Level_5", "fail Level_5", "start Level_5", "complete Level_5", "start Level_6"},
         6},
        {"a counter below one counts as the first level",
         R"({"AH_GA_Level": -3})",
         "W",
         {"start Level_1", "complete Level_1", "start Level_2"},
         2},
        {"a counter that is not a number counts as the first level",
         R"({"AH_GA_Level": "x"})",
         "",
         {"start Level_1"},
         1},
        {"the largest counter stays",
         R"({"AH_GA_Level": 2147483647})",
         "W",
         {"start Level_2147483647", "complete Level_2147483647", "start Level_2147483647"},
         INT_MAX},
    };
    for (const Case& c : cases) {
        ServicesScene s(c.prefs, false);
        Play(s, c.script);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        // The stored counter is not checked when the store began empty and no win is expected to
        // have moved it from 1.
        if (c.counterAfter != 1 || c.prefs != "{}") {
            EXPECT_EQ(s.w.World().Prefs().GetInt("AH_GA_Level", 1), c.counterAfter) << c.name;
        }
    }
}

TEST(AnalyticsHelper, TheCounterIsIndependentOfTheStoredLevel) {
    ServicesScene s(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":7}}}"})", false);
    std::vector<int> levels;
    // The handler is added before Play runs the start-up frames; otherwise the first level start,
    // with level 7, would be missed.
    s.game->OnLevelStart.Add([&](int level) { levels.push_back(level); });
    Play(s, "W");
    // The counter stands at 2 because of the one win, not because of this assignment. The restart
    // therefore reports level 2 to the game and repeats the name Level_2, though the two numbers
    // come from different places.
    SLS::Data().Game.Level.SetValue(2);  // as the QA console does
    s.game->RestartLevel();
    EXPECT_EQ(levels, (std::vector<int>{7, 8, 2}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"start Level_1", "complete Level_1", "start Level_2",
                                                "start Level_2"}));
}

TEST(AnalyticsHelper, CompleteOrFailWithoutAStartInThisRunSendsNothing) {
    const std::string prefs = R"({"AH_GA_Level": 3})";
    {
        // A run that starts a level and ends before it is won or lost.
        TestWorld w;
        // The helper is called through static functions, so a start remembered from this first run
        // could leak into the next world and let its CompleteLevel send an event.
        w.SetPrefsJson(prefs);
        AnalyticsHelper::Init();
        AnalyticsHelper::StartLevel();
        ASSERT_EQ(Sent(), std::vector<std::string>{"start Level_3"});
    }
    TestWorld w;
    w.SetPrefsJson(prefs);
    AnalyticsHelper::Init();
    // Neither call has a start to refer to in this run, so the counter must also stay at 3: an
    // unmatched win does not move it.
    AnalyticsHelper::CompleteLevel();
    AnalyticsHelper::FailLevel();
    // A few frames are run so that an event sent late would still be noticed.
    w.Step(3);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(w.World().Prefs().GetInt("AH_GA_Level"), 3);
}

TEST(AnalyticsHelper, InitStartsTheSdksAndEveryReportIsEchoedInGreen) {
    ServicesScene s("{}", false);
    Play(s, "W");
    EXPECT_TRUE(Analytics::Current().IsInitialized());
    EXPECT_TRUE(engine::sdk::Social::Current().IsInitialized());
    EXPECT_EQ(engine::sdk::Social::Current().ActivationCount(), 1);
    std::vector<std::string> lines;
    for (const auto& line : engine::sdk::LogWindow::Current().Lines()) {
        EXPECT_EQ(line.category, "Analytics");
        EXPECT_EQ(line.textColor, (engine::Color{0, 1, 0, 1}));
        lines.push_back(line.key + "=" + line.value);
    }
    // The echo follows the order of the calls, and Init has an empty value because it reports no
    // level.
    EXPECT_EQ(lines, (std::vector<std::string>{"Init=", "StartLevel=Level_1", "CompleteLevel=Level_1",
                                               "StartLevel=Level_2"}));
    // A second init of the same run finds the social SDK up and activates at once.
    AnalyticsHelper::Init();
    EXPECT_EQ(engine::sdk::Social::Current().ActivationCount(), 2);
}

TEST(AnalyticsHelper, TheDataDirGetsOneJsonLinePerEvent) {
    const fs::path dir = fs::path(testing::TempDir()) / "ringrun-analytics-helper";
    // Output left by an earlier run is deleted first, so only this run's lines can be read. The
    // folder is not created again here, so writing the file has to create it.
    fs::remove_all(dir);
    {
        ServicesScene s("{}", false);
        // The file is set before any frame runs, so that the start event sent during start-up is
        // written to it as well.
        engine::sdk::SdkHost::Of(s.w.World()).AnalyticsSdk().SetOutputFile(dir / "analytics.jsonl");
        Play(s, "WL");
    }
    // The scene has been destroyed by now, so the file is read only after the run that wrote it
    // has ended.
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::string> sent;
    for (std::string line; std::getline(in, line);) {
        // Parsing throws on text that is not one complete JSON value, so an event split over two
        // lines would fail the test.
        const nlohmann::json event = nlohmann::json::parse(line);
        EXPECT_EQ(event["progression01"], "Game");
        sent.push_back(event["status"].get<std::string>() + " " + event["progression02"].get<std::string>());
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"start Level_1", "complete Level_1", "start Level_2",
                                              "fail Level_2", "start Level_2"}));
    fs::remove_all(dir);
}

}  // namespace
