// PauseScreen: holds the game while the application is paused (a desktop window that lost the
// focus or was iconified, a hidden page or app) and shows its panel until the player taps it:
// a run does not go on while nobody looks, nor the moment the window comes back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class PauseScreen : public engine::Behaviour {
public:
    // Editor-set: the screen shown while held (inactive until then), and the button over all
    // of it that goes on.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Button> resumeButton;

    // Held since the application was paused, until the tap.
    bool IsHolding() const { return holding_; }
    // The tap: the panel goes and the game goes on at the time scale it had.
    void Resume();

    void Awake() override;
    void OnDestroy() override;
    // Paused: the game holds (time scale 0) and the panel shows. Resumed: it stays held.
    void OnApplicationPause(bool paused) override;

private:
    bool holding_ = false;
    float heldScale_ = 1;
};
