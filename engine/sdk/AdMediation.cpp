/*
 * Simulates an ad network with flags for what is loaded or showing and callbacks posted to the
 * host for the answers. A load is drawn against its fill rate when its answer is due; a show uses
 * up the ready ad and takes the full-screen slot that interstitials and rewarded videos share.
 * Banners and interstitials load on request, while the rewarded video reloads itself after a
 * failed fill, a failed show or a close. The posted callbacks capture this object, so it must
 * outlive them.
 */
#include "engine/sdk/AdMediation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

AdMediation::AdMediation(SdkHost& host) : host_(host) {}

AdMediation& AdMediation::Current() {
    return SdkHost::Current().Ads();
}

// Callers record before their checks, so refused calls count too. After 1001 calls the deque holds
// the last 1000, while the counts still include the first. The count array is sized by
// RewardedShow, which must stay the last AdCall.
void AdMediation::Record(AdCall call) {
    const TimeState& t = host_.GetWorld().GetTime();
    calls_.push_back({call, t.time, t.frameCount});
    if (calls_.size() > kKeepCalls) calls_.pop_front();
    ++callCounts_[static_cast<int>(call)];
}

// Only rates strictly between 0 and 1 take a draw, so units that always or never fill leave the
// random sequence untouched. At rate 0.25 a draw of 0.2 fills and one of 0.25 does not.
bool AdMediation::Fills(const AdUnitSimulation& unit) {
    if (unit.fillRate >= 1.0f) return true;
    if (!(unit.fillRate > 0.0f)) return false;  // 0, negative or not a number: never
    // Seeding waits for the first draw, so a seed set through Simulation() before then counts; a
    // later change has no effect.
    if (!rngSeeded_) {
        rng_.seed(simulation_.seed);
        rngSeeded_ = true;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < unit.fillRate;
}

void AdMediation::ValidateIntegration() const {
    Debug::Log(std::string("ad mediation: integration check: banner, interstitial and rewarded video ready; "
                           "client-side callbacks ") +
               (clientSideCallbacks_ ? "on" : "off"));
}

void AdMediation::Init(std::string_view appKey) {
    // The key itself is a deployment secret: it is never logged or kept.
    if (initialized_) {
        Debug::LogWarning("ad mediation: init was called again; the SDK is running already");
        return;
    }
    if (appKey.empty()) {
        Debug::LogWarning(
            "ad mediation: init without an application key, so no ads will load "
            "(the key is a deployment setting)");
        return;
    }
    initialized_ = true;
    Debug::Log("ad mediation: initialised");
    LoadRewarded(simulation_.rewarded.latency);
}

// --- Banner -------------------------------------------------------------------------------

void AdMediation::LoadBanner(AdSize size, AdPosition position) {
    Record(AdCall::BannerLoad);
    // Size and position change at once, before the answer and even if the load fails.
    bannerSize_ = size;
    bannerPosition_ = position;
    if (!initialized_) {
        host_.Post(0, [this] {
            OnBannerLoadFailed.Raise({kErrorNotInitialised, "the SDK is not initialised"});
        });
        return;
    }
    host_.Post(simulation_.banner.latency, [this] {
        if (Fills(simulation_.banner)) {
            bannerLoaded_ = true;
            OnBannerLoaded.Raise();
        } else {
            // bannerLoaded_ is left as it was, so a banner loaded earlier stays up.
            OnBannerLoadFailed.Raise({kErrorNoFill, "no banner to fill the request"});
        }
    });
}

void AdMediation::DisplayBanner() {
    Record(AdCall::BannerDisplay);
    bannerHidden_ = false;
}

void AdMediation::HideBanner() {
    Record(AdCall::BannerHide);
    bannerHidden_ = true;
}

// --- Interstitial -------------------------------------------------------------------------

void AdMediation::LoadInterstitial() {
    Record(AdCall::InterstitialLoad);
    if (!initialized_) {
        host_.Post(0, [this] {
            OnInterstitialLoadFailed.Raise({kErrorNotInitialised, "the SDK is not initialised"});
        });
        return;
    }
    // A request dropped here gets no event of its own.
    if (interstitialReady_ || interstitialLoading_) return;
    interstitialLoading_ = true;
    host_.Post(simulation_.interstitial.latency, [this] {
        interstitialLoading_ = false;
        if (Fills(simulation_.interstitial)) {
            interstitialReady_ = true;
            OnInterstitialReady.Raise();
        } else {
            OnInterstitialLoadFailed.Raise({kErrorNoFill, "no interstitial to fill the request"});
        }
    });
}

void AdMediation::ShowInterstitial() {
    Record(AdCall::InterstitialShow);
    // The description is captured as a bare pointer and read later, so pass only string literals.
    auto fail = [this](int code, const char* description) {
        host_.Post(0, [this, code, description] { OnInterstitialShowFailed.Raise({code, description}); });
    };
    if (!initialized_) return fail(kErrorNotInitialised, "the SDK is not initialised");
    if (FullScreenShowing()) return fail(kErrorAlreadyShowing, "another ad is showing");
    if (!interstitialReady_) return fail(kErrorNothingToShow, "no interstitial is ready");
    interstitialReady_ = false;  // a show uses the ad up, whether it works or not
    if (simulation_.interstitial.showFails)
        return fail(kErrorShowFailed, "the interstitial could not be shown");
    interstitialShowing_ = true;
    // The serial ties the timer to this show. If show 1 is closed by hand and show 2 opens before
    // the timer of show 1 fires, that timer holds 1, finds 2 and leaves the new ad open.
    const uint64_t show = ++showSerial_;
    host_.Post(0, [this] {
        OnInterstitialOpened.Raise();
        OnInterstitialShowSucceeded.Raise();
    });
    if (simulation_.fullScreenAutoClose > 0) {
        host_.Post(simulation_.fullScreenAutoClose, [this, show] {
            if (interstitialShowing_ && showSerial_ == show) CloseInterstitial();
        });
    }
}

void AdMediation::CloseInterstitial() {
    // The slot is free at once, so another ad may be shown before the closed event is raised.
    interstitialShowing_ = false;
    host_.Post(0, [this] { OnInterstitialClosed.Raise(); });
}

// --- Rewarded video -----------------------------------------------------------------------

void AdMediation::LoadRewarded(float delay) {
    // Keeps at most one load pending, and none while a video is ready, so callers need not check
    // first.
    if (rewardedLoading_ || rewardedAvailable_) return;
    rewardedLoading_ = true;
    host_.Post(delay, [this] {
        // Must be cleared before the retry below, which would otherwise return at the guard above
        // and end the chain of retries.
        rewardedLoading_ = false;
        if (!Fills(simulation_.rewarded)) {
            // A failed fill raises no event. Tries repeat until one fills: with rate 0 and the
            // default delay, one about every 10 seconds.
            LoadRewarded(simulation_.rewardedRetryDelay);
            return;
        }
        rewardedAvailable_ = true;
        OnRewardedVideoAvailabilityChanged.Raise(true);
    });
}

void AdMediation::ShowRewardedVideo(std::string_view placementName) {
    Record(AdCall::RewardedShow);
    auto fail = [this](int code, const char* description) {
        host_.Post(0, [this, code, description] { OnRewardedVideoShowFailed.Raise({code, description}); });
    };
    if (!initialized_) return fail(kErrorNotInitialised, "the SDK is not initialised");
    if (FullScreenShowing()) return fail(kErrorAlreadyShowing, "another ad is showing");
    if (!rewardedAvailable_) return fail(kErrorNothingToShow, "no rewarded video is available");
    // Cleared before any reload, since LoadRewarded does nothing while a video is available.
    rewardedAvailable_ = false;
    host_.Post(0, [this] { OnRewardedVideoAvailabilityChanged.Raise(false); });
    if (simulation_.rewarded.showFails) {
        fail(kErrorShowFailed, "the rewarded video could not be shown");
        LoadRewarded(simulation_.rewarded.latency);
        return;
    }
    rewardedShowing_ = true;
    rewardedEnded_ = false;
    // The reward is the same for each placement; only the name comes from the caller.
    rewardedPlacement_ = {std::string(placementName), "Reward", 1};
    // A video of 15 seconds shown at unscaled time 40 ends at 55, so at 52
    // RewardedVideoSecondsLeft() gives 3. A negative length counts as 0.
    rewardedEndsAt_ =
        host_.GetWorld().GetTime().unscaledTime + std::max(simulation_.rewardedVideoLength, 0.0f);
    const uint64_t show = ++showSerial_;
    host_.Post(0, [this] {
        OnRewardedVideoOpened.Raise();
        OnRewardedVideoStarted.Raise();
    });
    host_.Post(simulation_.rewardedVideoLength, [this, show] {
        if (!rewardedShowing_ || showSerial_ != show) return;  // closed before the end: no reward
        rewardedEnded_ = true;
        OnRewardedVideoEnded.Raise();
        // The setting is read when the video ends, so a change made during playback still counts.
        if (clientSideCallbacks_) OnRewardedVideoRewarded.Raise(rewardedPlacement_);
        // The auto close is timed from the end of the video, not from its opening, and checks the
        // serial again because the player may close it meanwhile.
        if (simulation_.fullScreenAutoClose > 0) {
            host_.Post(simulation_.fullScreenAutoClose, [this, show] {
                if (rewardedShowing_ && showSerial_ == show) CloseRewarded();
            });
        }
    });
}

double AdMediation::RewardedVideoSecondsLeft() const {
    if (!IsRewardedVideoPlaying()) return 0;
    // The clamp covers the time between the planned end and the callback that sets rewardedEnded_.
    return std::max(rewardedEndsAt_ - host_.GetWorld().GetTime().unscaledTime, 0.0);
}

void AdMediation::CloseRewarded() {
    rewardedShowing_ = false;
    host_.Post(0, [this] { OnRewardedVideoClosed.Raise(); });
    // The next video starts loading only now, so none becomes available while one is showing.
    LoadRewarded(simulation_.rewarded.latency);
}

// --- The overlay's buttons ----------------------------------------------------------------

void AdMediation::Close() {
    // At most one of the two flags is set, because both show calls refuse while
    // FullScreenShowing() is true.
    if (interstitialShowing_) {
        CloseInterstitial();
    } else if (rewardedShowing_) {
        CloseRewarded();
    }
}

void AdMediation::ClickBanner() {
    if (!IsBannerShown()) return;
    // The banner opens its page outside the game and the player comes back.
    host_.Post(0, [this] {
        // One callback raises all four, so listeners get the whole visit in this order within one
        // frame.
        OnBannerClicked.Raise();
        OnBannerScreenPresented.Raise();
        OnBannerLeftApplication.Raise();
        OnBannerScreenDismissed.Raise();
    });
}

void AdMediation::ClickFullScreenAd() {
    if (interstitialShowing_) {
        host_.Post(0, [this] { OnInterstitialClicked.Raise(); });
    } else if (rewardedShowing_) {
        // The placement is copied now, so the event names the video that was tapped even if
        // another show replaces rewardedPlacement_ first.
        host_.Post(0, [this, placement = rewardedPlacement_] { OnRewardedVideoClicked.Raise(placement); });
    }
}

}  // namespace engine::sdk
