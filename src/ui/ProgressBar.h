// ProgressBar: a HUD widget of a filled image and a percentage or step text. Nothing in the
// game drives it; its operations are for controls and animations set up in the screens.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Halvik::UI {

class ProgressBar : public engine::Behaviour {
public:
    // The filled image and the text (editor-set).
    engine::Ref<engine::ui::Image> bar;
    engine::Ref<engine::ui::Label> text;
    // "{0}" is the percentage, or the step with "{1}" the step count (editor-set).
    std::string format = "{0} %";

    // A fraction 0..1: the fill amount, and the text with progress x 100 (0.5 reads "50 %").
    void SetProgress(float progress);
    // Step `current` of `count` (count above 0): fill current / count, text with both numbers.
    void SetProgress(int current, int count);
    // SetProgress(0).
    void Reset();

protected:
    // SetProgress(0), for a form built on the bar.
    void InitInternal();
};

}  // namespace Halvik::UI
