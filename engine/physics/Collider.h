// Colliders: the shapes of physics. A collider without a rigid body (on its object or a
// parent) is static. Sizes are in the object's local units and scale with its transform.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    // A trigger reports overlaps (OnTrigger*) and never pushes anything.
    bool isTrigger = false;
    // Centre of the shape in the object's local space.
    Vec3 center{0};

    // The body this collider moves with (on its object or the nearest parent), or nullptr.
    Rigidbody* AttachedRigidbody() const;
    // World-space bounds of the shape.
    struct Bounds {
        Vec3 min, max;
    };
    virtual Bounds WorldBounds() const = 0;

    // Part of the physics scene while the collider is enabled and its object active.
    void OnEnable() override;
    void OnDisable() override;

    // Internal index of the physics world, -1 while not registered.
    int physicsSlot = -1;
};

// A box of `size` (full extents), centred on `center`.
class BoxCollider : public Collider {
public:
    Vec3 size{1};
    Bounds WorldBounds() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Bounds WorldBounds() const override;
};

// A capsule along a local axis (direction 0: x, 1: y, 2: z); `height` is the full length
// including both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    Bounds WorldBounds() const override;
};

}  // namespace engine
