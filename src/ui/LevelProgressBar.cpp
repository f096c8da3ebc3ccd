#include "ui/LevelProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "game/GameC.h"
#include "levels/LevelPath.h"

void LevelProgressBar::Start() {
    if (GameC* game = GameC::Instance())
        game->OnLevelStart.Add(this, &LevelProgressBar::Instance_OnLevelStart);
    if (Halvik::UI::ProgressBar* progress = bar.Get()) progress->SetProgress(0.0f);
}

void LevelProgressBar::OnDestroy() {
    if (GameC* game = GameC::Instance())
        game->OnLevelStart.Remove(this, &LevelProgressBar::Instance_OnLevelStart);
}

void LevelProgressBar::Instance_OnLevelStart(int level) {
    // The stored number counts from 0; players count from 1 (in a wider type: the stored
    // number may be the largest an int holds).
    const long long shown = static_cast<long long>(level) + 1;
    if (engine::ui::Label* label = currentLevelText.Get()) label->SetText(std::to_string(shown));
    if (engine::ui::Label* label = nextLevelText.Get()) label->SetText(std::to_string(shown + 1));
    shown_ = 0;
    if (Halvik::UI::ProgressBar* progress = bar.Get()) progress->SetProgress(0.0f);
    // The character of the level left goes at the end of this frame; until the new one is
    // handed over, it must not fill the new level's bar.
    if (const GameC* game = GameC::Instance()) leftCharacter_ = game->playerTransform;
}

void LevelProgressBar::Update() {
    const GameC* game = GameC::Instance();
    const LevelPath* path = LevelPath::Current();
    if (!game || !path || !game->playerTransform || game->playerTransform == leftCharacter_) return;
    // A character that falls or is knocked about does not take the bar back.
    const float reached = path->Progress(game->playerTransform->Position());
    if (reached <= shown_) return;
    shown_ = reached;
    if (Halvik::UI::ProgressBar* progress = bar.Get()) progress->SetProgress(shown_);
}
