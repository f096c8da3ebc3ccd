// The analytics stand-in: progression events in memory and as JSON lines in a file.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include "TestWorld.h"
#include "engine/sdk/Analytics.h"

namespace fs = std::filesystem;
using engine::sdk::Analytics;
using engine::sdk::ProgressionStatus;

namespace {

// Exercises the analytics object through a fixture that gives each test a new TestWorld and a
// folder path of its own. Tests send progression events and then follow them along three ways out:
// the list in memory, the output file read back line by line, and the line sink. Initialize must
// run before an event counts, while a file or a sink may be set before it. The file tests also put
// obstacles in the way, such as a folder in the file's place, a size limit or a half-written line,
// and check what is left on disk.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) /
              ("ringrun-analytics-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left. The folder is not created here: tests that
        // need it make it themselves, and the memory-only test checks that it stays absent.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Declared before the reference below, because members are initialised in this order and the
    // world has to exist when Current() is called.
    TestWorld w;
    Analytics& analytics = Analytics::Current();
    fs::path dir;
};

TEST_F(AnalyticsTest, EventsBeforeInitializeAreDroppedWithAWarning) {
    analytics.NewProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
}

TEST_F(AnalyticsTest, EachEventIsAppendedToTheFileAsOneJsonLineAtOnce) {
    const fs::path file = dir / "data" / "analytics.jsonl";
    fs::create_directories(dir);
    std::ofstream(dir / "data.keep");  // a folder that does not exist yet is made
    analytics.SetOutputFile(file);
    analytics.Initialize();
    // Three steps run frames 0, 1 and 2, so the events sent after them carry frame 2 and a game
    // time of 2/60 s.
    w.Step(3);
    analytics.NewProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");
    // Readable while the game still runs: nothing waits in a buffer.
    ASSERT_EQ(ReadLines(file).size(), 1u);
    analytics.NewProgressionEvent(ProgressionStatus::Complete, "Game", "Level_1");
    analytics.NewProgressionEvent(ProgressionStatus::Fail, "Game");

    struct Expected {
        const char* status;
        const char* second;  // nullptr: no second progression
    };
    // In the order the events were sent. The third was sent without a second name, so its key has
    // to be absent from the JSON, not null or empty.
    const Expected expected[] = {{"start", "Level_1"}, {"complete", "Level_1"}, {"fail", nullptr}};
    const std::vector<std::string> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json line = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(line["type"], "progression");
        EXPECT_EQ(line["status"], expected[i].status);
        EXPECT_EQ(line["progression01"], "Game");
        if (expected[i].second) {
            EXPECT_EQ(line["progression02"], expected[i].second);
        } else {
            EXPECT_FALSE(line.contains("progression02"));
        }
        EXPECT_EQ(line["frame"], 2);
        EXPECT_NEAR(line["game_time"].get<double>(), 2.0 / 60.0, 1e-6);
    }
    EXPECT_EQ(analytics.Events().size(), 3u);

    // A later run appends to what is there.
    analytics.SetOutputFile(file);
    analytics.NewProgressionEvent(ProgressionStatus::Start, "Game", "Level_2");
    // Three lines from before plus one: naming the same file again must not truncate it.
    EXPECT_EQ(ReadLines(file).size(), 4u);
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndEventsStayInMemory) {
    // Opening a folder for writing fails for every user, root included, which permission bits
    // would not ensure.
    fs::create_directories(dir / "analytics.jsonl");  // a folder where the file should be
    analytics.SetOutputFile(dir / "analytics.jsonl");
    analytics.Initialize();
    analytics.NewProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");
    analytics.NewProgressionEvent(ProgressionStatus::Fail, "Game", "Level_1");
    // Both writes fail, yet both events are kept and the log gets one warning, not two.
    EXPECT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
}

// A full disk, played by a file size limit: a line that does not fit is not left half
// written, and once there is room again every line in the file reads.
TEST_F(AnalyticsTest, AFullDiskLeavesNoTornLineAndTheNextEventsReadAgain) {
    const fs::path file = dir / "analytics.jsonl";
    analytics.SetOutputFile(file);
    analytics.Initialize();
    analytics.NewProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");
    // file_size throws when the file is missing, so this also shows that the first event reached
    // the disk. The folder was not created by the test.
    const uintmax_t oneLine = fs::file_size(file);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error instead, as it would on a full disk.
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // If a line took 100 bytes, the limit would be 150: the next write could place 50 bytes before
    // failing, and that half has to be removed again. Only the soft limit is lowered, so it can be
    // raised back without privileges.
    full.rlim_cur = oneLine + oneLine / 2;  // room for half a line more
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    analytics.NewProgressionEvent(ProgressionStatus::Complete, "Game", "Level_1");
    analytics.NewProgressionEvent(ProgressionStatus::Start, "Game", "Level_2");
    // Put back before the expectations, since the limit holds for every file this process writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(fs::file_size(file), oneLine) << "the lines that did not fit left nothing behind";

    analytics.NewProgressionEvent(ProgressionStatus::Fail, "Game", "Level_2");
    const std::vector<std::string> lines = ReadLines(file);
    // The two events sent while there was no room are not written later: the file holds the first
    // start and this fail.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(nlohmann::json::parse(lines[1])["status"], "fail");
}

TEST_F(AnalyticsTest, ALineTornByAnEarlierRunIsEndedBeforeTheNextOne) {
    const fs::path file = dir / "analytics.jsonl";
    fs::create_directories(dir);
    // The second line has no newline, like a write cut off in the middle. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before analytics opens
    // the file.
    std::ofstream(file, std::ios::binary) << R"({"type":"progression","status":"start"})"
                                          << "\n"
                                          << R"({"type":"progr)";
    analytics.SetOutputFile(file);
    analytics.Initialize();
    analytics.NewProgressionEvent(ProgressionStatus::Start, "Game", "Level_3");
    const std::vector<std::string> lines = ReadLines(file);
    // One whole line, the torn one and the new event. Appended directly, the new event would join
    // the torn text and the file would have two lines, the last one unreadable.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"type":"progr)") << "the torn line stays as it was, on its own";
    EXPECT_EQ(nlohmann::json::parse(lines[2])["progression02"], "Level_3");
}

TEST_F(AnalyticsTest, WithoutAFileEventsAreKeptInMemoryOnly) {
    analytics.Initialize();
    // Five more than the list holds, numbered from 0, so Level_0 to Level_4 are pushed out and
    // Level_5 becomes the oldest.
    for (int i = 0; i < static_cast<int>(Analytics::kKeep) + 5; ++i)
        analytics.NewProgressionEvent(ProgressionStatus::Start, "Game", "Level_" + std::to_string(i));
    ASSERT_EQ(analytics.Events().size(), Analytics::kKeep);
    EXPECT_EQ(analytics.Events().front().progression02, "Level_5");
    EXPECT_FALSE(fs::exists(dir));
}

TEST_F(AnalyticsTest, ALineSinkGetsEachSentEventAsItsJsonLine) {
    std::vector<std::string> lines;
    analytics.SetLineSink([&](const std::string& line) { lines.push_back(line); });
    analytics.NewProgressionEvent(ProgressionStatus::Start, "Game", "Level_0");  // dropped: not initialised
    analytics.Initialize();
    analytics.NewProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");
    analytics.NewProgressionEvent(ProgressionStatus::Fail, "Game", "Level_1");
    ASSERT_EQ(lines.size(), 2u);
    // The dropped event is in neither list, so index 0 is the first Level_1 event in both. The
    // sink gets exactly the text of ToJsonLine.
    EXPECT_EQ(lines[0], Analytics::ToJsonLine(analytics.Events()[0]));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["status"], "fail");
    // The sink refers to the local vector, which is gone when the test body ends, while the
    // fixture and its world live on until later.
    analytics.SetLineSink(nullptr);
}

}  // namespace
