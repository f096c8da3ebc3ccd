// The ad-mediation stand-in: answers on later frames, fill, shows and closes, as the ad
// units and the overlays rely on them.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkHost.h"

using engine::sdk::AdCall;
using engine::sdk::AdError;
using engine::sdk::AdMediation;
using engine::sdk::AdPlacement;
using engine::sdk::AdPosition;
using engine::sdk::AdSize;

namespace {

// Records every callback as "<what> @<frame>" (codes for failures), and checks as it records
// that a full-screen ad never closes before it opened.
struct Recorder {
    // The handlers hold `this`, so a recorder has to stay at its address and alive while frames
    // that may call them are stepped.
    explicit Recorder(AdMediation& ads) {
        // Builds a handler with its own copy of the text, since the parameter is gone long before
        // the first callback arrives.
        auto note = [this](std::string what) { return [this, what] { Note(what); }; };
        auto error = [this](std::string what) {
            return [this, what](const AdError& e) { Note(what + " " + std::to_string(e.code)); };
        };
        ads.OnBannerLoaded.Add(note("banner loaded"));
        ads.OnBannerLoadFailed.Add(error("banner failed"));
        ads.OnBannerClicked.Add(note("banner clicked"));
        ads.OnBannerScreenPresented.Add(note("banner presented"));
        ads.OnBannerLeftApplication.Add(note("banner left"));
        ads.OnBannerScreenDismissed.Add(note("banner dismissed"));
        ads.OnInterstitialReady.Add(note("interstitial ready"));
        ads.OnInterstitialLoadFailed.Add(error("interstitial load failed"));
        ads.OnInterstitialShowFailed.Add(error("interstitial show failed"));
        ads.OnInterstitialShowSucceeded.Add(note("interstitial shown"));
        // `open` pairs the two callbacks: a second opening, or a close with no opening before it,
        // fails whichever test is using the recorder.
        ads.OnInterstitialOpened.Add([this] {
            EXPECT_FALSE(open) << "opened twice";
            open = true;
            Note("interstitial opened");
        });
        ads.OnInterstitialClosed.Add([this] {
            EXPECT_TRUE(open) << "closed without opening";
            open = false;
            Note("interstitial closed");
        });
        ads.OnInterstitialClicked.Add(note("interstitial clicked"));
        ads.OnRewardedVideoAvailabilityChanged.Add([this](bool available) {
            Note(std::string("rewarded available ") + (available ? "yes" : "no"));
        });
        ads.OnRewardedVideoOpened.Add(note("rewarded opened"));
        ads.OnRewardedVideoStarted.Add(note("rewarded started"));
        ads.OnRewardedVideoEnded.Add(note("rewarded ended"));
        ads.OnRewardedVideoRewarded.Add(
            [this](const AdPlacement& p) { Note("rewarded " + p.placementName); });
        ads.OnRewardedVideoShowFailed.Add(error("rewarded show failed"));
        ads.OnRewardedVideoClosed.Add(note("rewarded closed"));
        ads.OnRewardedVideoClicked.Add(
            [this](const AdPlacement& p) { Note("rewarded clicked " + p.placementName); });
    }
    // The stamp is the frame in which the callback ran, not the one in which the call that caused
    // it was made.
    void Note(const std::string& what) {
        seen.push_back(what + " @" + std::to_string(engine::Time::FrameCount()));
    }
    // Takes what was seen that starts with `prefix` (everything by default), in order.
    std::vector<std::string> Take(const std::string& prefix = {}) {
        std::vector<std::string> taken, kept;
        // Splits in one pass and keeps the order in both lists. The strings are moved out, so
        // `seen` has to be replaced by `kept` afterwards; lines that were not asked for wait there
        // for a later Take.
        for (std::string& line : seen) (line.starts_with(prefix) ? taken : kept).push_back(std::move(line));
        seen = std::move(kept);
        return taken;
    }

    std::vector<std::string> seen;
    bool open = false;
};

class AdMediationTest : public ::testing::Test {
protected:
    // Quarter-second frames keep every time exact.
    TestWorld w{0.25f};
    // Members are built in the order they are declared: the world, then the SDK looked up in it,
    // then the recorder that subscribes to that SDK. Keep that order.
    AdMediation& ads = AdMediation::Current();
    Recorder rec{ads};

    // The latencies go in before Init because Init itself sets off the load of the first rewarded
    // video: "rewarded available yes" turns up without any load call. Tests that change how that
    // load turns out do so before calling this.
    void Start(float latency = 0.5f) {
        ads.Simulation().banner.latency = latency;
        ads.Simulation().interstitial.latency = latency;
        ads.Simulation().rewarded.latency = latency;
        ads.SetClientSideCallbacks(true);
        ads.Init("key");
    }
};

TEST(AdMediation, AnswersComeOnALaterFrameAfterTheLatency) {
    struct Case {
        float latency;
        int frame;  // frame of the answer to a request made before frame 0
    };
    // Frame n begins at n * 0.25 s and the request is made at 0 s. A latency of 0.6 s has not
    // passed at frame 2 (0.5 s), so the answer comes at frame 3 (0.75 s).
    const Case cases[] = {{0.0f, 0}, {0.5f, 2}, {0.6f, 3}};
    for (const Case& c : cases) {
        TestWorld world{0.25f};
        AdMediation& sdk = AdMediation::Current();
        Recorder r{sdk};
        sdk.Simulation().interstitial.latency = c.latency;
        sdk.Init("key");
        sdk.LoadInterstitial();
        EXPECT_TRUE(r.seen.empty()) << "never inside the call";
        world.Step(5);
        // Takes only the interstitial's lines, since Init also starts a rewarded video load that
        // may log its own.
        EXPECT_EQ(r.Take("interstitial"),
                  std::vector<std::string>{"interstitial ready @" + std::to_string(c.frame)})
            << "latency " << c.latency;
    }
}

TEST(AdMediation, LoadsFailWithoutInitOrFill) {
    struct Case {
        const char* name;
        const char* key;  // nullptr: no init
        float fillRate;
        std::vector<std::string> expected;
    };
    // A load without fill takes the usual latency and answers at frame 2, like a filled one. A
    // load without a successful Init is refused on the next frame, with no latency, whether Init
    // was not called or got an empty key.
    const Case cases[] = {
        {"filled", "key", 1.0f, {"banner loaded @2", "interstitial ready @2"}},
        {"no fill", "key", 0.0f, {"banner failed 509 @2", "interstitial load failed 509 @2"}},
        {"no init", nullptr, 1.0f, {"banner failed 501 @0", "interstitial load failed 501 @0"}},
        {"no key", "", 1.0f, {"banner failed 501 @0", "interstitial load failed 501 @0"}},
    };
    for (const Case& c : cases) {
        TestWorld world{0.25f};
        // The state has to start afresh with each TestWorld: "no init" expects 501 although the
        // rows before it called Init with a key.
        AdMediation& sdk = AdMediation::Current();
        Recorder r{sdk};
        sdk.Simulation().banner.fillRate = c.fillRate;
        sdk.Simulation().interstitial.fillRate = c.fillRate;
        if (c.key) sdk.Init(c.key);
        sdk.LoadBanner(AdSize::Banner, AdPosition::Bottom);
        sdk.LoadInterstitial();
        world.Step(4);
        // Puts the banner's lines ahead of the interstitial's, so the comparison does not depend
        // on which of the two answered first within a frame.
        std::vector<std::string> seen = r.Take("banner");
        for (const std::string& line : r.Take("interstitial")) seen.push_back(line);
        EXPECT_EQ(seen, c.expected) << c.name;
        // A banner shows by itself once loaded, with no DisplayBanner call; expected[0] is the
        // banner's line in each row.
        EXPECT_EQ(sdk.IsBannerShown(), c.expected[0].starts_with("banner loaded")) << c.name;
    }
}

TEST_F(AdMediationTest, InitWithoutAKeyWarnsAndStaysOff) {
    // Start() is not used here, because it would call Init with a key.
    ads.Init("");
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
}

TEST(AdMediation, AFillRateBetweenNoneAndAllIsRepeatableForASeed) {
    auto draws = [](uint32_t seed) {
        TestWorld world{0.25f};
        AdMediation& sdk = AdMediation::Current();
        // Set by position: a fill rate of 0.5, then a latency of 0, so that each load is answered
        // in the very next step.
        sdk.Simulation().banner = {0.5f, 0.0f, false};
        sdk.Simulation().seed = seed;
        sdk.Init("key");
        std::string fills;
        sdk.OnBannerLoaded.Add([&] { fills += '1'; });
        sdk.OnBannerLoadFailed.Add([&](const AdError&) { fills += '0'; });
        // One load and one step per round give one character per round, which the size check of
        // 100 below confirms.
        for (int i = 0; i < 100; ++i) {
            sdk.LoadBanner(AdSize::Banner, AdPosition::Bottom);
            world.Step();
        }
        return fills;
    };
    const std::string first = draws(7);
    ASSERT_EQ(first.size(), 100u);
    // Holds only if the draws depend on the seed alone and begin again with each new world.
    EXPECT_EQ(first, draws(7));
    // At a rate of 0.5, 100 draws give 50 fills on average with a standard deviation of 5, so the
    // limits lie five deviations out. They catch a rate that is ignored, not a slight bias.
    const auto filled = std::count(first.begin(), first.end(), '1');
    EXPECT_GT(filled, 25);
    EXPECT_LT(filled, 75);
}

TEST_F(AdMediationTest, ALoadedBannerShowsAtTheBottomUntilHidden) {
    Start();
    ads.LoadBanner(AdSize::Banner, AdPosition::Bottom);
    EXPECT_FALSE(ads.IsBannerShown()) << "not before it loaded";
    w.Step(3);
    EXPECT_TRUE(ads.IsBannerShown());
    EXPECT_EQ(ads.BannerPosition(), AdPosition::Bottom);
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShown());
    ads.ClickBanner();  // a hidden banner cannot be tapped
    ads.DisplayBanner();
    EXPECT_TRUE(ads.IsBannerShown());
    // Drops the lines of the load. The tap on the hidden banner is still tested: had it counted,
    // its callbacks would come in the next step and double the four lines expected there.
    rec.Take();
    ads.ClickBanner();
    w.Step();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"banner clicked @3", "banner presented @3",
                                                    "banner left @3", "banner dismissed @3"}));
}

TEST_F(AdMediationTest, AnInterstitialShowsOnceAndStaysUntilClosed) {
    Start();
    ads.ShowInterstitial();  // none ready yet
    ads.LoadInterstitial();
    ads.LoadInterstitial();  // one is on its way: no second load
    w.Step(3);
    // Both loads were asked for before frame 0, but only one "ready" comes. The failed show is
    // answered at frame 0, as it has no latency to wait for.
    EXPECT_EQ(rec.Take("interstitial"),
              (std::vector<std::string>{"interstitial show failed 521 @0", "interstitial ready @2"}));
    EXPECT_TRUE(ads.IsInterstitialReady());

    ads.ShowInterstitial();
    EXPECT_TRUE(ads.IsInterstitialShowing()) << "the overlay draws from the call on";
    EXPECT_FALSE(ads.IsInterstitialReady()) << "a show uses the ad up";
    w.Step();
    ads.ClickFullScreenAd();
    // 60 s are 240 frames, here 4 to 243, so the calls that follow are answered at frame 244.
    w.Simulate(60);
    EXPECT_TRUE(ads.IsInterstitialShowing()) << "it waits for the close button";
    ads.ShowInterstitial();
    ads.Close();
    EXPECT_FALSE(ads.IsInterstitialShowing());
    w.Step();
    // Answers due in the same frame keep the order of the calls: the refused second show comes
    // before the close. 521 is a show with no ad ready, 522 a show while another ad is up.
    EXPECT_EQ(rec.Take("interstitial"),
              (std::vector<std::string>{"interstitial opened @3", "interstitial shown @3",
                                        "interstitial clicked @4", "interstitial show failed 522 @244",
                                        "interstitial closed @244"}));
}

TEST_F(AdMediationTest, FullScreenAdsCanCloseThemselvesAndShowsCanBeMadeToFail) {
    Start(0);
    ads.Simulation().fullScreenAutoClose = 2;
    ads.LoadInterstitial();
    w.Step();
    ads.ShowInterstitial();
    // The show was made at frame 0. 1.75 s are seven frames, which leaves the clock one frame
    // short of the 2 s limit.
    w.Simulate(1.75);
    EXPECT_TRUE(ads.IsInterstitialShowing());
    w.Step();  // 2 s after the show
    EXPECT_FALSE(ads.IsInterstitialShowing());

    ads.Simulation().interstitial.showFails = true;
    ads.LoadInterstitial();
    w.Step();
    rec.Take();
    ads.ShowInterstitial();
    w.Step();
    EXPECT_EQ(rec.Take("interstitial"), std::vector<std::string>{"interstitial show failed 520 @10"});
    // A show that fails uses up the loaded ad just as a successful one does.
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsInterstitialShowing());
}

TEST_F(AdMediationTest, ARewardedVideoRewardsWhenItEndsAndNotWhenClosedEarly) {
    // Set before the show, so that the video ends 1 s after it: shown at frame 2 (0.5 s), ended at
    // frame 6 (1.5 s).
    ads.Simulation().rewardedVideoLength = 1;
    Start();
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    w.Step(3);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"rewarded available yes @2"});

    ads.ShowRewardedVideo("Coins");
    EXPECT_TRUE(ads.IsRewardedVideoPlaying());
    w.Simulate(1);
    EXPECT_TRUE(ads.IsRewardedVideoShowing()) << "it stays until closed";
    EXPECT_FALSE(ads.IsRewardedVideoPlaying());
    ads.Close();
    w.Step(3);  // closed, then the next one loads
    // The show uses up the loaded video, so "available no" comes before "opened". The next load
    // counts its 0.5 s from the Close call at frame 6, not from the callback at frame 7, and so is
    // ready at frame 8.
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"rewarded available no @3", "rewarded opened @3",
                                        "rewarded started @3", "rewarded ended @6", "rewarded Coins @6",
                                        "rewarded closed @7", "rewarded available yes @8"}));

    ads.ShowRewardedVideo("Coins");
    w.Step();
    ads.Close();  // before the end
    // Shown at frame 9, the video would have ended at frame 13. Running on to frame 18 shows that
    // neither an end nor a reward follows the early close.
    w.Simulate(2);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rewarded available no @10", "rewarded opened @10",
                                                    "rewarded started @10", "rewarded closed @11",
                                                    "rewarded available yes @12"}));
}

TEST_F(AdMediationTest, RewardsReachTheGameOnlyWithClientSideCallbacks) {
    ads.Simulation().rewardedVideoLength = 1;
    ads.Simulation().rewarded.latency = 0;
    // Start() would turn client-side callbacks on, so the setup is done by hand. The video still
    // reports its end at frame 4, but no "rewarded Coins" line follows.
    ads.Init("key");
    w.Step();
    ads.ShowRewardedVideo("Coins");
    w.Simulate(2);
    EXPECT_EQ(rec.Take("rewarded "),
              (std::vector<std::string>{"rewarded available yes @0", "rewarded available no @1",
                                        "rewarded opened @1", "rewarded started @1", "rewarded ended @4"}));
}

TEST_F(AdMediationTest, RewardedFillFailuresAreRetried) {
    ads.Simulation().rewarded.fillRate = 0;
    ads.Simulation().rewardedRetryDelay = 3;
    Start(0);
    // Frames 0 to 39, up to 9.75 s, which leaves room for several retries at 3 s intervals, all of
    // them without fill.
    w.Simulate(10);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.Simulation().rewarded.fillRate = 1;
    // One full retry delay, so a retry falls within it and finds the new fill rate. No load call
    // is needed.
    w.Simulate(3);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    ads.ShowInterstitial();  // one full-screen ad at a time
    w.Step();
    // No interstitial was ever loaded here, yet the code is 522 and not 521: an ad already on
    // screen is checked for before a missing one. Frames 0 to 51 have run, so the answer comes at
    // 52.
    EXPECT_EQ(rec.Take().back(), "interstitial show failed 522 @52");
}

TEST_F(AdMediationTest, CallsAreRecordedWithTheirTime) {
    Start();
    w.Step(4);  // game time 0.75
    ads.LoadInterstitial();
    ads.ShowRewardedVideo();
    // Only the two calls made here count. SetClientSideCallbacks, Init and the rewarded load that
    // Init sets off leave no record.
    ASSERT_EQ(ads.Calls().size(), 2u);
    EXPECT_EQ(ads.Calls()[0].call, AdCall::InterstitialLoad);
    EXPECT_DOUBLE_EQ(ads.Calls()[0].time, 0.75);
    EXPECT_EQ(ads.Calls()[1].frame, 3);
    EXPECT_EQ(ads.CallCount(AdCall::RewardedShow), 1);
    EXPECT_EQ(ads.CallCount(AdCall::BannerLoad), 0);
}

}  // namespace
