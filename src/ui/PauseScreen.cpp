/*
 * Freezes the game by setting the time scale to 0 and gives it back on a tap; holding_ pairs each
 * accepted pause with one Resume.
 */
#include "ui/PauseScreen.h"

#include "engine/core/Time.h"

void PauseScreen::Awake() {
    if (engine::ui::Button* button = resumeButton.Get()) button->onClick.Add(this, &PauseScreen::Resume);
}

void PauseScreen::OnDestroy() {
    if (engine::ui::Button* button = resumeButton.Get()) button->onClick.Remove(this, &PauseScreen::Resume);
}

void PauseScreen::OnApplicationPause(bool paused) {
    // A second pause while held must not get through: it would save the scale 0 in heldScale_, and
    // Resume would then leave the game frozen.
    if (!paused || holding_) return;
    holding_ = true;
    heldScale_ = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
}

void PauseScreen::Resume() {
    if (!holding_) return;
    holding_ = false;
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
    // Given back only if nothing else (a full-screen ad) changed the scale meanwhile.
    if (engine::Time::TimeScale() == 0) engine::Time::SetTimeScale(heldScale_);
}
