// WinUI: the win panel. Shown, it writes the level's diamonds, the multiplier reached and
// their product, lets its continue button respond and plays its effects. The button's click
// listener raises OnContinueButtonPreased (the game controller re-books the coins); the
// button's second binding, Hide, fades the panel out and takes the next level.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/CanvasGroupUI.h"

class WinUI : public CanvasGroupUI {
public:
    // Raised when the win panel's button is clicked.
    engine::Event<> OnContinueButtonPreased;

    // Played, in list order, each time the panel is shown (editor-set).
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    // The continue button (editor-set).
    engine::Ref<engine::ui::Button> button;
    // The diamonds of the level, "x" and the multiplier, and their product (editor-set).
    engine::Ref<engine::ui::Label> DiamondsCollected;
    engine::Ref<engine::ui::Label> DiamondsMultiplaer;
    engine::Ref<engine::ui::Label> DiamondsTotal;

    // Fades in; the button responds from this call on (a click during the fade works).
    void Show() override;
    // Fades out, stops the button responding and starts the next level (GameC::NextLevel).
    void Hide() override;

    // The button's click listener: raises OnContinueButtonPreased. Show puts it on the
    // button's listeners unless it is there already (the screens bind it ahead of Hide, so
    // that the coins are re-booked before the next level starts); it is there once at most.
    void OnButtonClick();

    void OnDestroy() override;
};
