// Destroyeble: spawns the broken version of an obstacle in its place. The obstacle calls
// Destroy() when a hit removes it, and removes its own object itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Destroyeble : public engine::Behaviour {
public:
    // Seconds a broken version lives.
    static constexpr float kBrokenVersionLifetime = 3.0f;

    // Editor-set: the broken version's object template; may be absent (then nothing spawns).
    engine::Ref<engine::GameObject> destroyedVersion;

    // Spawns the broken version without a parent at this object's world position and rotation,
    // with this object's local scale, and removes it kBrokenVersionLifetime seconds later. Does
    // not destroy this object.
    void Destroy();
};
