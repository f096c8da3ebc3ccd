/*
 * Wraps the base panel's fades to switch the retry button and, on Hide, to restart the level
 * without waiting for the fade-out.
 */
#include "ui/LoseUI.h"

#include "game/GameC.h"

void LoseUI::Show() {
    CanvasGroupUI::Show();
    if (engine::ui::Button* retry = button.Get()) retry->SetInteractable(true);
}

void LoseUI::Hide() {
    CanvasGroupUI::Hide();
    if (engine::ui::Button* retry = button.Get()) retry->SetInteractable(false);
    if (GameC* game = GameC::Instance()) game->RestartLevel();
}
