/*
 * Presents a won level's diamond figures from GameC, plays the effects and passes the continue
 * click on as OnContinueButtonPreased. The click does not close the panel here; a listener has to
 * call Hide, which also moves the game to the next level.
 */
#include "ui/WinUI.h"

#include <string>

#include "game/GameC.h"

void WinUI::Show() {
    CanvasGroupUI::Show();
    engine::ui::Button* continueButton = button.Get();
    // Undoes the lock that the previous Hide put on the button.
    if (continueButton) continueButton->SetInteractable(true);
    if (const GameC* game = GameC::Instance()) {
        if (engine::ui::Label* label = DiamondsCollected.Get())
            label->SetText(std::to_string(game->Colected()));
        if (engine::ui::Label* label = DiamondsMultiplaer.Get())
            label->SetText("x" + std::to_string(game->Multiplicator()));
        if (engine::ui::Label* label = DiamondsTotal.Get())
            label->SetText(std::to_string(game->TotalDiamondsPerLevel()));
    }
    // Adding it at every Show would raise the event once more per win played.
    if (continueButton && !continueButton->onClick.Contains(this, &WinUI::OnButtonClick))
        continueButton->onClick.Add(this, &WinUI::OnButtonClick);
    for (const engine::Ref<engine::ParticleSystem>& effect : effects) {
        if (engine::ParticleSystem* particles = effect.Get()) particles->Play();
    }
}

void WinUI::Hide() {
    CanvasGroupUI::Hide();
    // The next level starts under the fading panel: the confetti of this win ends with it.
    for (const engine::Ref<engine::ParticleSystem>& effect : effects) {
        if (engine::ParticleSystem* particles = effect.Get()) particles->Clear();
    }
    // Keeps the button from raising the event again while the panel fades.
    if (engine::ui::Button* continueButton = button.Get()) continueButton->SetInteractable(false);
    // Part of hiding itself, so each call to Hide advances the game, whoever makes it.
    if (GameC* game = GameC::Instance()) game->NextLevel();
}

void WinUI::OnButtonClick() {
    OnContinueButtonPreased.Raise();
}

// Drops the handler that Show added, so the button does not call a destroyed component.
void WinUI::OnDestroy() {
    if (engine::ui::Button* continueButton = button.Get())
        continueButton->onClick.Remove(this, &WinUI::OnButtonClick);
}
