// The pickups a level file can place along its track: "ring" and "diamond" (taken by running
// through them) and "giantRing" (an arch that hands out a run of rings). Documented for level
// designers in content/levels/README.md.
#pragma once

#include "engine/core/Math.h"

namespace content {

class LevelObjectKinds;

// Where the pickups float: the centre of a ring or diamond above the ground, and the radius
// of the trigger the character's collider must touch (world units).
inline constexpr float kPickupHeight = 0.9f;
inline constexpr float kPickupTriggerRadius = 0.4f;
// A giant ring: the arch's centre above the ground, its radius, and the trigger across its
// opening (full extents: across, up, along the track).
inline constexpr float kGiantRingHeight = 1.45f;
inline constexpr float kGiantRingRadius = 1.25f;
inline constexpr engine::Vec3 kGiantRingTriggerSize{2.2f, 2.6f, 0.5f};
// The largest "ringCount" a file may give a giant ring.
inline constexpr int kMaxGiantRingCount = 1000;

// Adds "ring", "diamond" and "giantRing" to `kinds`.
void AddPickupKinds(LevelObjectKinds& kinds);

}  // namespace content
