// StageProgress: a row of stage markers, each inactive, in progress or done. Nothing in the
// game drives it; its operations are for controls and animations set up in the screens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class StageProgress : public engine::Behaviour {
public:
    // One marker and its three looks (all editor-set).
    struct Stage {
        engine::Ref<engine::ui::Image> image;
        std::string inactiveSprite;
        std::string inProgressSprite;
        std::string doneSprite;

        void Inactive();
        void InProgress();
        void Done();
    };

    // The stages, in order (editor-set).
    std::vector<Stage> stages;

    // Every stage inactive, then the first in progress (nothing without stages).
    void Reset();
    // Stage `stage` (1-based) done and the next, if any, in progress; a number outside
    // 1..stages changes nothing.
    void EndStage(int stage);

protected:
    // Reset(), for a form built on the indicator.
    void InitInternal();
};
