// RewardedVideo: a video the player may watch for a reward. A request names what to do on the
// reward and on a failure; each of the two runs at most once per request, and a new request
// replaces both. No part of the game asks for one yet.
#pragma once

#include <functional>

#include "engine/sdk/AdMediation.h"

class RewardedVideo {
public:
    // What the current request does on the reward and on a failure; empty when done or unset.
    std::function<void()> rewardSuccessfulHandler;
    std::function<void()> rewardFailedHandler;

    // Subscribes to the SDK's rewarded-video callbacks. Needs the SDK of the current world;
    // AdController::Init makes it.
    RewardedVideo();
    // Lets go of the SDK's callbacks.
    ~RewardedVideo();
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    // Shows a rewarded video if the SDK has one; if not, `failedHandler` runs at once.
    // Either handler may be empty.
    void ShowRewardVideo(std::function<void()> rewardHandler, std::function<void()> failedHandler);

private:
    // Runs `handler` if set and clears it first, so a handler may make a new request.
    static void RunOnce(std::function<void()>& handler);

    void Agent_OnRewardedVideoOpened();
    void Agent_OnRewardedVideoClosed();
    void Agent_OnRewardedVideoStarted();
    void Agent_OnRewardedVideoEnded();
    void Agent_OnRewardedVideoAvailabilityChanged(bool available);
    void Agent_OnRewardedVideoRewarded(const engine::sdk::AdPlacement& placement);
    void Agent_OnRewardedVideoShowFailed(const engine::sdk::AdError& error);
    void Agent_OnRewardedVideoClicked(const engine::sdk::AdPlacement& placement);

    // The SDK belongs to the world and outlives every scene object, so a unit may keep it.
    engine::sdk::AdMediation* agent_;
};
