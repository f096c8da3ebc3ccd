// GoddiesPickupBehaviour: sits, disabled, on ring and diamond pickups. Its enabled flag is the
// pickup's collected mark: the game controller enables it once, and from then on the pickup
// triggers nothing more, shrinks to nothing in kShrinkTime and is destroyed the frame after.
#pragma once

#include "engine/core/Component.h"

class GoddiesPickupBehaviour : public engine::Behaviour {
public:
    // Seconds the collected pickup takes to shrink away.
    static constexpr float kShrinkTime = 0.15f;

    // Runs once, in the first frame update after the controller enabled the component.
    void Start() override;
};
