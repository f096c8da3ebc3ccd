// TutorialController: plays the current tutorial hint at every level start and hides it at
// the first swipe (through MenuUI::HideTutorial). The current hint is the first of the list
// and never changes. At the end of the first level of each application run, won or lost, it
// records the hint's number in the save record's tutorial list and saves the record at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/TutorialItem.h"

namespace Halvik::UI {

class TutorialController : public engine::Behaviour {
public:
    // The hints (editor-set); the first is the one shown.
    std::vector<engine::Ref<TutorialItem>> tutorialItems;
    // Index of the current hint: 0 from start on.
    int currentTutorialNumber = 0;

    // Plays the current hint (an OnLevelStart handler; the level number is not used).
    void ShowTutorial(int levelNumber);
    // Deactivates the current hint, which ends its animation.
    void HideTutorial();
    // Records the current hint as passed and saves (an OnLevelEnd handler, once per run).
    void Pass(bool playerWon);

    // Subscribes to the level start and end, and deactivates every hint.
    void Start() override;
    void OnDestroy() override;

private:
    TutorialItem* Current() const;
};

}  // namespace Halvik::UI
