// The level-file kinds of the track objects: the obstacles ("obstacle", "handSlap", "laser",
// "lava", "wall"), gates ("gate"), multiplier zones ("multiplier") and win volumes ("win"), with their
// members (documented in content/levels/README.md). Every obstacle kind can also move: "rotate" turns it
// through the tween library (ObjectRotateControl), "moveBack" slides it towards the character (MoveBack);
// what moves is marked with a Mover.
#pragma once

#include "content/LevelObjectKinds.h"

namespace content {

// Adds the kinds above to `kinds`.
void AddTrackObjectKinds(LevelObjectKinds& kinds);

}  // namespace content
