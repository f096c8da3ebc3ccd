// The social stand-in and the on-screen log window.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/sdk/LogWindow.h"
#include "engine/sdk/Social.h"

using engine::sdk::LogWindow;
using engine::sdk::Social;

namespace {

TEST(Social, InitCompletesOnALaterFrameAndRunsEveryCallbackOnce) {
    TestWorld w;
    Social& social = Social::Current();
    std::vector<std::string> seen;
    social.ActivateApp();  // too early: dropped
    social.Init([&] { seen.push_back("first @" + std::to_string(engine::Time::FrameCount())); });
    social.Init([&] {
        seen.push_back("second");
        // This activation counts, so the initialised state has to be set before the callbacks run.
        // The early call above gave the one warning instead.
        Social::Current().ActivateApp();
    });
    EXPECT_FALSE(social.IsInitialized());
    w.Step(3);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(seen, (std::vector<std::string>{"first @0", "second"}));
    EXPECT_EQ(social.ActivationCount(), 1);
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
}

TEST(LogWindow, KeepsTheMostRecentLinesAndStartsClosed) {
    TestWorld w;
    LogWindow& window = LogWindow::Current();
    EXPECT_FALSE(window.IsVisible());
    window.Toggle();
    EXPECT_TRUE(window.IsVisible());
    w.Step(2);
    // kKeep + 1 lines here and one more below make kKeep + 2, so Key0 and Key1 fall out and Key2
    // is the oldest.
    for (size_t i = 0; i < LogWindow::kKeep + 1; ++i) window.Log("Key" + std::to_string(i), "value", "Test");
    window.Log("StartLevel", "Level_1", "Analytics", engine::Color{0, 1, 0, 1});
    ASSERT_EQ(window.Lines().size(), LogWindow::kKeep);
    EXPECT_EQ(window.Lines().front().key, "Key2");
    const engine::sdk::LogWindowLine& last = window.Lines().back();
    EXPECT_EQ(last.value, "Level_1");
    EXPECT_EQ(last.category, "Analytics");
    EXPECT_EQ(last.textColor, (engine::Color{0, 1, 0, 1}));
    // Two steps ran frames 0 and 1, and lines logged after them carry frame 1.
    EXPECT_EQ(last.frame, 1);
    EXPECT_EQ(window.Lines().front().textColor, (engine::Color{1, 1, 1, 1})) << "white by default";
}

}  // namespace
