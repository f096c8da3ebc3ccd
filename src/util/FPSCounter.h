// FPSCounter: shows how many frames each window of at least one second of game time held,
// refreshed about once a second; empty (or as the scene left it) during the first second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Label.h"

class FPSCounter : public engine::Behaviour {
public:
    // The label (editor-set).
    engine::Ref<engine::ui::Label> counterText;

    // Starts counting.
    void Start() override;

private:
    // Counts one window, shows it, and hands over to a new count.
    engine::Routine Count();
};
