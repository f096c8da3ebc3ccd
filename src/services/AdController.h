// AdController: the game's front end over the ad-mediation SDK, one per application (it
// survives scene loads). Once the game controller reports its start-up complete it starts the
// SDK and creates the three ad units: the banner at the bottom of the screen, the rewarded
// video and the interstitial, which is offered at every level start. It also tells the SDK
// when the application is paused or resumed.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

class Banner;
class GameC;
class InterstitialVideo;
class RewardedVideo;

class AdController : public engine::Behaviour {
public:
    AdController();
    // The controller owns its ad units, which cannot be shared with a copy.
    AdController(const AdController&) = delete;
    AdController& operator=(const AdController&) = delete;
    ~AdController() override;

    // The first AdController created.
    static AdController* Instance() { return instance_.Get(); }

    // Editor-set: the SDK application key of this build's platform. It comes with each
    // deployment (from its settings, never from the code) and is never written to the log.
    std::string androidAppKey;
    // Editor-set: the key for the other mobile platform; not used by this build.
    std::string iosAppKey;
    // The key Init passes to the SDK: a copy of androidAppKey.
    std::string appKey;

    // The ad units, made by Init (nullptr before); the controller owns them for the rest of
    // the run.
    ::Banner* Banner() const { return banner.get(); }
    ::RewardedVideo* RewardedVideo() const { return rewardedVideo.get(); }
    ::InterstitialVideo* InterstitialVideo() const { return interstitialVideo.get(); }

    // Subscribed to GameC::OnInitComplite: starts the SDK, then makes the banner, the rewarded
    // video and the interstitial, in that order.
    void Init();
    // Subscribed to GameC::OnLevelStart: offers an interstitial (the level is not used).
    void OnLevelStart(int level);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void DestroyUnits();

    static inline engine::SingletonSlot<AdController> instance_;
    std::unique_ptr<::Banner> banner;
    std::unique_ptr<::RewardedVideo> rewardedVideo;
    std::unique_ptr<::InterstitialVideo> interstitialVideo;
    // The game controller this one subscribed to, so it can unsubscribe.
    engine::Ref<GameC> game_;
};
