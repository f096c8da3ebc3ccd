/*
 * Loads and shows full-screen ads with a minimum time between them. ShowInterstitial is the entry
 * point: it shows an ad when one is ready and the show time has passed, and otherwise requests a
 * load. The SDK answers through the subscribed handlers, and its report of a successful show both
 * requests the next ad and moves the show time on. The remaining handlers only log.
 */
#include "services/InterstitialVideo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::Debug;
using engine::sdk::AdError;

// The handlers are in place before the first load is requested, so even an immediate answer is
// received.
InterstitialVideo::InterstitialVideo() : agent_(&engine::sdk::AdMediation::Current()) {
    agent_->OnInterstitialReady.Add(this, &InterstitialVideo::Agent_OnInterstitialReady);
    agent_->OnInterstitialLoadFailed.Add(this, &InterstitialVideo::Agent_OnInterstitialLoadFailed);
    agent_->OnInterstitialShowSucceeded.Add(this, &InterstitialVideo::Agent_OnInterstitialShowSucceeded);
    agent_->OnInterstitialShowFailed.Add(this, &InterstitialVideo::Agent_OnInterstitialShowFailed);
    agent_->OnInterstitialClicked.Add(this, &InterstitialVideo::Agent_OnInterstitialClicked);
    agent_->OnInterstitialOpened.Add(this, &InterstitialVideo::Agent_OnInterstitialOpened);
    agent_->OnInterstitialClosed.Add(this, &InterstitialVideo::Agent_OnInterstitialClosed);
    LoadInterstitial();
}

InterstitialVideo::~InterstitialVideo() {
    // Has to match the constructor's subscriptions one for one, as each of them holds this
    // object's pointer.
    agent_->OnInterstitialReady.Remove(this, &InterstitialVideo::Agent_OnInterstitialReady);
    agent_->OnInterstitialLoadFailed.Remove(this, &InterstitialVideo::Agent_OnInterstitialLoadFailed);
    agent_->OnInterstitialShowSucceeded.Remove(this, &InterstitialVideo::Agent_OnInterstitialShowSucceeded);
    agent_->OnInterstitialShowFailed.Remove(this, &InterstitialVideo::Agent_OnInterstitialShowFailed);
    agent_->OnInterstitialClicked.Remove(this, &InterstitialVideo::Agent_OnInterstitialClicked);
    agent_->OnInterstitialOpened.Remove(this, &InterstitialVideo::Agent_OnInterstitialOpened);
    agent_->OnInterstitialClosed.Remove(this, &InterstitialVideo::Agent_OnInterstitialClosed);
}

void InterstitialVideo::LoadInterstitial() {
    Debug::Log("InterstitialVideo: load interstitial");
    agent_->LoadInterstitial();
}

bool InterstitialVideo::IsInterstitialReady() const {
    return agent_->IsInterstitialReady();
}

// Both conditions must hold. With the initial show time of 30, a ready ad is held back at 30.0 s
// and may show at 30.1 s.
bool InterstitialVideo::CanShowInterstitial() const {
    // Compared as the run time in float seconds, so a frame that lands on the show time
    // (up to float rounding) is not yet past it.
    return IsInterstitialReady() && static_cast<float>(engine::Time::Seconds()) > nextTimeToShowInterstitial;
}

// The show time is not touched here; it moves only once the SDK reports that the show succeeded.
void InterstitialVideo::ShowInterstitial() {
    if (CanShowInterstitial()) {
        Debug::Log("InterstitialVideo: show interstitial");
        agent_->ShowInterstitial();
    } else {
        Debug::Log("InterstitialVideo: no interstitial ready to show");
        LoadInterstitial();
    }
}

// Counts from the current run time, not from the previous show time: called at 42.5 s, it allows
// the next ad after 72.5 s.
void InterstitialVideo::SetNextInterstitialTime() {
    nextTimeToShowInterstitial = static_cast<float>(engine::Time::Seconds()) + interstitialDelay;
    Debug::Log("InterstitialVideo: next interstitial after " + std::to_string(nextTimeToShowInterstitial) +
               " s");
}

void InterstitialVideo::Agent_OnInterstitialReady() {
    Debug::Log("InterstitialVideo: ready");
}

// No retry is started here; the next ShowInterstitial call finds no ad ready and requests a load.
void InterstitialVideo::Agent_OnInterstitialLoadFailed(const AdError& error) {
    Debug::Log("InterstitialVideo: load failed, code " + std::to_string(error.code) + ": " +
               error.description);
}

// Requests a replacement as soon as the ad is up, which gives the load the whole spacing to
// finish.
void InterstitialVideo::Agent_OnInterstitialShowSucceeded() {
    Debug::Log("InterstitialVideo: show succeeded");
    LoadInterstitial();
    SetNextInterstitialTime();
}

// The show time stays as it was, so a failed show does not cost another 30 s wait.
void InterstitialVideo::Agent_OnInterstitialShowFailed(const AdError& error) {
    Debug::Log("InterstitialVideo: show failed, code " + std::to_string(error.code) + ": " +
               error.description);
}

void InterstitialVideo::Agent_OnInterstitialClicked() {
    Debug::Log("InterstitialVideo: clicked");
}

void InterstitialVideo::Agent_OnInterstitialOpened() {
    Debug::Log("InterstitialVideo: opened");
}

void InterstitialVideo::Agent_OnInterstitialClosed() {
    Debug::Log("InterstitialVideo: closed");
}
