/*
 * Writes the current level's number into a label, in two steps: Awake waits for the game
 * controller's initialisation, and Init then subscribes SetLevel to the level start. Restart goes
 * the other way, from the button to the controller.
 */
#include "ui/LevelUI.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "game/GameC.h"
#include "ui/TextFormat.h"

namespace Halvik::UI {

void LevelUI::Awake() {
    GameC* game = GameC::Instance();
    if (!game) {
        engine::Debug::LogWarning(
            "the level label woke before the game controller: it will not follow levels", GetGameObject());
        return;
    }
    game->OnInitComplite.Add(this, &LevelUI::Init);
}

void LevelUI::OnDestroy() {
    if (GameC* game = GameC::Instance()) {
        game->OnInitComplite.Remove(this, &LevelUI::Init);
        game->OnLevelStart.Remove(this, &LevelUI::SetLevel);
    }
}

void LevelUI::Init() {
    if (GameC* game = GameC::Instance()) game->OnLevelStart.Add(this, &LevelUI::SetLevel);
}

void LevelUI::SetLevel(int levelNumber) {
    engine::ui::Label* label = levelText.Get();
    if (!label) return;
    // Widened before the 1 is added, so the largest int does not overflow; a stored 0 with the
    // format "Level {0}" reads "Level 1".
    label->SetText(FormatText(levelFormat, {std::to_string(static_cast<int64_t>(levelNumber) + 1)}));
}

void LevelUI::Restart() {
    if (GameC* game = GameC::Instance()) game->RestartLevel();
}

}  // namespace Halvik::UI
