// SceneryClearance: keeps the town's blocks off the line of sight to a level's track. It sits
// on a level's root; when the level starts it hides every building of the environment that
// stands within `clearance` of the level's ground (the camera follows the character a few
// units behind and above, so a block near the track would stand between the camera and the
// track at some corner or at the finish) and shows the others again.
#pragma once

#include <vector>

#include "content/LevelLayout.h"
#include "engine/core/Component.h"

namespace content {

class SceneryClearance : public engine::Behaviour {
public:
    // The ground of the level's pieces and its finish, world xz.
    std::vector<GroundRect> ground;
    // World units between a building's footprint and the nearest ground.
    float clearance = 24;

    // Shows or hides each building under the environment's buildings.
    void Apply() const;
    void Start() override { Apply(); }
};

}  // namespace content
