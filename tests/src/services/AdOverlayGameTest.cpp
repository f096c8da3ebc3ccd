// A level-start interstitial as the player meets it: over the game, which waits beneath it
// until the player closes it.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "ServicesScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/ui/EventSystem.h"
#include "services/InterstitialVideo.h"

namespace {

bool Logged(const std::string& text) {
    const auto& entries = engine::Debug::Entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const engine::LogEntry& e) { return e.text == text; });
}

TEST(AdOverlayInGame, ALevelStartInterstitialHoldsTheGameUntilClosedAndSpacingCountsGameTime) {
    ServicesScene s;
    engine::sdk::AdOverlay* overlay = engine::sdk::AdOverlay::Create();
    s.RunTo(31);
    s.game->NextLevel();
    s.w.Step();
    ASSERT_TRUE(overlay->FullScreen()->ActiveSelf());
    const double shownAt = engine::Time::Seconds();
    s.w.Step(40);  // ten seconds of frames
    EXPECT_EQ(engine::Time::Seconds(), shownAt) << "the game waits under the ad";
    EXPECT_FALSE(Logged("InterstitialVideo: closed"));

    ASSERT_TRUE(engine::ui::EventSystem::ClickByName("AdCloseButton"));
    s.w.Step();
    EXPECT_TRUE(Logged("InterstitialVideo: closed")) << "the closed event reaches the game";
    EXPECT_FALSE(overlay->FullScreen()->ActiveSelf());
    s.w.Step();
    EXPECT_GT(engine::Time::Seconds(), shownAt) << "the game runs again";
    // The ten paused seconds were no game time: the next show is still 30 game seconds away.
    EXPECT_NEAR(s.ads->InterstitialVideo()->nextTimeToShowInterstitial, 31 + 30, 0.26);
}

}  // namespace
