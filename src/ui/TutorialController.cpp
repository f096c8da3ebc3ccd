/*
 * Connects the tutorial hints to the level events and the save. Start subscribes and hides the
 * hints, a level start plays the current one, and the first level end records its number. Showing
 * and hiding both go through Current, so an empty list or an unset hint makes them do nothing,
 * while Pass records the number regardless.
 */
#include "ui/TutorialController.h"

#include "engine/core/GameObject.h"
#include "game/GameC.h"
#include "save/SLS.h"

namespace Halvik::UI {

void TutorialController::Start() {
    if (GameC* game = GameC::Instance()) {
        game->OnLevelStart.Add(this, &TutorialController::ShowTutorial);
        game->OnLevelEnd.Add(this, &TutorialController::Pass);
    }
    currentTutorialNumber = 0;
    for (const engine::Ref<TutorialItem>& item : tutorialItems) {
        if (TutorialItem* hint = item.Get()) hint->GetGameObject()->SetActive(false);
    }
}

void TutorialController::OnDestroy() {
    if (GameC* game = GameC::Instance()) {
        game->OnLevelStart.Remove(this, &TutorialController::ShowTutorial);
        game->OnLevelEnd.Remove(this, &TutorialController::Pass);
    }
}

// Gives null for an index outside the list as well as for an unset entry, so callers need one
// check.
TutorialItem* TutorialController::Current() const {
    if (currentTutorialNumber < 0 || static_cast<size_t>(currentTutorialNumber) >= tutorialItems.size())
        return nullptr;
    return tutorialItems[static_cast<size_t>(currentTutorialNumber)].Get();
}

void TutorialController::ShowTutorial(int /*levelNumber*/) {
    if (TutorialItem* hint = Current()) hint->Play();
}

void TutorialController::HideTutorial() {
    if (TutorialItem* hint = Current()) hint->GetGameObject()->SetActive(false);
}

void TutorialController::Pass(bool /*playerWon*/) {
    // Unsubscribes itself first, so later level ends in the same run do not append the number
    // again.
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Remove(this, &TutorialController::Pass);
    // In place: the cell does not see it as a change, so the save is asked for here.
    SLS::Data().TutorialData.Passed.Value().push_back(currentTutorialNumber);
    SLS::Save();
}

}  // namespace Halvik::UI
