// The win panel's "×3 coins" offer over the real screens and the ad controller with its
// stand-in SDK: the bonus comes only with the video's reward, once per win, and the continue
// button works whether or not the offer is taken.
#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Label.h"
#include "services/AdController.h"
#include "ui/RewardedCoinsOffer.h"

namespace screens {
namespace {

class RewardedOffer : public Screens {
protected:
    void SetUp() override {
        w.BuildScene([&] {
            auto* ads = w.Create("AdController")->AddComponent<AdController>();
            ads->androidAppKey = "test-key";
        });
        Sdk().Simulation().rewarded.latency = 0.1f;
        Sdk().Simulation().rewardedVideoLength = 1.0f;
        offer = w.Get<RewardedCoinsOffer>("RewardedOffer");
        ASSERT_NE(offer, nullptr);
        SLS::Data().Game.Coins.SetValue(10);
        StartLevel();
        w.Simulate(0.5);  // the SDK has a video ready
        ASSERT_TRUE(Sdk().IsRewardedVideoAvailable());
    }
    static engine::sdk::AdMediation& Sdk() { return engine::sdk::AdMediation::Current(); }
    // A win with 4 diamonds at x2: 8 coins, of which 4 are in the balance already.
    void Win() {
        SLS::Data().Game.Coins.SetValue(SLS::Data().Game.Coins.Value() + 4);
        game->diamondsLevelColected = 4;
        game->currentDiamondMultiplicator = 2;
        game->LevelEnd(true);
        w.Step();
    }
    bool Offered() { return offer->CurrentState() == RewardedCoinsOffer::State::Offered; }

    RewardedCoinsOffer* offer = nullptr;
};

TEST_F(RewardedOffer, TheBonusIsBookedOnceAndOnlyWhenTheVideoRewards) {
    EXPECT_FALSE(w.Get<engine::ui::Button>("RewardButton")->IsInteractable());  // no win yet
    Win();
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Coins(), 14);

    // Watched, but closed before its end: no reward, nothing booked, the offer stays.
    ASSERT_TRUE(Click("RewardButton"));
    w.Simulate(0.3);
    ASSERT_TRUE(Sdk().IsRewardedVideoPlaying());
    EXPECT_FALSE(Click("RewardButton"));  // one video at a time
    Sdk().Close();
    w.Simulate(0.3);
    EXPECT_EQ(Coins(), 14);
    EXPECT_TRUE(Offered());

    // Watched to the end: two more shares of 8 at once, the total shows the tripled 24.
    w.Simulate(0.5);  // the next video is ready
    ASSERT_TRUE(Click("RewardButton"));
    w.Simulate(1.5);
    EXPECT_EQ(Coins(), 14 + 16);
    EXPECT_EQ(offer->CurrentState(), RewardedCoinsOffer::State::Booked);
    EXPECT_EQ(w.Get<engine::ui::Label>("DiamondsTotal")->Text(), "24");
    Sdk().Close();
    w.Simulate(0.5);
    EXPECT_FALSE(Click("RewardButton"));  // taken: never twice
    EXPECT_EQ(Coins(), 30);

    // Continue books the usual share: 10 + 3 × 8 in all.
    ASSERT_TRUE(Click("WinButton"));
    EXPECT_EQ(Coins(), 10 + 24);
    Loaded();
    w.Simulate(0.5);
    EXPECT_EQ(Coins(), 34);
    EXPECT_FALSE(w.Get<engine::ui::Button>("RewardButton")->IsInteractable());
}

TEST_F(RewardedOffer, WithoutAVideoNothingIsBookedAndContinueStillWorks) {
    Sdk().Simulation().rewarded.showFails = true;
    Win();
    ASSERT_TRUE(Click("RewardButton"));
    w.Simulate(0.5);
    EXPECT_EQ(Coins(), 14);
    EXPECT_TRUE(Offered());  // it may be tried again
    ASSERT_TRUE(Click("WinButton"));
    EXPECT_EQ(Coins(), 18);
    Loaded();
    EXPECT_EQ(Level(), 1);
}

TEST_F(RewardedOffer, TheButtonRespondsOnlyWhileAVideoIsReady) {
    Sdk().Simulation().rewarded.fillRate = 0;
    Win();
    ASSERT_TRUE(Click("RewardButton"));  // the ready video is shown
    w.Simulate(1.5);
    Sdk().Close();
    w.Simulate(0.5);  // no video comes after it
    EXPECT_EQ(Coins(), 14 + 16);
    ASSERT_TRUE(Click("WinButton"));
    Loaded();
    Win();
    EXPECT_TRUE(Offered());
    EXPECT_FALSE(Click("RewardButton"));
    EXPECT_EQ(Coins(), 10 + 24 + 4);
}

TEST_F(RewardedOffer, AVideoThatEndsAfterContinueStillBooksItsBonusOnce) {
    Win();
    ASSERT_TRUE(Click("RewardButton"));
    w.Simulate(0.3);
    ASSERT_TRUE(Click("WinButton"));  // on through the video (a script can)
    Loaded();
    EXPECT_EQ(Coins(), 18);
    w.Simulate(1.5);
    EXPECT_EQ(Coins(), 18 + 16);
    Sdk().Close();
    w.Simulate(0.5);
    EXPECT_EQ(Coins(), 34);
    EXPECT_EQ(offer->CurrentState(), RewardedCoinsOffer::State::NoOffer);
}

TEST_F(RewardedOffer, ALossOffersNothing) {
    game->LevelEnd(false);
    w.Step();
    EXPECT_EQ(offer->CurrentState(), RewardedCoinsOffer::State::NoOffer);
    EXPECT_FALSE(Click("RewardButton"));
}

}  // namespace
}  // namespace screens
