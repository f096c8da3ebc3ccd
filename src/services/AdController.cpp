/*
 * Connects the game controller's events to the ad SDK. Start subscribes, Init starts the SDK and
 * builds the units once start-up is complete, and a level start then offers an interstitial. Until
 * Init has run the unit pointers are null, and without a game controller at Start nothing is
 * subscribed.
 */
#include "services/AdController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/EngineInfo.h"
#include "game/GameC.h"
#include "services/Banner.h"
#include "services/InterstitialVideo.h"
#include "services/RewardedVideo.h"

using engine::Debug;
using engine::sdk::AdMediation;

AdController::AdController() = default;

// Defined here, where the unit types are complete: the header only forward-declares them, and
// unique_ptr needs the full type to delete.
AdController::~AdController() {
    DestroyUnits();
}

void AdController::Awake() {
    if (instance_.Claim(this)) engine::DontDestroyOnLoad(GetGameObject());
}

void AdController::Start() {
    GameC* game = GameC::Instance();
    if (!game) {
        Debug::LogWarning("AdController: there is no game controller to start with; ads stay off", this);
        return;
    }
    // Remembered so that OnDestroy unsubscribes from this same object, whatever Instance() returns
    // by then.
    game_ = game;
    game->OnInitComplite.Add(this, &AdController::Init);
    game->OnLevelStart.Add(this, &AdController::OnLevelStart);
}

void AdController::OnDestroy() {
    if (GameC* game = game_.Get()) {
        game->OnInitComplite.Remove(this, &AdController::Init);
        game->OnLevelStart.Remove(this, &AdController::OnLevelStart);
    }
    DestroyUnits();
}

void AdController::DestroyUnits() {
    // Resetting an empty pointer does nothing, so Init, OnDestroy and the destructor can each call
    // this.
    banner.reset();
    rewardedVideo.reset();
    interstitialVideo.reset();
}

void AdController::Init() {
    AdMediation& agent = AdMediation::Current();
    agent.SetClientSideCallbacks(true);
    Debug::Log("AdController: client-side callbacks enabled");
    agent.ValidateIntegration();
    Debug::Log("AdController: engine version " + std::string(engine::sdk::kEngineVersion));
    Debug::Log("AdController: initialising the ad SDK");
    appKey = androidAppKey;
    agent.Init(appKey);
    // A second Init replaces the units; the old ones let go of the SDK first.
    DestroyUnits();
    banner = std::make_unique<::Banner>();
    rewardedVideo = std::make_unique<::RewardedVideo>();
    interstitialVideo = std::make_unique<::InterstitialVideo>();
}

void AdController::OnLevelStart(int /*level*/) {
    // The unit is still null if a level starts before Init has run.
    if (interstitialVideo) interstitialVideo->ShowInterstitial();
}

void AdController::OnApplicationPause(bool paused) {
    Debug::Log(std::string("AdController: application paused: ") + (paused ? "true" : "false"));
    AdMediation::Current().OnApplicationPause(paused);
}
