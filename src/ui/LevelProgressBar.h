// LevelProgressBar: the HUD's bar of how far the character has come: the share of the level's
// length behind it (LevelPath), with the level's number at the bar's start and the next
// level's at its end. It never falls back within a level, and starts empty at each level start.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "ui/ProgressBar.h"

class LevelProgressBar : public engine::Behaviour {
public:
    // Editor-set: the bar, and the labels at its ends.
    engine::Ref<Halvik::UI::ProgressBar> bar;
    engine::Ref<engine::ui::Label> currentLevelText;
    engine::Ref<engine::ui::Label> nextLevelText;

    // The share shown now, 0..1.
    float Shown() const { return shown_; }

    // Subscribed to GameC::OnLevelStart: the numbers of this level and the next, an empty bar.
    void Instance_OnLevelStart(int level);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float shown_ = 0;
    engine::Ref<engine::Transform> leftCharacter_;
};
