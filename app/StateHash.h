// StateHash: one number for where a run ended, so two runs can be compared at a glance. The
// report of --report (and the page's ringrun.report()) carries it as "state_hash".
#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// A hash (64-bit FNV-1a, as 16 hex digits) of the game's state now: every object of the loaded
// scenes and of the survivors' scene, walked from the roots in creation order, by name,
// active flag and local transform (bit for bit); then the save record's text and the ring
// count. The same seed and input give the same hash; any moved, renamed or switched object
// changes it. Object templates are not part of it.
std::string StateHash(engine::World& world);

}  // namespace app
