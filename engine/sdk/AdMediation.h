// AdMediation: the stand-in for the ad-mediation SDK. It holds one banner slot, one
// interstitial and one rewarded video, filled by a simulated ad network whose fill rate,
// latency and failures can be set (AdNetworkSimulation). Every answer is an event raised on
// a later frame, on the main thread (see SdkHost); nothing is raised inside the call that
// asked for it. Its delays run on unscaled time, so they go on while the game is paused.
//
// What a screen needs to draw the ads is public: IsBannerShown() (a strip at the bottom or
// top), IsInterstitialShowing() / IsRewardedVideoShowing() (a full-screen overlay), and the
// overlay's buttons are Close() and the Click...() calls.
//
// The application key given to Init is never kept or written anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine::sdk {

class SdkHost;

// What an ad failure reports: a code (see AdMediation::kError...) and a description.
struct AdError {
    int code = 0;
    std::string description;
};

// A rewarded-video placement and the reward it grants.
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// Banner sizes: Banner is the standard 320 x 50 strip.
enum class AdSize { Banner, Large, Rectangle };
enum class AdPosition { Top, Bottom };

// How the simulated network answers one kind of ad.
struct AdUnitSimulation {
    float fillRate = 1.0f;   // chance (0..1) that a load is filled (drawn when it is answered)
    float latency = 0.5f;    // seconds (unscaled) from a request to its answer (at least the next frame)
    bool showFails = false;  // a show reports a failure instead of showing
};

struct AdNetworkSimulation {
    AdUnitSimulation banner;
    AdUnitSimulation interstitial;
    AdUnitSimulation rewarded;
    // A full-screen ad closes itself this many seconds (unscaled) after it opened (a rewarded video:
    // after it ended); 0: it stays until Close() (the player's close button).
    float fullScreenAutoClose = 0;
    // Length of a rewarded video in seconds (unscaled); the reward comes when it ends.
    float rewardedVideoLength = 15;
    // After a rewarded fill failed, the next try comes this many seconds (unscaled) later.
    float rewardedRetryDelay = 10;
    // Seed of the fill draws (fill rates between 0 and 1).
    uint32_t seed = 1;
};

// The SDK calls, in the order they were made (for tests and the run report).
enum class AdCall { BannerLoad, BannerDisplay, BannerHide, InterstitialLoad, InterstitialShow, RewardedShow };
struct AdCallRecord {
    AdCall call;
    double time = 0;  // game seconds
    int frame = -1;
};

class AdMediation {
public:
    static constexpr int kErrorNotInitialised = 501;
    static constexpr int kErrorNoFill = 509;
    static constexpr int kErrorShowFailed = 520;
    static constexpr int kErrorNothingToShow = 521;
    static constexpr int kErrorAlreadyShowing = 522;

    explicit AdMediation(SdkHost& host);
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // The SDK of the current world (made on first use).
    static AdMediation& Current();

    // --- Configuration and start-up ----------------------------------------------------
    // With client-side callbacks on, the rewarded event reaches the game; off (the default),
    // rewards would go to a server only.
    void SetClientSideCallbacks(bool enabled) { clientSideCallbacks_ = enabled; }
    bool ClientSideCallbacks() const { return clientSideCallbacks_; }
    // Writes the integration check (which ad kinds are wired) to the debug log.
    void ValidateIntegration() const;
    // Starts the SDK with the deployment's application key; with an empty key (or a second
    // time) nothing starts and a warning says so. The rewarded video starts loading at once.
    void Init(std::string_view appKey);
    bool IsInitialized() const { return initialized_; }
    // The application went to the background (true) or came back (false).
    void OnApplicationPause(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }

    // --- Banner -------------------------------------------------------------------------
    // Loads a banner; a loaded banner shows at once unless HideBanner was called.
    void LoadBanner(AdSize size, AdPosition position);
    void DisplayBanner();
    void HideBanner();
    bool IsBannerLoaded() const { return bannerLoaded_; }
    bool IsBannerShown() const { return bannerLoaded_ && !bannerHidden_; }
    AdSize BannerSize() const { return bannerSize_; }
    AdPosition BannerPosition() const { return bannerPosition_; }

    // --- Interstitial -------------------------------------------------------------------
    // Asks for an interstitial; while one is ready or on its way, the request changes nothing.
    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady_; }
    void ShowInterstitial();
    bool IsInterstitialShowing() const { return interstitialShowing_; }

    // --- Rewarded video -----------------------------------------------------------------
    // The SDK keeps a rewarded video loaded by itself once it is initialised.
    bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
    void ShowRewardedVideo(std::string_view placementName = "DefaultRewardedVideo");
    bool IsRewardedVideoShowing() const { return rewardedShowing_; }
    // The video is still running (the reward has not come yet).
    bool IsRewardedVideoPlaying() const { return rewardedShowing_ && !rewardedEnded_; }
    // Seconds (unscaled) until the playing video ends and grants its reward; 0 when none plays.
    double RewardedVideoSecondsLeft() const;

    // --- The overlay's buttons ----------------------------------------------------------
    // The close button of the full-screen ad that is showing (nothing if none is). Closing a
    // rewarded video before it ended grants no reward.
    void Close();
    // The player taps the banner (if shown) or the full-screen ad (if one is showing).
    void ClickBanner();
    void ClickFullScreenAd();

    // --- Test and deployment knobs ------------------------------------------------------
    AdNetworkSimulation& Simulation() { return simulation_; }
    const AdNetworkSimulation& Simulation() const { return simulation_; }
    // The most recent calls, oldest first (at most kKeepCalls), and how many of a kind were
    // made in all.
    const std::deque<AdCallRecord>& Calls() const { return calls_; }
    int CallCount(AdCall call) const { return callCounts_[static_cast<int>(call)]; }
    static constexpr size_t kKeepCalls = 1000;

    // --- Callbacks (raised on a later frame, in the input phase) ------------------------
    Event<> OnBannerLoaded;
    Event<const AdError&> OnBannerLoadFailed;
    Event<> OnBannerClicked;
    Event<> OnBannerScreenPresented;
    Event<> OnBannerScreenDismissed;
    Event<> OnBannerLeftApplication;

    Event<> OnInterstitialReady;
    Event<const AdError&> OnInterstitialLoadFailed;
    Event<> OnInterstitialShowSucceeded;
    Event<const AdError&> OnInterstitialShowFailed;
    Event<> OnInterstitialClicked;
    Event<> OnInterstitialOpened;
    Event<> OnInterstitialClosed;

    Event<> OnRewardedVideoOpened;
    Event<> OnRewardedVideoClosed;
    Event<> OnRewardedVideoStarted;
    Event<> OnRewardedVideoEnded;
    Event<bool> OnRewardedVideoAvailabilityChanged;
    Event<const AdPlacement&> OnRewardedVideoRewarded;
    Event<const AdError&> OnRewardedVideoShowFailed;
    Event<const AdPlacement&> OnRewardedVideoClicked;

private:
    void Record(AdCall call);
    bool Fills(const AdUnitSimulation& unit);
    void LoadRewarded(float delay);
    void CloseInterstitial();
    void CloseRewarded();
    bool FullScreenShowing() const { return interstitialShowing_ || rewardedShowing_; }

    SdkHost& host_;
    AdNetworkSimulation simulation_;
    std::mt19937 rng_;
    bool rngSeeded_ = false;
    std::deque<AdCallRecord> calls_;
    int callCounts_[static_cast<int>(AdCall::RewardedShow) + 1] = {};
    bool clientSideCallbacks_ = false;
    bool initialized_ = false;
    bool paused_ = false;

    bool bannerLoaded_ = false;
    bool bannerHidden_ = false;
    AdSize bannerSize_ = AdSize::Banner;
    AdPosition bannerPosition_ = AdPosition::Bottom;

    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    bool interstitialShowing_ = false;

    bool rewardedLoading_ = false;
    bool rewardedAvailable_ = false;
    bool rewardedShowing_ = false;
    bool rewardedEnded_ = false;
    double rewardedEndsAt_ = 0;  // unscaled seconds
    AdPlacement rewardedPlacement_;

    // Names each full-screen show, so a late answer about an earlier one (an auto close, the
    // end of a video that was closed already) changes nothing.
    uint64_t showSerial_ = 0;
};

}  // namespace engine::sdk
