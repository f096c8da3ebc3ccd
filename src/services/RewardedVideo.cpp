/*
 * Shows a rewarded video on request and passes its outcome to the caller's handlers.
 * ShowRewardVideo stores both handlers, then either starts the video or reports failure straight
 * away. After a start, the SDK's rewarded and show-failed callbacks decide which handler runs, and
 * both go through RunOnce, which empties the slot. The other callbacks only log.
 */
#include "services/RewardedVideo.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

using engine::Debug;
using engine::sdk::AdError;
using engine::sdk::AdPlacement;

// Only subscribes: no video is requested here, and availability is asked of the SDK when a request
// comes in.
RewardedVideo::RewardedVideo() : agent_(&engine::sdk::AdMediation::Current()) {
    agent_->OnRewardedVideoOpened.Add(this, &RewardedVideo::Agent_OnRewardedVideoOpened);
    agent_->OnRewardedVideoClosed.Add(this, &RewardedVideo::Agent_OnRewardedVideoClosed);
    agent_->OnRewardedVideoStarted.Add(this, &RewardedVideo::Agent_OnRewardedVideoStarted);
    agent_->OnRewardedVideoEnded.Add(this, &RewardedVideo::Agent_OnRewardedVideoEnded);
    agent_->OnRewardedVideoAvailabilityChanged.Add(this,
                                                   &RewardedVideo::Agent_OnRewardedVideoAvailabilityChanged);
    agent_->OnRewardedVideoRewarded.Add(this, &RewardedVideo::Agent_OnRewardedVideoRewarded);
    agent_->OnRewardedVideoShowFailed.Add(this, &RewardedVideo::Agent_OnRewardedVideoShowFailed);
    agent_->OnRewardedVideoClicked.Add(this, &RewardedVideo::Agent_OnRewardedVideoClicked);
}

RewardedVideo::~RewardedVideo() {
    // Needs one Remove for each Add in the constructor, or the SDK would keep calling a destroyed
    // object.
    agent_->OnRewardedVideoOpened.Remove(this, &RewardedVideo::Agent_OnRewardedVideoOpened);
    agent_->OnRewardedVideoClosed.Remove(this, &RewardedVideo::Agent_OnRewardedVideoClosed);
    agent_->OnRewardedVideoStarted.Remove(this, &RewardedVideo::Agent_OnRewardedVideoStarted);
    agent_->OnRewardedVideoEnded.Remove(this, &RewardedVideo::Agent_OnRewardedVideoEnded);
    agent_->OnRewardedVideoAvailabilityChanged.Remove(
        this, &RewardedVideo::Agent_OnRewardedVideoAvailabilityChanged);
    agent_->OnRewardedVideoRewarded.Remove(this, &RewardedVideo::Agent_OnRewardedVideoRewarded);
    agent_->OnRewardedVideoShowFailed.Remove(this, &RewardedVideo::Agent_OnRewardedVideoShowFailed);
    agent_->OnRewardedVideoClicked.Remove(this, &RewardedVideo::Agent_OnRewardedVideoClicked);
}

// The callable is moved into a local before it runs. A handler that calls ShowRewardVideo assigns
// to the same member, which would otherwise replace the function while it is executing. A repeated
// report finds the slot empty and does nothing.
void RewardedVideo::RunOnce(std::function<void()>& handler) {
    std::function<void()> run = std::exchange(handler, nullptr);
    if (run) run();
}

void RewardedVideo::ShowRewardVideo(std::function<void()> rewardHandler,
                                    std::function<void()> failedHandler) {
    Debug::Log("RewardedVideo: show rewarded video requested");
    // Stored before the SDK is called, so a callback raised during ShowRewardedVideo already finds
    // this request's handlers. Those of an earlier request that have not run are dropped.
    rewardSuccessfulHandler = std::move(rewardHandler);
    rewardFailedHandler = std::move(failedHandler);
    if (agent_->IsRewardedVideoAvailable()) {
        agent_->ShowRewardedVideo();
        return;
    }
    // Runs before ShowRewardVideo returns, so the caller must be ready for its failure handler
    // during the call itself.
    RunOnce(rewardFailedHandler);
    Debug::Log("RewardedVideo: no rewarded video available");
}

void RewardedVideo::Agent_OnRewardedVideoOpened() {
    Debug::Log("RewardedVideo: opened");
}

// Closing settles nothing by itself: neither handler runs from here.
void RewardedVideo::Agent_OnRewardedVideoClosed() {
    Debug::Log("RewardedVideo: closed");
}

void RewardedVideo::Agent_OnRewardedVideoStarted() {
    Debug::Log("RewardedVideo: started");
}

void RewardedVideo::Agent_OnRewardedVideoEnded() {
    Debug::Log("RewardedVideo: ended");
}

void RewardedVideo::Agent_OnRewardedVideoAvailabilityChanged(bool available) {
    Debug::Log(std::string("RewardedVideo: availability changed: ") + (available ? "true" : "false"));
}

// The reward hangs on this report, not on the video's end. The placement is only logged; the
// handler takes no arguments, so the caller has to bind what it grants.
void RewardedVideo::Agent_OnRewardedVideoRewarded(const AdPlacement& placement) {
    Debug::Log("RewardedVideo: rewarded (" + placement.rewardName + ")");
    RunOnce(rewardSuccessfulHandler);
}

// Ends in the same handler as the branch without a video, so callers have a single failure path,
// whether it comes at once or later.
void RewardedVideo::Agent_OnRewardedVideoShowFailed(const AdError& error) {
    Debug::Log("RewardedVideo: show failed, code " + std::to_string(error.code) + ": " + error.description);
    RunOnce(rewardFailedHandler);
}

void RewardedVideo::Agent_OnRewardedVideoClicked(const AdPlacement& placement) {
    Debug::Log("RewardedVideo: clicked (" + placement.rewardName + ")");
}
