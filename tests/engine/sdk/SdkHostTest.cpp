// The queue that hands SDK answers to the game.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/sdk/SdkHost.h"

using engine::sdk::SdkHost;

namespace {

// Checks when posted callbacks run: on the first frame whose time reaches their delay, sorted by
// due time and then by posting order, and before that frame's behaviours update. A zero or
// negative delay means the next delivery.
TEST(SdkHost, AnswersRunOnALaterFrameInDueOrderThenPostingOrder) {
    TestWorld w{0.25f};
    SdkHost& host = SdkHost::Current();
    EXPECT_EQ(&host, &SdkHost::Of(w.World())) << "one host per world";
    std::vector<std::string> seen;
    auto note = [&](std::string what) {
        return [&seen, what] { seen.push_back(what + " @" + std::to_string(engine::Time::FrameCount())); };
    };
    host.Post(0.5f, note("b"));
    host.Post(0.25f, note("a"));
    host.Post(0.5f, note("c"));
    host.Post(0, [&] {
        seen.push_back("now @" + std::to_string(engine::Time::FrameCount()));
        // Posted while answers are delivered: not in this frame, even with no delay.
        host.Post(0, note("posted during delivery"));
    });
    host.Post(-3, note("negative delay"));
    // Frames 0 to 3 run at 0, 0.25, 0.5 and 0.75 s. So "a" is due on frame 1, "b" and "c" on frame
    // 2, and the callback posted during frame 0 comes before "a" because it was due earlier.
    w.Step(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"now @0", "negative delay @0", "posted during delivery @1",
                                              "a @1", "b @2", "c @2"}));
    EXPECT_EQ(host.PendingCallbacks(), 0u);
}

TEST(SdkHost, AnswersAreDeliveredBeforeTheFrameUpdates) {
    TestWorld w;
    struct Probe : engine::Behaviour {
        bool answered = false;
        bool seenInUpdate = false;
        void Update() override { seenInUpdate = answered; }
    };
    auto* probe = w.Create()->AddComponent<Probe>();
    // Lets the probe update once while unanswered, so only the next frame can set seenInUpdate.
    w.Step();
    SdkHost::Current().Post(0, [probe] { probe->answered = true; });
    w.Step();
    EXPECT_TRUE(probe->seenInUpdate);
}

}  // namespace
