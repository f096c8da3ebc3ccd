// SettingsUI: the settings fold-out. The settings button opens and closes two toggles, sound
// and vibration; each flips its stored setting and shows its on or off icon, and vibration
// also switches the haptic taps. Opening and closing is a 0.2 s fade of the panel's images.
//
// Closed, the two toggles are transparent and their objects inactive, so nothing hidden on
// the screen takes a press; open, both are active and opaque.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class SettingsUI : public engine::Behaviour {
public:
    // Sprites of the two icons (editor-set).
    std::string soundOn;
    std::string soundOff;
    std::string vibrationOn;
    std::string vibrationOff;
    // The two toggles (editor-set); their target images fade with the panel.
    engine::Ref<engine::ui::Button> soundButton;
    engine::Ref<engine::ui::Button> vibrationButton;
    // The image behind the toggles (editor-set).
    engine::Ref<engine::ui::Image> underlayImage;
    // The settings button's image; its object is shown and hidden as a whole (editor-set).
    engine::Ref<engine::ui::Image> settings;
    // The two icons (editor-set).
    engine::Ref<engine::ui::Image> sound;
    engine::Ref<engine::ui::Image> vibration;
    // Whether the panel counts as open.
    bool settingsOpened = false;

    // Shows the stored settings on the icons and sets the haptic switch to the vibration one.
    void Init();
    void ShowSettingsButton();
    // Hides the settings button and closes the panel.
    void HideSettingsButton();
    // The settings button's click target: opens a closed panel, closes an open one.
    void OnClickOnSettings();
    // The sound toggle's click target.
    void OnSoundClick();
    // The vibration toggle's click target; also switches the haptic taps.
    void OnVibrationClick();

    // Init.
    void Start() override;

private:
    static constexpr float kFadeTime = 0.2f;

    // The fade; a new one stops the one running and starts from t = 0.
    engine::Routine OpenClose(bool open);
    void SetAlphas(float alpha);
    void SetTogglesActive(bool active);
};
