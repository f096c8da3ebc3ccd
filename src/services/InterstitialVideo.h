// InterstitialVideo: the full-screen ad between levels. It is offered at every level start but
// shows only when the SDK has one ready and the run time (game seconds since launch) is past
// nextTimeToShowInterstitial: 30 s after launch at first, then 30 s after each show.
#pragma once

#include "engine/sdk/AdMediation.h"

class InterstitialVideo {
public:
    // Seconds between two interstitials.
    static constexpr float interstitialDelay = 30.0f;
    // Run time in seconds up to which no interstitial shows; moves on with each show.
    float nextTimeToShowInterstitial = 30.0f;

    // Subscribes to the SDK's interstitial callbacks, then asks for a first one. Needs the SDK
    // of the current world; AdController::Init makes it.
    InterstitialVideo();
    // Lets go of the SDK's callbacks.
    ~InterstitialVideo();
    InterstitialVideo(const InterstitialVideo&) = delete;
    InterstitialVideo& operator=(const InterstitialVideo&) = delete;

    void LoadInterstitial();
    bool IsInterstitialReady() const;
    // Shows one if it can; otherwise asks for another load (also when one is ready but the
    // spacing has not passed).
    void ShowInterstitial();

private:
    bool CanShowInterstitial() const;
    void SetNextInterstitialTime();

    void Agent_OnInterstitialReady();
    void Agent_OnInterstitialLoadFailed(const engine::sdk::AdError& error);
    void Agent_OnInterstitialShowSucceeded();
    void Agent_OnInterstitialShowFailed(const engine::sdk::AdError& error);
    void Agent_OnInterstitialClicked();
    void Agent_OnInterstitialOpened();
    void Agent_OnInterstitialClosed();

    // The SDK belongs to the world and outlives every scene object, so a unit may keep it.
    engine::sdk::AdMediation* agent_;
};
