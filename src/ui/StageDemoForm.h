// StageDemoForm: a form that shows a progress bar from zero.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ProgressBar.h"

class StageDemoForm : public engine::Behaviour {
public:
    // The form's bar (editor-set).
    engine::Ref<Halvik::UI::ProgressBar> ProgressBar;

protected:
    // Sets the bar's progress to 0.
    void ShowInternal();
};
