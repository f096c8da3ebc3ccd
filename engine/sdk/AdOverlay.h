// AdOverlay: what the player sees of the ad-mediation stand-in. Like a real SDK, which draws
// its own ads over the game's view, it owns a canvas above every game screen and mirrors the
// SDK's state each frame: a banner strip at the bottom (or top) while a banner shows, and a
// full-screen ad with a close button while an interstitial or a rewarded video shows. While a
// full-screen ad shows it covers the whole screen, so presses go to it rather than to the
// game beneath, and it holds the game still (time scale 0), giving back the previous scale
// when the ad closes. The SDK itself keeps running on unscaled time.
//
// Scene objects by name (for scripted clicks and tests):
//   AdBanner        the strip; a click is AdMediation::ClickBanner
//   AdFullScreen    the full-screen ad: a dark backdrop that takes every press
//     AdContent     the advert card; a click is AdMediation::ClickFullScreenAd
//     AdProgress    the rewarded video's progress bar and seconds left (rewarded only)
//     AdCloseButton AdMediation::Close (a rewarded video closed before its end gives no reward)
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine::sdk {

class AdMediation;

class AdOverlay final : public engine::Behaviour {
public:
    // The overlay's canvas order: above every screen of the game.
    static constexpr int kSortingOrder = 30000;
    // The name of the full-screen ad's close button (a player, or the autoplay player, clicks it).
    static constexpr const char* kCloseButtonName = "AdCloseButton";

    // Makes the overlay as a root object of the scene being built (else the active scene),
    // with its canvas and its hidden parts, and returns its component. The object survives
    // scene loads, like the SDK it shows.
    static AdOverlay* Create(std::string name = "AdOverlay");

    // The game is held still by this overlay now (a full-screen ad shows).
    bool PausingGame() const { return pausing_; }
    engine::GameObject* Banner() const { return banner_.Get(); }
    engine::GameObject* FullScreen() const { return fullScreen_.Get(); }

    void Awake() override;
    // After every frame update and routine, so an ad shown or closed during the frame is
    // drawn (and the game paused or resumed) from this frame on.
    void LateUpdate() override;
    // Hides the parts and gives the time scale back.
    void OnDisable() override;

private:
    void ShowBanner(const AdMediation& ads);
    void ShowFullScreen(const AdMediation& ads);
    void HoldGame(bool hold);

    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::ui::RectTransform> bannerRect_;
    engine::Ref<engine::GameObject> fullScreen_;
    engine::Ref<engine::ui::Label> title_;
    engine::Ref<engine::GameObject> progress_;
    engine::Ref<engine::ui::Image> progressFill_;
    engine::Ref<engine::ui::Label> progressText_;

    bool pausing_ = false;
    float heldScale_ = 1;  // the time scale before the full-screen ad
};

}  // namespace engine::sdk
