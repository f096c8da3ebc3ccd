/*
 * Requests the bottom banner from the ad SDK and asks again after a failed load. Construction
 * subscribes the handlers and makes the first request. A failure arrives in
 * Agent_OnBannerLoadFailed, which starts a delayed routine on the ad controller; that routine
 * calls LoadBanner again, so another failure starts the next wait. The other callbacks only write
 * to the log.
 */
#include "services/Banner.h"

#include <string>

#include "engine/core/Log.h"
#include "services/AdController.h"

using engine::Debug;
using engine::sdk::AdError;

Banner::Banner() : agent_(&engine::sdk::AdMediation::Current()) {
    // Subscribed before LoadBanner, so a result reported during the request itself still finds its
    // handler.
    agent_->OnBannerLoaded.Add(this, &Banner::Agent_OnBannerLoaded);
    agent_->OnBannerLoadFailed.Add(this, &Banner::Agent_OnBannerLoadFailed);
    agent_->OnBannerClicked.Add(this, &Banner::Agent_OnBannerClicked);
    agent_->OnBannerScreenPresented.Add(this, &Banner::Agent_OnBannerScreenPresented);
    agent_->OnBannerScreenDismissed.Add(this, &Banner::Agent_OnBannerScreenDismissed);
    agent_->OnBannerLeftApplication.Add(this, &Banner::Agent_OnBannerLeftApplication);
    LoadBanner();
}

Banner::~Banner() {
    // Mirrors the constructor's list: a handler added there and not removed here would leave the
    // SDK calling into a destroyed object.
    agent_->OnBannerLoaded.Remove(this, &Banner::Agent_OnBannerLoaded);
    agent_->OnBannerLoadFailed.Remove(this, &Banner::Agent_OnBannerLoadFailed);
    agent_->OnBannerClicked.Remove(this, &Banner::Agent_OnBannerClicked);
    agent_->OnBannerScreenPresented.Remove(this, &Banner::Agent_OnBannerScreenPresented);
    agent_->OnBannerScreenDismissed.Remove(this, &Banner::Agent_OnBannerScreenDismissed);
    agent_->OnBannerLeftApplication.Remove(this, &Banner::Agent_OnBannerLeftApplication);
}

void Banner::LoadBanner() {
    Debug::Log("Banner: load banner");
    agent_->LoadBanner(engine::sdk::AdSize::Banner, engine::sdk::AdPosition::Bottom);
}

void Banner::ShowBanner() {
    Debug::Log("Banner: display banner");
    agent_->DisplayBanner();
}

void Banner::HideBanner() {
    Debug::Log("Banner: hide banner");
    agent_->HideBanner();
}

// Static, so the waiting routine holds no pointer to the unit whose load failed; that unit may be
// gone when the wait ends.
engine::Routine Banner::LoadBannerDelayedRoutine() {
    co_await engine::WaitForSeconds{kReloadDelay};
    // The controller may have made new units meanwhile: reload the banner it has now.
    AdController* controller = AdController::Instance();
    if (controller && controller->Banner()) controller->Banner()->LoadBanner();
}

void Banner::Agent_OnBannerLoaded() {
    Debug::Log("Banner: loaded");
}

void Banner::Agent_OnBannerLoadFailed(const AdError& error) {
    Debug::Log("Banner: load failed, code " + std::to_string(error.code) + ": " + error.description);
    // Banner is a plain class and cannot run a coroutine itself, so the controller runs it.
    if (AdController* controller = AdController::Instance()) {
        controller->StartCoroutine(LoadBannerDelayedRoutine());
    } else {
        Debug::LogWarning("Banner: no ad controller to retry the load on");
    }
}

void Banner::Agent_OnBannerClicked() {
    Debug::Log("Banner: clicked");
}

void Banner::Agent_OnBannerScreenPresented() {
    Debug::Log("Banner: screen presented");
}

void Banner::Agent_OnBannerScreenDismissed() {
    Debug::Log("Banner: screen dismissed");
}

void Banner::Agent_OnBannerLeftApplication() {
    Debug::Log("Banner: left the application");
}
