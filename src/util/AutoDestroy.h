// AutoDestroy: removes its scene object `sec` seconds after each time it is enabled (effects
// that clean up after themselves).
#pragma once

#include "engine/core/Component.h"

class AutoDestroy : public engine::Behaviour {
public:
    // Seconds of game time from enabling to removal.
    float sec = 1;

    // Asks the engine to remove this scene object `sec` seconds from now.
    void OnEnable() override;
};
