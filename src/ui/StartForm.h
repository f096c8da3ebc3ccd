// StartForm: a level-number splash. It has no lifecycle hook of its own: a form built on it
// calls InitInternal to put the panel up and ShowInternal to write the level and take the
// panel down textShowTime seconds later.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class StartForm : public engine::Behaviour {
public:
    // The splash panel and its level label (editor-set).
    engine::Ref<engine::GameObject> levelPanel;
    engine::Ref<engine::ui::Label> levelText;
    // Seconds the splash stays up (editor-set).
    float textShowTime = 2.0f;

protected:
    // Activates the splash panel.
    void InitInternal();
    // Writes the stored, zero-based level number, then deactivates the panel textShowTime
    // seconds later (a routine on this component, which must be active).
    void ShowInternal();
};
