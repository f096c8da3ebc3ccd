// GoddiesPickupBehaviour: sits, disabled, on ring and diamond pickups. Its enabled flag is the
// pickup's collected mark: the game controller enables it once, and from then on the pickup
// shrinks away and removes itself.
#pragma once

#include "engine/core/Component.h"

class GoddiesPickupBehaviour : public engine::Behaviour {};
