// LoseUI: the lose panel. Shown, its retry button responds; the button's binding, Hide, fades
// the panel out and restarts the same level.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/CanvasGroupUI.h"

class LoseUI : public CanvasGroupUI {
public:
    // The retry button (editor-set).
    engine::Ref<engine::ui::Button> button;

    // Fades in; the button responds from this call on.
    void Show() override;
    // Fades out, stops the button responding and restarts the level (GameC::RestartLevel).
    void Hide() override;
};
