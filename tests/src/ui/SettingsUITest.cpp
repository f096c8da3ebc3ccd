// The settings fold-out on the real screens: the stored switches, their icons, the haptic
// switch, and the open and close fade.
#include <string>

#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "engine/sdk/Haptics.h"
#include "engine/ui/Image.h"
#include "ui/SettingsUI.h"

namespace screens {
namespace {

using engine::sdk::Haptics;
using engine::ui::Image;

// SetUp runs one frame before each test body, so the stored switches have already reached the
// icons and the haptic flag when the first check reads them.
class Settings : public Screens {
protected:
    void SetUp() override { w.Step(); }  // every Start ran
    SettingsUI* Panel() { return w.Get<SettingsUI>("Settings"); }
    float UnderlayAlpha() { return w.Get<Image>("SettingsUnderlay")->Color().a; }
    // True when either toggle is active, so a false result proves that both are put away.
    bool TogglesActive() {
        return w.Named("SoundButton")->ActiveSelf() || w.Named("VibrationButton")->ActiveSelf();
    }
};

// Builds its own world instead of using the fixture, which starts from an empty record: the
// switches must be in the store before the scene's components start.
TEST(SettingsStored, ASwitchTurnedOffInAnEarlierRunShowsOffAndStopsTheTaps) {
    ScreensWorld run(
        R"({"Data": "{\"Settings\":{\"SoundEnabled\":{\"Value\":false},\"VibrationEnabled\":{\"Value\":false}}}"})");
    run.w.Step();
    EXPECT_EQ(run.w.Get<Image>("SoundIcon")->Sprite(), "icon_sound_off");
    EXPECT_EQ(run.w.Get<Image>("VibrationIcon")->Sprite(), "icon_vibration_off");
    EXPECT_FALSE(Haptics::HapticsEnabled);
    Haptics::LightTap();
    EXPECT_EQ(Haptics::TapCount(), 0);
}

TEST_F(Settings, TheVibrationToggleIsStoredAndSwitchesTheTaps) {
    EXPECT_EQ(w.Get<Image>("VibrationIcon")->Sprite(), "icon_vibration_on");
    EXPECT_TRUE(Haptics::HapticsEnabled);
    ASSERT_TRUE(Click("SettingsButton"));
    // Outlasts the 0.2 s fade, so the toggle is pressed on a fully open panel.
    w.Simulate(0.3);
    ASSERT_TRUE(Click("VibrationButton"));
    EXPECT_FALSE(SLS::Data().Settings.VibrationEnabled.Value());
    // Reads the store's text, not the live record: the click alone must have written the change,
    // as the test asks for no save.
    EXPECT_NE(Stored().find(R"("VibrationEnabled":{"Value":false})"), std::string::npos) << Stored();
    EXPECT_EQ(w.Get<Image>("VibrationIcon")->Sprite(), "icon_vibration_off");
    Haptics::LightTap();
    EXPECT_EQ(Haptics::TapCount(), 0);
    ASSERT_TRUE(Click("VibrationButton"));
    EXPECT_TRUE(Haptics::HapticsEnabled);
    EXPECT_EQ(w.Get<Image>("VibrationIcon")->Sprite(), "icon_vibration_on");
    Haptics::LightTap();
    // One, not two: the tap made while the switch was off is dropped, not held back until it is on
    // again.
    EXPECT_EQ(Haptics::TapCount(), 1);
}

TEST_F(Settings, TogglingSoundTwiceComesBackWithTwoChanges) {
    int changes = 0;
    // Subscribed before the first click, so the final count of 2 means one notice per click.
    SLS::Data().Settings.SoundEnabled.OnValueChanged.Add([&](bool) { ++changes; });
    ASSERT_TRUE(Click("SettingsButton"));
    w.Simulate(0.3);
    ASSERT_TRUE(Click("SoundButton"));
    EXPECT_EQ(w.Get<Image>("SoundIcon")->Sprite(), "icon_sound_off");
    EXPECT_FALSE(SLS::Data().Settings.SoundEnabled.Value());
    ASSERT_TRUE(Click("SoundButton"));
    EXPECT_EQ(w.Get<Image>("SoundIcon")->Sprite(), "icon_sound_on");
    EXPECT_TRUE(SLS::Data().Settings.SoundEnabled.Value());
    EXPECT_EQ(changes, 2);
}

TEST_F(Settings, OpeningAndClosingFadeTheToggles) {
    // Closed: transparent, and nothing of it takes a press.
    EXPECT_FALSE(Panel()->settingsOpened);
    EXPECT_EQ(UnderlayAlpha(), 0.0f);
    EXPECT_FALSE(TogglesActive());
    EXPECT_FALSE(Click("SoundButton"));
    EXPECT_FALSE(w.Get<Image>("SettingsUnderlay")->raycastTarget);

    ASSERT_TRUE(Click("SettingsButton"));
    // The toggles are active from the click itself, before a frame has run; only their alpha takes
    // time.
    EXPECT_TRUE(TogglesActive());
    w.Simulate(0.1);
    // The click already applies one step: 0.1 s of a 0.2 s fade gives 0.5, and a 1/60 s frame adds
    // 1/12, about 0.583 in all. The tolerance is smaller than one step, so a missing or doubled
    // step fails.
    EXPECT_NEAR(UnderlayAlpha(), 0.5f + 1.0f / 12, 0.02f)
        << "one frame ahead: the first step counts its frame";
    w.Simulate(0.15);
    for (const char* image :
         {"SoundIcon", "VibrationIcon", "SoundButton", "VibrationButton", "SettingsUnderlay"})
        EXPECT_EQ(w.Get<Image>(image)->Color().a, 1.0f) << image;

    ASSERT_TRUE(Click("SettingsButton"));
    // Past the fade's end, since the toggles are put away only once it has finished.
    w.Simulate(0.25);
    EXPECT_EQ(UnderlayAlpha(), 0.0f);
    EXPECT_FALSE(TogglesActive());
}

TEST_F(Settings, ASecondQuickClickTurnsTheOpeningIntoAClosing) {
    ASSERT_TRUE(Click("SettingsButton"));
    const float firstStep = w.FrameTime() / 0.2f;
    EXPECT_NEAR(UnderlayAlpha(), firstStep, 1e-5f);
    ASSERT_TRUE(Click("SettingsButton"));
    // The closing fade starts from full alpha, not from the value reached: at 60 frames a second
    // the step is about 0.083, so the alpha goes from 0.083 to 0.917.
    EXPECT_NEAR(UnderlayAlpha(), 1 - firstStep, 1e-5f);
    w.Simulate(0.25);
    // Had the opening fade kept running beside the closing one, the alpha could end above zero.
    EXPECT_EQ(UnderlayAlpha(), 0.0f);
    EXPECT_FALSE(Panel()->settingsOpened);
}

TEST_F(Settings, HidingTheSettingsButtonClosesTheOpenPanel) {
    ASSERT_TRUE(Click("SettingsButton"));
    w.Simulate(0.3);
    Panel()->HideSettingsButton();
    EXPECT_FALSE(w.Named("SettingsButton")->ActiveSelf());
    w.Simulate(0.3);
    EXPECT_FALSE(TogglesActive());
    Panel()->ShowSettingsButton();
    // One click has to open the panel again, which shows that hiding the button also reset the
    // open state; otherwise this click would close it.
    ASSERT_TRUE(Click("SettingsButton"));
    w.Simulate(0.3);
    EXPECT_TRUE(Panel()->settingsOpened);
    EXPECT_EQ(UnderlayAlpha(), 1.0f);
}

}  // namespace
}  // namespace screens
