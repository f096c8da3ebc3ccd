/*
 * Builds a canvas holding a banner strip and a full-screen advert, then copies the ad SDK's state
 * onto them each frame. Create makes the objects once, hides both parts and gives the component
 * the references it later updates. Control runs two ways: LateUpdate polls AdMediation and shows,
 * sizes and labels the parts, while button presses only call AdMediation, so their effect appears
 * when LateUpdate next reads it. A full-screen ad sets the game's time scale to zero until it ends
 * or the overlay is disabled.
 */
#include "engine/sdk/AdOverlay.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"

namespace engine::sdk {

using engine::ui::AddLabel;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::Placed;
using engine::ui::RectTransform;
using engine::ui::Stretched;

namespace {

constexpr Color kBannerPanel{0.96f, 0.96f, 0.93f, 1};
constexpr Color kBadge{0.98f, 0.78f, 0.2f, 1};
constexpr Color kInk{0.15f, 0.15f, 0.2f, 1};
// Dark, but the paused game still shows through beneath.
constexpr Color kBackdrop{0.03f, 0.03f, 0.06f, 0.88f};
constexpr Color kCard{0.93f, 0.95f, 1, 1};
constexpr Color kCardAccent{0.35f, 0.6f, 0.95f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTrack{1, 1, 1, 0.25f};
constexpr Color kFill{0.35f, 0.85f, 0.45f, 1};
constexpr Color kCloseButton{0.2f, 0.2f, 0.25f, 0.95f};

// A banner's proportions by size, in the SDK's units; the strip is scaled so that 320 units
// fill the screen's width.
Vec2 BannerUnits(AdSize size) {
    switch (size) {
        case AdSize::Large:
            return {320, 100};
        case AdSize::Rectangle:
            return {300, 250};
        case AdSize::Banner:
            break;
    }
    return {320, 50};
}
constexpr float kBannerWidthUnits = 320;

// With hit false the image is no target for presses, so a decoration does not take a press meant
// for the clickable panel under it.
Image* Paint(RectTransform* rect, Color color, bool hit, std::string sprite = {}) {
    Image* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    image->raycastTarget = hit;
    return image;
}

// The buttons' actions, on the current world's SDK (looked up at the click, so a copy of the
// overlay in another world never reaches this one's SDK).
void ClickBanner() {
    AdMediation::Current().ClickBanner();
}
void ClickFullScreenAd() {
    AdMediation::Current().ClickFullScreenAd();
}
void CloseAd() {
    AdMediation::Current().Close();
}

void Clickable(RectTransform* rect, void (*action)()) {
    rect->GetGameObject()->AddComponent<engine::ui::Button>()->onClick.Add(action);
}

// Accepts null, and writes only on a difference because the overlay calls it every frame.
void SetActiveIfChanged(engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

AdOverlay* AdOverlay::Create(std::string name) {
    engine::GameObject* root = engine::GameObject::Create(std::move(name));
    root->AddComponent<engine::ui::Canvas>()->sortingOrder = kSortingOrder;
    engine::Transform* top = root->GetTransform();

    // The banner: a light strip with an "Ad" badge and a made-up advertiser's line. Its size
    // and edge follow the SDK each frame.
    RectTransform* banner = RectTransform::Create("AdBanner", top);
    Paint(banner, kBannerPanel, true);
    Clickable(banner, &ClickBanner);
    RectTransform* badge = RectTransform::Create("AdBadge", banner->GetTransform());
    badge->SetAnchors({0, 0.5f}, {0, 0.5f});
    badge->SetPivot({0, 0.5f});
    badge->SetAnchoredPosition({16, 0});
    badge->SetSizeDelta({64, 40});
    Paint(badge, kBadge, false, "rounded");
    AddLabel(Stretched("AdBadgeLabel", badge->GetTransform()), "Ad", 28, kInk);
    RectTransform* line = Stretched("AdBannerText", banner->GetTransform());
    line->SetAnchors({0, 0}, {1, 1});
    // The width is the strip's less 120. With a centred pivot the shift of 44 leaves 104 free on
    // the left and 16 on the right, so on a strip 720 wide the text runs from 104 to 704, clear of
    // the badge, which ends at 80.
    line->SetSizeDelta({-120, 0});
    line->SetAnchoredPosition({44, 0});
    AddLabel(line, "Blorpo Snacks - now 20% crunchier!", 32, kInk, engine::ui::TextAlignment::MiddleLeft);

    // The full-screen ad: a backdrop that takes every press, a title, the advert card, the
    // rewarded video's progress and the close button.
    RectTransform* full = Stretched("AdFullScreen", top);
    Paint(full, kBackdrop, true);
    Label* title = AddLabel(Placed("AdTitle", full->GetTransform(), {0.5f, 1}, {0, -150}, {560, 80}),
                            "Advertisement", 52, kWhite);
    RectTransform* card = Placed("AdContent", full->GetTransform(), {0.5f, 0.5f}, {0, 40}, {600, 640});
    Paint(card, kCard, true);
    Clickable(card, &ClickFullScreenAd);
    Paint(Placed("AdArt", card->GetTransform(), {0.5f, 1}, {0, -200}, {520, 340}), kCardAccent, false,
          "rounded");
    AddLabel(Placed("AdHeadline", card->GetTransform(), {0.5f, 0}, {0, 210}, {560, 70}),
             "Glimmerfrog Puzzles", 48, kInk);
    AddLabel(Placed("AdTagline", card->GetTransform(), {0.5f, 0}, {0, 140}, {560, 50}),
             "Hop, match and relax.", 34, kInk);
    AddLabel(Placed("AdCallToAction", card->GetTransform(), {0.5f, 0}, {0, 60}, {560, 50}),
             "Tap to learn more", 30, kCardAccent);

    RectTransform* progress = Placed("AdProgress", full->GetTransform(), {0.5f, 0}, {0, 220}, {560, 24});
    Paint(progress, kTrack, false);
    RectTransform* fillRect = Stretched("AdProgressFill", progress->GetTransform());
    Image* fill = Paint(fillRect, kFill, false);
    fill->type = engine::ui::ImageType::Filled;
    fill->fillMethod = engine::ui::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    // A child of the bar, so that hiding the bar for an interstitial hides the text too.
    Label* progressText = AddLabel(
        Placed("AdProgressText", progress->GetTransform(), {0.5f, 1}, {0, 40}, {560, 50}), "", 34, kWhite);

    RectTransform* close = Placed(kCloseButtonName, full->GetTransform(), {1, 1}, {-72, -72}, {96, 96});
    Paint(close, kCloseButton, true, "rounded");
    AddLabel(Stretched("AdCloseLabel", close->GetTransform()), "\u00D7", 64, kWhite);
    Clickable(close, &CloseAd);

    banner->GetGameObject()->SetActive(false);
    full->GetGameObject()->SetActive(false);

    // The component sits on the root, so hiding the two parts does not stop LateUpdate, which has
    // to show them again. The fields are filled only after AddComponent returns, so Awake must not
    // rely on them.
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->banner_ = banner->GetGameObject();
    overlay->bannerRect_ = banner;
    overlay->fullScreen_ = full->GetGameObject();
    overlay->title_ = title;
    overlay->progress_ = progress->GetGameObject();
    overlay->progressFill_ = fill;
    overlay->progressText_ = progressText;
    return overlay;
}

void AdOverlay::Awake() {
    engine::DontDestroyOnLoad(GetGameObject());
}

void AdOverlay::LateUpdate() {
    const AdMediation& ads = AdMediation::Current();
    ShowBanner(ads);
    ShowFullScreen(ads);
}

// LateUpdate does not run while the component is disabled, so without this an ad would stay on
// screen and the game would stay stopped. If enabled again during an ad, the next LateUpdate shows
// it and takes the hold anew.
void AdOverlay::OnDisable() {
    SetActiveIfChanged(banner_.Get(), false);
    SetActiveIfChanged(fullScreen_.Get(), false);
    HoldGame(false);
}

void AdOverlay::ShowBanner(const AdMediation& ads) {
    const bool shown = ads.IsBannerShown();
    SetActiveIfChanged(banner_.Get(), shown);
    RectTransform* rect = bannerRect_.Get();
    if (!shown || !rect) return;
    const engine::ui::Canvas* canvas = GetGameObject()->GetComponent<engine::ui::Canvas>();
    // A canvas 720 wide gives a scale of 2.25: the 320 by 50 strip becomes 720 by 112.5, and the
    // 300 by 250 rectangle 675 by 562.5. Without a canvas that same width is assumed.
    const float scale = (canvas ? canvas->Size().x : 720.0f) / kBannerWidthUnits;
    const Vec2 size = BannerUnits(ads.BannerSize()) * scale;
    const float edge = ads.BannerPosition() == AdPosition::Top ? 1.0f : 0.0f;
    // Centred on the edge; the standard strips span the whole width.
    const Vec2 anchor{0.5f, edge};
    // Anchor and pivot share the point on the edge, so the strip grows inward from it whatever its
    // height.
    if (rect->AnchorMin() != anchor || rect->AnchorMax() != anchor) rect->SetAnchors(anchor, anchor);
    if (rect->Pivot() != anchor) rect->SetPivot(anchor);
    if (rect->AnchoredPosition() != Vec2(0)) rect->SetAnchoredPosition(Vec2(0));
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
}

void AdOverlay::ShowFullScreen(const AdMediation& ads) {
    const bool interstitial = ads.IsInterstitialShowing();
    // An interstitial takes precedence if the SDK reports both.
    const bool rewarded = !interstitial && ads.IsRewardedVideoShowing();
    SetActiveIfChanged(fullScreen_.Get(), interstitial || rewarded);
    // Runs before the early return, as the frame that finds no ad is the one that must release the
    // time scale.
    HoldGame(interstitial || rewarded);
    if (!interstitial && !rewarded) return;

    if (Label* title = title_.Get()) title->SetText(rewarded ? "Rewarded video" : "Advertisement");
    SetActiveIfChanged(progress_.Get(), rewarded);
    if (!rewarded) return;
    const double left = ads.RewardedVideoSecondsLeft();
    const float length = ads.Simulation().rewardedVideoLength;
    const bool playing = ads.IsRewardedVideoPlaying();
    if (Image* fill = progressFill_.Get()) {
        // Testing !(length > 0) gives a full bar for a zero, negative or NaN length instead of
        // dividing by it. With a length of 30 and 7.5 left the bar shows 0.75.
        fill->SetFillAmount(!playing || !(length > 0) ? 1.0f : 1.0f - static_cast<float>(left) / length);
    }
    if (Label* text = progressText_.Get()) {
        // Rounded up, so 4.2 seconds left reads as 5, and 0 is not shown while any time remains.
        text->SetText(playing ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                              : "Reward earned");
    }
}

void AdOverlay::HoldGame(bool hold) {
    // Called every frame, so only a change may pass: a second pass while holding would save the
    // zero set below as the scale to give back, and the game would stay stopped.
    if (hold == pausing_) return;
    pausing_ = hold;
    if (hold) {
        // If the game was already paused, zero is saved and given back, so closing the ad does not
        // resume it.
        heldScale_ = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0);
    } else if (engine::Time::TimeScale() == 0) {
        // Given back only if nobody else changed the scale while the ad showed.
        engine::Time::SetTimeScale(heldScale_);
    }
}

}  // namespace engine::sdk
