// Banner: the standard banner at the bottom of the screen. It loads as soon as it is made and
// tries again 5 seconds after every failed load, for as long as the game runs.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/sdk/AdMediation.h"

class Banner {
public:
    // Seconds between a failed load and the next try.
    static constexpr float kReloadDelay = 5.0f;

    // Subscribes to the SDK's banner callbacks, then loads a banner. Needs the SDK of the
    // current world; AdController::Init makes it.
    Banner();
    // Lets go of the SDK's callbacks.
    ~Banner();
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    // Asks the SDK for a banner of the standard size at the bottom of the screen.
    void LoadBanner();
    void ShowBanner();
    void HideBanner();

private:
    // Waits, then reloads the controller's banner; it runs on the AdController instance.
    static engine::Routine LoadBannerDelayedRoutine();

    void Agent_OnBannerLoaded();
    void Agent_OnBannerLoadFailed(const engine::sdk::AdError& error);
    void Agent_OnBannerClicked();
    void Agent_OnBannerScreenPresented();
    void Agent_OnBannerScreenDismissed();
    void Agent_OnBannerLeftApplication();

    // The SDK belongs to the world and outlives every scene object, so a unit may keep it.
    engine::sdk::AdMediation* agent_;
};
