// CanvasGroupUI: a panel that fades in and out as a whole through the canvas group on its own
// scene object. Show activates the panel and fades it up; Hide fades it down and deactivates
// it at the end. Each stops the fade in progress first, so a Show during a fade-out cancels
// the deactivation and fades back up from the alpha reached.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class CanvasGroupUI : public engine::Behaviour {
public:
    // Seconds of each fade (editor-set).
    float fadeTime = 0.2f;
    // The canvas group of this scene object, looked up at creation.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    // Activates the panel and fades it to alpha 1 over fadeTime.
    virtual void Show();
    // Fades the panel to alpha 0 over fadeTime (the full time even from alpha 0), then
    // deactivates it. Nothing to fade on a panel that is already inactive.
    virtual void Hide();

    void Awake() override;

protected:
    // The canvas group, looked up now if creation has not run yet (a panel shown or hidden
    // before it was ever active); nullptr when the object has none (then only the active
    // state changes).
    engine::ui::CanvasGroup* Group();
};
