/*
 * Routes events from the game controller and the level loader to the screens. Start subscribes
 * Init alone; Init, run once the controller is initialised, adds the other three handlers. A load
 * then passes through OnLevelLoadingStart and OnLevelLoaded, which share the overlay's fade
 * handle.
 */
#include "ui/MenuUI.h"

#include "game/GameC.h"
#include "levels/LevelsController.h"
#include "util/CoroutineTemplate.h"

void MenuUI::Start() {
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Add(this, &MenuUI::Init);
}

void MenuUI::OnDestroy() {
    if (GameC* game = GameC::Instance()) {
        game->OnInitComplite.Remove(this, &MenuUI::Init);
        game->OnLevelEnd.Remove(this, &MenuUI::OnLevelEnd);
    }
    if (LevelsController* levels = LevelsController::Instance()) {
        levels->OnLevelLoadingStart.Remove(this, &MenuUI::OnLevelLoadingStart);
        levels->OnLevelLoaded.Remove(this, &MenuUI::OnLevelLoaded);
    }
}

void MenuUI::Init() {
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Add(this, &MenuUI::OnLevelEnd);
    if (LevelsController* levels = LevelsController::Instance()) {
        levels->OnLevelLoadingStart.Add(this, &MenuUI::OnLevelLoadingStart);
        levels->OnLevelLoaded.Add(this, &MenuUI::OnLevelLoaded);
    }
}

void MenuUI::HideTutorial() {
    if (Halvik::UI::TutorialController* tutorial = tutorialController.Get()) tutorial->HideTutorial();
}

void MenuUI::OnLevelEnd(bool playerWon) {
    // The cast gives both branches of the choice one pointer type. Show is virtual, so a loss
    // still runs LoseUI's own version, which enables the retry button.
    CanvasGroupUI* panel = playerWon ? static_cast<CanvasGroupUI*>(winUI.Get()) : loseUI.Get();
    if (panel) panel->Show();
}

void MenuUI::OnLevelLoadingStart() {
    if (engine::ui::Button* button = restartButton.Get()) button->SetInteractable(false);
    overlayFade_.Stop();
    if (engine::ui::Image* overlay = blackImage.Get()) {
        engine::Color color = overlay->Color();
        color.a = 1;
        overlay->SetColor(color);
    }
}

void MenuUI::OnLevelLoaded() {
    if (engine::ui::Button* button = restartButton.Get()) button->SetInteractable(true);
    // A fade from an earlier load may still be running; it is stopped before its handle is
    // replaced, so that two fades do not write the alpha together.
    overlayFade_.Stop();
    if (engine::ui::Image* overlay = blackImage.Get())
        overlayFade_ = CoroutineTemplate::ChangeAlpha(overlay, 0.2f, overlay, 0.0f);
}
