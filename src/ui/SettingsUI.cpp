/*
 * Drives a settings panel whose sound and vibration toggles fade in and out. A click flips the
 * stored setting first, and the icon is then chosen from the stored value, as Init does at the
 * start. settingsOpened holds the state aimed at, and the OpenClose coroutine brings the alphas
 * and the active toggles there. StopAllCoroutines comes before each start of it, so one fade runs
 * at a time.
 */
#include "ui/SettingsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/Haptics.h"
#include "save/SLS.h"

namespace {

// Accepts null, so SetAlphas can pass on references that are not set; the colour's other channels
// are kept.
void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color color = graphic->Color();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace

void SettingsUI::Start() {
    Init();
}

void SettingsUI::Init() {
    const SettingsData& data = SLS::Data().Settings;
    if (engine::ui::Image* icon = sound.Get())
        icon->SetSprite(data.SoundEnabled.Value() ? soundOn : soundOff);
    if (engine::ui::Image* icon = vibration.Get())
        icon->SetSprite(data.VibrationEnabled.Value() ? vibrationOn : vibrationOff);
    // The haptics switch is held apart from the stored setting, so it is brought in line here and
    // again on each vibration click.
    engine::sdk::Haptics::HapticsEnabled = data.VibrationEnabled.Value();
}

void SettingsUI::OnSoundClick() {
    StoredValue<bool>& enabled = SLS::Data().Settings.SoundEnabled;
    enabled.SetValue(!enabled.Value());
    if (engine::ui::Image* icon = sound.Get()) icon->SetSprite(enabled.Value() ? soundOn : soundOff);
}

void SettingsUI::OnVibrationClick() {
    StoredValue<bool>& enabled = SLS::Data().Settings.VibrationEnabled;
    enabled.SetValue(!enabled.Value());
    if (engine::ui::Image* icon = vibration.Get())
        icon->SetSprite(enabled.Value() ? vibrationOn : vibrationOff);
    engine::sdk::Haptics::HapticsEnabled = enabled.Value();
}

void SettingsUI::OnClickOnSettings() {
    settingsOpened = !settingsOpened;
    // A fade still running the other way would write the same alphas, and a closing one would
    // switch the toggles off at its end, after they had been reopened.
    StopAllCoroutines();
    StartCoroutine(OpenClose(settingsOpened));
}

void SettingsUI::ShowSettingsButton() {
    if (engine::ui::Image* button = settings.Get()) button->GetGameObject()->SetActive(true);
}

void SettingsUI::HideSettingsButton() {
    if (engine::ui::Image* button = settings.Get()) button->GetGameObject()->SetActive(false);
    StopAllCoroutines();
    settingsOpened = false;
    StartCoroutine(OpenClose(false));
}

void SettingsUI::SetAlphas(float alpha) {
    SetAlpha(sound.Get(), alpha);
    SetAlpha(vibration.Get(), alpha);
    if (engine::ui::Button* button = soundButton.Get()) SetAlpha(button->TargetGraphic(), alpha);
    if (engine::ui::Button* button = vibrationButton.Get()) SetAlpha(button->TargetGraphic(), alpha);
    SetAlpha(underlayImage.Get(), alpha);
}

void SettingsUI::SetTogglesActive(bool active) {
    if (engine::ui::Button* button = vibrationButton.Get()) button->GetGameObject()->SetActive(active);
    // The sound toggle goes with the vibration one: left active while closed, it would take
    // presses (and flip the setting) where nothing is shown.
    if (engine::ui::Button* button = soundButton.Get()) button->GetGameObject()->SetActive(active);
}

engine::Routine SettingsUI::OpenClose(bool open) {
    // Opening activates the toggles before the first step, so that their fade can be seen; closing
    // keeps them active until its fade is over.
    if (open) SetTogglesActive(true);
    float t = 0;
    while (t < kFadeTime) {
        // The time is added before the alphas are set, so the first step already moves them: a
        // quarter of kFadeTime in, opening gives 0.25 and closing 0.75.
        t += engine::Time::DeltaTime();
        // Not clamped: the last frame may pass slightly beyond 1 or 0; the end below settles it.
        SetAlphas(open ? t / kFadeTime : 1 - t / kFadeTime);
        co_await engine::WaitForNextFrame{};
    }
    SetAlphas(open ? 1.0f : 0.0f);
    if (!open) SetTogglesActive(false);
}
