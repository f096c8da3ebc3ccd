// SdkHost: where one world keeps its SDK stand-ins (ads, analytics, social, the log window and
// the deployment settings) and the queue that hands their answers to the game. Real SDKs
// answer from their own threads and pass the answer to the main thread; here every answer is
// queued and delivered in the input phase (phase 2) of a later frame, never inside the call
// that asked for it. The host keeps its clock on unscaled time: a real SDK runs on while the
// game is paused under its full-screen ad, so latencies, video lengths and auto-closes do too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/DeploymentSettings.h"
#include "engine/sdk/LogWindow.h"
#include "engine/sdk/Social.h"

namespace engine::sdk {

class SdkHost final : public FrameSystem {
public:
    static constexpr SystemRank kRank = SystemRank::Sdk;
    explicit SdkHost(World& world);
    ~SdkHost() override;
    SdkHost(const SdkHost&) = delete;
    SdkHost& operator=(const SdkHost&) = delete;

    // The host of `world`, made on first use and owned by the world.
    static SdkHost& Of(World& world);
    // The host of World::Current().
    static SdkHost& Current();

    // Queues `callback` for the first later frame whose unscaled time is at least
    // `delaySeconds` after now (a delay of 0 means the next frame). Callbacks due in one frame run in the
    // order of their due times, and those due together in the order they were posted.
    void Post(float delaySeconds, std::function<void()> callback);
    // Answers still waiting for their frame.
    size_t PendingCallbacks() const { return pending_.size(); }

    // Phase 2: delivers the answers that are due.
    void Input() override;

    AdMediation& Ads() { return ads_; }
    Analytics& AnalyticsSdk() { return analytics_; }
    Social& SocialSdk() { return social_; }
    LogWindow& Log() { return logWindow_; }
    DeploymentSettings& Settings() { return settings_; }
    World& GetWorld() { return world_; }

private:
    struct Pending {
        double due = 0;
        int postedFrame = 0;
        uint64_t order = 0;
        std::function<void()> callback;
    };

    World& world_;
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
    DeploymentSettings settings_;
    LogWindow logWindow_;
    Analytics analytics_;
    Social social_;
    AdMediation ads_;
};

}  // namespace engine::sdk
