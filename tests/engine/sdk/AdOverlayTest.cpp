// The ads as the player sees them: the banner strip, the full-screen ad over a paused game,
// its close button, and the SDK's clock running on beneath the pause.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

using engine::Time;
using engine::Vec2;
using engine::sdk::AdMediation;
using engine::sdk::AdOverlay;
using engine::sdk::AdPosition;
using engine::sdk::AdSize;
using engine::ui::RectTransform;

namespace {

// The game's steering surface: counts the presses that reach it.
struct TouchArea : engine::Behaviour, engine::ui::IPointerDownHandler {
    int presses = 0;
    void OnPointerDown(const engine::ui::PointerEventData&) override { ++presses; }
};

// Searches depth first, `root` included, and gives the first object of that name or nullptr.
// Inactive objects are found too, which the check that "AdProgress" is switched off depends on.
engine::GameObject* Child(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->Name() == name) return root;
    for (engine::Transform* child : root->GetTransform()->Children()) {
        if (engine::GameObject* found = Child(child->GetGameObject(), name)) return found;
    }
    return nullptr;
}

// A game screen with a full-screen touch area, the overlay above it, and a started SDK.
// Quarter-second frames keep every time exact.
struct OverlayScene {
    // The screen size is set before the canvas and the overlay are made, so both are laid out for
    // the size of the case.
    explicit OverlayScene(int width = 720, int height = 1280) : w(0.25f) {
        engine::Screen::SetSize(width, height);
        engine::GameObject* canvas = w.Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        RectTransform* touchRect = RectTransform::Create("TouchArea", canvas->GetTransform());
        // Anchors at opposite corners with no size of its own stretch the area over its whole
        // parent at any screen size.
        touchRect->SetAnchors(Vec2(0), Vec2(1));
        touchRect->SetSizeDelta(Vec2(0));
        touchRect->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
        touch = touchRect->GetGameObject()->AddComponent<TouchArea>();
        overlay = AdOverlay::Create();
        Ads().SetClientSideCallbacks(true);
        Ads().Init("test-key");
        // The handlers count into this object through `this`, so a scene must not be moved once it
        // is built.
        Ads().OnInterstitialClosed.Add([this] { ++interstitialsClosed; });
        Ads().OnInterstitialClicked.Add([this] { ++adClicks; });
        Ads().OnRewardedVideoRewarded.Add([this](const engine::sdk::AdPlacement&) { ++rewards; });
        Ads().OnRewardedVideoClosed.Add([this] { ++videosClosed; });
        // Runs frame 0, so a test begins with the scene started and the clock at 0 s. Init's
        // rewarded video load is already under way by then.
        w.Step();
    }

    AdMediation& Ads() { return AdMediation::Current(); }
    engine::GameObject* Part(std::string_view name) { return Child(overlay->GetGameObject(), name); }
    // A tap at a screen point (pixels, origin bottom-left).
    void Tap(Vec2 at) { w.Tap(at.x, at.y); }
    Vec2 Centre() const {
        return {static_cast<float>(engine::Screen::Width()) / 2,
                static_cast<float>(engine::Screen::Height()) / 2};
    }

    TestWorld w;
    TouchArea* touch = nullptr;
    AdOverlay* overlay = nullptr;
    int interstitialsClosed = 0;
    int adClicks = 0;
    int rewards = 0;
    int videosClosed = 0;
};

TEST(AdOverlay, SdkAnswersKeepComingWhileTheGameIsPaused) {
    OverlayScene s;
    Time::SetTimeScale(0);
    const double gameTime = Time::Seconds();
    s.Ads().LoadInterstitial();  // answers after half a second
    // The answer is due two quarter-second frames after the request; the third step is spare.
    s.w.Step(3);
    EXPECT_TRUE(s.Ads().IsInterstitialReady());
    // Exact equality is right here: at scale 0 a frame adds nothing to the game time.
    EXPECT_EQ(Time::Seconds(), gameTime);
}

TEST(AdOverlay, TheBannerIsAStandardStripAcrossTheScreenAtItsEdgeWhileShown) {
    struct Case {
        int width, height;
        AdPosition position;
    };
    const Case cases[] = {
        {720, 1280, AdPosition::Bottom},
        {1080, 2340, AdPosition::Bottom},  // a taller phone: the strip still spans the width
        {720, 1280, AdPosition::Top},
    };
    for (const Case& c : cases) {
        OverlayScene s(c.width, c.height);
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  (c.position == AdPosition::Top ? " top" : " bottom");
        s.Ads().LoadBanner(AdSize::Banner, c.position);
        EXPECT_FALSE(s.overlay->Banner()->ActiveSelf()) << label << ": nothing before the banner loads";
        // Half a second of latency is two frames; the third leaves the overlay a frame to follow
        // the SDK.
        s.w.Step(3);
        ASSERT_TRUE(s.Ads().IsBannerShown()) << label;
        ASSERT_TRUE(s.overlay->Banner()->ActiveSelf()) << label;
        const engine::ui::Rect rect = s.overlay->Banner()->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(rect.x, 0, 0.01f) << label;
        EXPECT_NEAR(rect.width, c.width, 0.01f) << label;
        // A banner of 320 by 50 scaled to the screen's width: 112.5 pixels high at 720 and 168.75
        // at 1080.
        EXPECT_NEAR(rect.height, c.width * 50.0f / 320.0f, 0.01f) << label;
        if (c.position == AdPosition::Bottom) {
            EXPECT_NEAR(rect.y, 0, 0.01f) << label;
        } else {
            // The origin is at the bottom left, so a strip at the top is found by its upper edge,
            // y plus height.
            EXPECT_NEAR(rect.y + rect.height, c.height, 0.01f) << label;
        }
        EXPECT_FALSE(s.overlay->PausingGame()) << label << ": a banner does not stop the game";
        EXPECT_EQ(Time::TimeScale(), 1.0f) << label;

        s.Ads().HideBanner();
        // IsBannerShown changes within the HideBanner call, but the overlay's object follows only
        // when a frame runs.
        s.w.Step();
        EXPECT_FALSE(s.overlay->Banner()->ActiveSelf()) << label << ": hidden with the SDK's banner";
    }
}

TEST(AdOverlay, AnInterstitialCoversAndPausesTheGameUntilItsCloseButtonIsClicked) {
    OverlayScene s;
    s.Ads().LoadInterstitial();
    s.w.Step(3);
    ASSERT_TRUE(s.Ads().IsInterstitialReady());
    // A value other than the default 1, so that the check after the ad can tell "given back" from
    // "reset to 1".
    Time::SetTimeScale(0.5f);  // the game's own scale, given back after the ad
    s.Ads().ShowInterstitial();
    s.w.Step();
    ASSERT_TRUE(s.overlay->FullScreen()->ActiveSelf());
    EXPECT_TRUE(s.overlay->PausingGame());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(s.Part("AdTitle")->GetComponent<engine::ui::Label>()->Text(), "Advertisement");
    EXPECT_FALSE(s.Part("AdProgress")->ActiveSelf()) << "an interstitial has no progress bar";

    const double pausedAt = Time::Seconds();
    s.Tap(s.Centre());
    // Two seconds of frames, enough for game time to move visibly if the pause did not hold.
    s.w.Step(8);
    EXPECT_EQ(Time::Seconds(), pausedAt) << "the game stands still under the ad";
    EXPECT_EQ(s.touch->presses, 0) << "the press goes to the ad, not to the game beneath";
    EXPECT_EQ(s.adClicks, 1) << "the press on the advert is the ad's click";

    // Clicks through the UI, not through the SDK's Close, so the button's link to the SDK is
    // tested as well. The ad stops showing within the click; only the callback waits for a frame.
    EXPECT_TRUE(engine::ui::EventSystem::ClickByName("AdCloseButton"));
    EXPECT_FALSE(s.Ads().IsInterstitialShowing());
    EXPECT_EQ(s.interstitialsClosed, 0) << "the SDK answers on a later frame";
    s.w.Step();
    EXPECT_EQ(s.interstitialsClosed, 1);
    EXPECT_FALSE(s.overlay->FullScreen()->ActiveSelf());
    EXPECT_FALSE(s.overlay->PausingGame());
    EXPECT_EQ(Time::TimeScale(), 0.5f) << "the scale from before the ad is given back";
    s.w.Step();
    // One frame of 0.25 s at scale 0.5 adds 0.125 s. Two steps have run since the close, so the
    // sum also shows that the frame which gave the scale back still counted as paused.
    EXPECT_DOUBLE_EQ(Time::Seconds(), pausedAt + 0.125);

    s.Tap(s.Centre());
    EXPECT_EQ(s.touch->presses, 1) << "presses reach the game again";
}

TEST(AdOverlay, ARewardedVideoClosedDuringPlayGivesNoRewardAndOneThatEndsGivesIt) {
    struct Case {
        const char* what;
        // Converted to frames below: 1.0 s is four steps after the show, of which one has already
        // run, so three more follow.
        double closeAfter;  // seconds after the show; the video lasts 3
        int rewards;
    };
    const Case cases[] = {
        {"closed during play", 1.0, 0},
        {"closed after the end", 4.0, 1},
    };
    for (const Case& c : cases) {
        OverlayScene s;
        s.Ads().Simulation().rewardedVideoLength = 3;
        // No load call is needed, since Init in the scene's constructor has already asked for the
        // first video.
        s.w.Step(3);
        ASSERT_TRUE(s.Ads().IsRewardedVideoAvailable()) << c.what;
        s.Ads().ShowRewardedVideo();
        s.w.Step();
        ASSERT_TRUE(s.overlay->FullScreen()->ActiveSelf()) << c.what;
        EXPECT_EQ(Time::TimeScale(), 0.0f) << c.what;
        EXPECT_EQ(s.Part("AdTitle")->GetComponent<engine::ui::Label>()->Text(), "Rewarded video") << c.what;
        ASSERT_TRUE(s.Part("AdProgress")->ActiveSelf()) << c.what;
        // Looked up once and read again after later steps, so the overlay has to update these same
        // objects while the video runs.
        auto* text = s.Part("AdProgressText")->GetComponent<engine::ui::Label>();
        auto* fill = s.Part("AdProgressFill")->GetComponent<engine::ui::Image>();
        // 2.75 s are left after one frame; the text rounds up to whole seconds, so it still says
        // 3.
        EXPECT_EQ(text->Text(), "Reward in 3 s") << c.what;
        EXPECT_NEAR(fill->FillAmount(), 0.25 / 3, 0.01f) << c.what << ": a quarter second in";

        // Runs on the SDK's unscaled clock although the game is paused all the while.
        s.w.Step(static_cast<int>(c.closeAfter / 0.25) - 1);
        // One second into a three-second video: exactly 2 s are left and a third of the bar is
        // filled.
        if (c.rewards == 0) {
            EXPECT_EQ(text->Text(), "Reward in 2 s") << c.what;
            EXPECT_NEAR(fill->FillAmount(), 1.0 / 3.0, 0.01f) << c.what;
        } else {
            // Four seconds in, one past the end. The ad is still up, with the bar held at full,
            // until the player closes it.
            EXPECT_EQ(text->Text(), "Reward earned") << c.what;
            EXPECT_EQ(fill->FillAmount(), 1.0f) << c.what;
        }
        // The close button under the pointer, as a player taps it.
        const Vec2 close = s.Part("AdCloseButton")->GetComponent<RectTransform>()->ScreenRect().Center();
        s.Tap(close);
        // 20 frames are 5 s, more than the whole video, so a reward that came late after an early
        // close would be counted here.
        s.w.Step(20);  // long past the video's end
        EXPECT_EQ(s.videosClosed, 1) << c.what;
        EXPECT_EQ(s.rewards, c.rewards) << c.what;
        EXPECT_FALSE(s.overlay->FullScreen()->ActiveSelf()) << c.what;
        // The scene never changed the scale, so the value to give back is the default 1.
        EXPECT_EQ(Time::TimeScale(), 1.0f) << c.what;
        EXPECT_EQ(s.touch->presses, 0) << c.what << ": the close tap stays with the ad";
    }
}

}  // namespace
