// The ad controller and its units over the ad-mediation stand-in, in a game that starts levels.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesScene.h"
#include "engine/sdk/DeploymentSettings.h"
#include "engine/sdk/LogWindow.h"
#include "services/Banner.h"
#include "services/InterstitialVideo.h"
#include "services/RewardedVideo.h"

using engine::sdk::AdCall;
using engine::sdk::AdError;
using engine::sdk::AdMediation;
using engine::sdk::AdNetworkSimulation;

namespace {

// Game times of the calls of one kind.
std::vector<double> CallTimes(const AdMediation& sdk, AdCall call) {
    std::vector<double> times;
    for (const auto& record : sdk.Calls())
        if (record.call == call) times.push_back(record.time);
    return times;
}

TEST(AdController, StartsTheSdkAtInitAndTheFirstLevelStartOnlyAsksForALoad) {
    // Even an interstitial that loads at once is not ready at the first level start.
    ServicesScene s("{}", true, "test-key", [](AdNetworkSimulation& n) { n.interstitial.latency = 0; });
    // Frames here are a quarter of a second apart: this one is at 0 s and the next at 0.25 s.
    s.w.Step();
    EXPECT_FALSE(s.Ads().IsInitialized()) << "the SDK waits for the game's start-up";
    EXPECT_EQ(s.ads->Banner(), nullptr);
    s.w.Step();  // start-up complete, the first level starts
    EXPECT_TRUE(s.Ads().IsInitialized());
    EXPECT_TRUE(s.Ads().ClientSideCallbacks());
    EXPECT_EQ(s.ads->appKey, "test-key");
    ASSERT_NE(s.ads->Banner(), nullptr);
    ASSERT_NE(s.ads->RewardedVideo(), nullptr);
    ASSERT_NE(s.ads->InterstitialVideo(), nullptr);
    // The banner loads first, then the interstitial; the level start asks for another.
    std::vector<AdCall> calls;
    // Only the kinds of call are compared, in order. The second interstitial load belongs to the
    // level start, which falls before 30 s and so may not show.
    for (const auto& record : s.Ads().Calls()) calls.push_back(record.call);
    EXPECT_EQ(calls,
              (std::vector<AdCall>{AdCall::BannerLoad, AdCall::InterstitialLoad, AdCall::InterstitialLoad}));
    EXPECT_FALSE(s.Ads().IsInterstitialShowing());
}

TEST(AdController, ALevelStartShowsAReadyInterstitialOnlyAfterTheFirstThirtySeconds) {
    struct Case {
        double startAt;  // game seconds of the level start
        bool shows;
    };
    // The times are multiples of the frame length, so each start falls exactly on its frame and
    // the 30.0 and 30.25 cases differ by a single frame.
    const Case cases[] = {
        {29.0, false},
        {30.0, false},  // exactly the next show time: strictly later is needed
        {30.25, true},
        {31.0, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh scene, because a show in one case would move the next show time
        // for the following one.
        ServicesScene s;
        s.RunTo(c.startAt);
        ASSERT_TRUE(s.Ads().IsInterstitialReady());
        // The count is taken just before the level start, so the difference afterwards is that
        // start's own request.
        const int loads = s.Ads().CallCount(AdCall::InterstitialLoad);
        s.game->NextLevel();
        EXPECT_EQ(s.Ads().CallCount(AdCall::InterstitialShow), c.shows ? 1 : 0) << "start at " << c.startAt;
        EXPECT_EQ(s.Ads().IsInterstitialShowing(), c.shows) << "start at " << c.startAt;
        // Not shown: a further load is asked for, although one is ready.
        EXPECT_EQ(s.Ads().CallCount(AdCall::InterstitialLoad), loads + (c.shows ? 0 : 1))
            << "start at " << c.startAt;
    }
}

TEST(AdController, InterstitialsAreSpacedThirtySecondsFromTheLastSuccessfulShow) {
    ServicesScene s;
    s.RunTo(31);
    s.game->NextLevel();
    ASSERT_TRUE(s.Ads().IsInterstitialShowing());
    // The show is requested at 31 s but its success is reported one frame later. The spacing
    // counts from that report: 31.25 + 30 = 61.25.
    s.w.Step();  // the show succeeds at 31.25 s
    EXPECT_FLOAT_EQ(s.ads->InterstitialVideo()->nextTimeToShowInterstitial, 61.25f);
    s.RunTo(35);
    // Closing at 35 s must not move the next show time; counted from the close it would be 65 s,
    // and the show expected at 61.5 s below would not come.
    s.Ads().Close();
    EXPECT_TRUE(s.Ads().IsInterstitialReady()) << "the next one was loaded after the show";

    struct Step {
        double startAt;
        bool shows;
    };
    // 45 is too early, 61.25 equals the limit and is still refused, and 61.5 is the first frame
    // strictly past it. These starts are restarts, which obey the same spacing as a move to the
    // next level.
    const Step steps[] = {{45, false}, {61.25, false}, {61.5, true}};
    for (const Step& step : steps) {
        s.RunTo(step.startAt);
        const int shows = s.Ads().CallCount(AdCall::InterstitialShow);
        s.game->RestartLevel();
        EXPECT_EQ(s.Ads().CallCount(AdCall::InterstitialShow) - shows, step.shows ? 1 : 0)
            << "start at " << step.startAt;
    }
    s.w.Step();
    // The show asked for at 61.5 s succeeds a frame later, at 61.75 s, which gives 91.75.
    EXPECT_FLOAT_EQ(s.ads->InterstitialVideo()->nextTimeToShowInterstitial, 91.75f);
}

TEST(AdController, InterstitialFailuresAreOnlyLogged) {
    ServicesScene s("{}", true, "test-key", [](AdNetworkSimulation& n) { n.interstitial.showFails = true; });
    s.RunTo(31);
    s.game->NextLevel();
    s.w.Step();
    EXPECT_FALSE(s.Ads().IsInterstitialShowing());
    EXPECT_FLOAT_EQ(s.ads->InterstitialVideo()->nextTimeToShowInterstitial, 30.0f)
        << "no show, no new spacing";
    // The next level start asks again.
    s.RunTo(32);
    // At 32 s the unchanged show time of 30 has already passed, so the spacing does not hold this
    // level start back.
    const int loads = s.Ads().CallCount(AdCall::InterstitialLoad);
    s.game->NextLevel();
    EXPECT_EQ(s.Ads().CallCount(AdCall::InterstitialLoad), loads + 1);
}

TEST(AdController, ABannerThatNeverLoadsIsRequestedAgainFiveSecondsAfterEachFailure) {
    // A fill rate of zero makes each banner load end in a no-fill error, so the retry loop never
    // finishes by itself.
    ServicesScene s("{}", true, "test-key", [](AdNetworkSimulation& n) { n.banner.fillRate = 0; });
    std::vector<double> failures;
    s.Ads().OnBannerLoadFailed.Add([&](const AdError& e) {
        EXPECT_EQ(e.code, AdMediation::kErrorNoFill);
        failures.push_back(s.w.Now());
    });
    s.RunTo(120);
    const std::vector<double> loads = CallTimes(s.Ads(), AdCall::BannerLoad);
    // Twenty loads in 120 s allow about 6 s for a cycle: the 5 s wait plus the time a load takes
    // to fail.
    ASSERT_GE(loads.size(), 20u) << "it keeps trying for as long as the game runs";
    EXPECT_DOUBLE_EQ(loads[0], 0.25) << "the first load comes with the init";
    // Load i is the retry after failure i - 1, so the loop skips the first load, which follows no
    // failure. Exact comparison works because quarter seconds have exact binary values.
    for (size_t i = 1; i < loads.size(); ++i)
        EXPECT_DOUBLE_EQ(loads[i] - failures[i - 1], 5.0) << "retry " << i;
    EXPECT_FALSE(s.Ads().IsBannerShown());
}

TEST(AdController, ABannerThatLoadsShowsAtTheBottomWithoutRetries) {
    ServicesScene s;
    s.RunTo(30);
    EXPECT_TRUE(s.Ads().IsBannerShown());
    EXPECT_EQ(s.Ads().BannerPosition(), engine::sdk::AdPosition::Bottom);
    EXPECT_EQ(s.Ads().BannerSize(), engine::sdk::AdSize::Banner);
    EXPECT_EQ(s.Ads().CallCount(AdCall::BannerLoad), 1);
    s.ads->Banner()->HideBanner();
    EXPECT_FALSE(s.Ads().IsBannerShown());
    s.ads->Banner()->ShowBanner();
    EXPECT_TRUE(s.Ads().IsBannerShown());
}

TEST(AdController, ARewardedRequestRunsOneOfItsHandlersAtMostOnce) {
    struct Case {
        const char* name;
        float fillRate;  // 0: no rewarded video is ever available
        bool showFails;
        bool closeEarly;
        int successes;
        int failures;
    };
    // Closing early is neither a reward nor a failure, so in that case both counts stay at zero.
    const Case cases[] = {
        {"none available", 0.0f, false, false, 0, 1},
        {"watched to the end", 1.0f, false, false, 1, 0},
        {"the show fails", 1.0f, true, false, 0, 1},
        {"closed before the end", 1.0f, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        ServicesScene s("{}", true, "test-key", [&](AdNetworkSimulation& n) {
            n.rewarded = {c.fillRate, 0.0f, c.showFails};
            n.rewardedVideoLength = 2;
        });
        // One second of frames carries the game past the SDK's start at 0.25 s before a video is
        // requested.
        s.RunTo(1);
        int successes = 0;
        int failures = 0;
        RewardedVideo* video = s.ads->RewardedVideo();
        video->ShowRewardVideo([&] { ++successes; }, [&] { ++failures; });
        // No frame has run since the request, so a count of 1 here means the failed handler was
        // called from inside ShowRewardVideo.
        if (c.fillRate == 0) {
            EXPECT_EQ(failures, 1) << c.name << ": at once";
        }
        // One frame lets the video get under way; closing it at 1.25 s is well short of its two
        // seconds.
        if (c.closeEarly) {
            s.w.Step();
            s.Ads().Close();
        }
        // A two-second video requested at 1 s is long over by 10 s, so the counts read below are
        // final.
        s.RunTo(10);
        // The extra report is raised only where the failure was already delivered. A handler still
        // in place would push the count to 2 and fail the check below.
        if (failures == 1) {
            // A later failure report of the SDK finds the failed handler gone.
            s.Ads().OnRewardedVideoShowFailed.Raise({AdMediation::kErrorShowFailed, "late"});
        }
        EXPECT_EQ(successes, c.successes) << c.name;
        EXPECT_EQ(failures, c.failures) << c.name;
    }
}

TEST(AdController, ANewRewardedRequestReplacesBothHandlers) {
    ServicesScene s("{}", true, "test-key", [](AdNetworkSimulation& n) { n.rewarded.fillRate = 0; });
    s.RunTo(1);
    std::vector<std::string> ran;
    RewardedVideo* video = s.ads->RewardedVideo();
    video->ShowRewardVideo([&] { ran.push_back("first reward"); },
                           [&] {
                               // With nothing available, the inner request fails at once as well,
                               // while the first failed handler is still running. The order is
                               // therefore first failed, then second failed, with no frame in
                               // between.
                               ran.push_back("first failed");
                               // A handler may ask again: its own request is not cleared behind it.
                               video->ShowRewardVideo([&] { ran.push_back("second reward"); },
                                                      [&] { ran.push_back("second failed"); });
                           });
    EXPECT_EQ(ran, (std::vector<std::string>{"first failed", "second failed"}));
    EXPECT_FALSE(video->rewardFailedHandler);
    // The success handler left over must be the second request's. If the outer request cleared its
    // handlers after its failed handler returned, this one would be empty.
    ASSERT_TRUE(video->rewardSuccessfulHandler);
    // No video can load at a zero fill rate, so the handler is called directly to find out which
    // request it belongs to.
    video->rewardSuccessfulHandler();
    EXPECT_EQ(ran.back(), "second reward");
}

TEST(AdController, TheFirstControllerIsTheInstanceSurvivesSceneLoadsAndPassesPauses) {
    ServicesScene s;
    AdController* second = s.w.Create("Second")->AddComponent<AdController>();
    EXPECT_EQ(AdController::Instance(), s.ads);
    EXPECT_NE(AdController::Instance(), second);
    EXPECT_EQ(s.ads->GetGameObject()->GetScene(), s.w.World().Scenes().PersistentScene());
    // The SDK starts on the second frame, so both frames must pass before a pause is sent on to
    // it.
    s.w.Step(2);
    s.w.World().SendApplicationPause(true);
    EXPECT_TRUE(s.Ads().IsPaused());
    s.w.World().SendApplicationPause(false);
    EXPECT_FALSE(s.Ads().IsPaused());
}

TEST(AdController, TheApplicationKeyComesFromTheDeploymentAndIsNeverLogged) {
    const std::string key = "ak-7f3e9c21-secret";
    const std::string variable(engine::sdk::DeploymentSettings::kAdAppKeyVariable);
    setenv(variable.c_str(), key.c_str(), 1);
    {
        // The scene is built with an empty key, so the one that reaches the SDK can only be the
        // deployment's. It has to be assigned before the first frames run, because the SDK starts
        // during them.
        ServicesScene s("{}", true, "", [](AdNetworkSimulation& n) {
            // Failing banners, a failing interstitial, a short rewarded video and a pause take the
            // controller through many of its paths, so that there are plenty of messages to
            // search.
            n.banner.fillRate = 0;
            n.interstitial.showFails = true;
            n.rewardedVideoLength = 1;
        });
        // As the main scene's content reads it.
        s.ads->androidAppKey = engine::sdk::DeploymentSettings::Current().AdAppKey();
        s.RunTo(31);
        s.game->NextLevel();
        s.ads->RewardedVideo()->ShowRewardVideo({}, {});
        s.w.World().SendApplicationPause(true);
        s.RunTo(40);
        ASSERT_TRUE(s.Ads().IsInitialized()) << "the key reached the SDK";
        EXPECT_EQ(s.ads->appKey, key);
        // Without a minimum number of entries, the search below would also pass on an empty log.
        ASSERT_GT(engine::Debug::Entries().size(), 10u);
        // Only the middle part of the key is searched for, so a message that prints the key
        // without its beginning or end is caught too.
        for (const engine::LogEntry& entry : engine::Debug::Entries())
            EXPECT_EQ(entry.text.find("7f3e9c21"), std::string::npos) << entry.text;
        for (const auto& line : engine::sdk::LogWindow::Current().Lines())
            EXPECT_EQ((line.key + line.value).find("7f3e9c21"), std::string::npos);
    }
    unsetenv(variable.c_str());
}

TEST(AdController, WithoutAKeyNoAdsLoadAndTheGameGoesOn) {
    ServicesScene s("{}", true, "");
    s.RunTo(40);
    // At 40 s the first thirty seconds are over, so the spacing cannot be the reason that no
    // interstitial shows.
    s.game->NextLevel();
    EXPECT_FALSE(s.Ads().IsInitialized());
    EXPECT_FALSE(s.Ads().IsBannerShown());
    EXPECT_FALSE(s.Ads().IsInterstitialShowing());
    // With 5 s between attempts, 40 s leave room for at least five requests even though the SDK
    // never starts.
    EXPECT_GE(s.Ads().CallCount(AdCall::BannerLoad), 5) << "the banner keeps asking";
}

}  // namespace
