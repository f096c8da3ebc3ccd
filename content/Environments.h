// The environments the game walks through (scenery, water, fog, sky), and the scenery
// objects they switch.
#pragma once

#include "levels/EnvironementController.h"

namespace content {

// Builds the scenery (a group of buildings, a fog plane, two waters, the sun) in the scene being built
// and fills the controller's environment list.
void BuildEnvironments(EnvironementController& controller);

}  // namespace content
