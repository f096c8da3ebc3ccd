// LevelUI: the HUD's level label and the restart operation of its restart button. The label
// follows the game controller's level start: the stored, zero-based number plus one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace Halvik::UI {

class LevelUI : public engine::Behaviour {
public:
    // The label (editor-set).
    engine::Ref<engine::ui::Label> levelText;
    // "{0}" becomes the level number shown (editor-set).
    std::string levelFormat = "Level {0}";

    // Subscribes SetLevel to the level start (an OnInitComplite handler).
    void Init();
    // Shows level `levelNumber` + 1 (the stored number is zero-based).
    void SetLevel(int levelNumber);
    // The restart button's click target: GameC::RestartLevel.
    void Restart();

    // Subscribes Init to GameC::OnInitComplite: the game controller must have woken first.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Halvik::UI
