// Colliders: the shapes of physics. A collider without a rigid body (on its object or a
// parent) is static. Sizes are in the object's local units and scale with its transform.
//
// Static colliders are read when they join the physics scene (at the next physics step or
// query after they were enabled); one that is moved afterwards needs a (kinematic) body, or a
// call to Physics::SyncTransforms(). Colliders with a body are read at every step. Which body
// a collider belongs to is settled when it or a body above it is enabled: one moved under
// another body with SetParent keeps its old one until it is enabled again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsSlot.h"

namespace engine {

class Rigidbody;
struct Shape;

class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTrigger*) and never pushes anything.
    bool isTrigger = false;
    // Centre of the shape in the object's local space.
    Vec3 center{0};

    // The body this collider moves with: the nearest enabled body on its object or a parent,
    // or nullptr (a static collider).
    Rigidbody* AttachedRigidbody() const;
    // World-space bounds of the shape, from the transform as it is now.
    struct Bounds {
        Vec3 min, max;
    };
    virtual Bounds WorldBounds() const;
    // The shape in world space, from the transform and fields as they are now.
    virtual Shape WorldShape() const = 0;

    // The fields the world shape is made of besides the transform: while neither they nor
    // the transform's ChangeStamp changed, WorldShape gives what it gave before.
    struct ShapeKey {
        Vec3 center{0};
        Vec3 size{0};  // a box's size; a sphere's or capsule's radius, height, direction
        bool trigger = false;
        friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
    };
    virtual ShapeKey Key() const = 0;

    // Part of the physics scene while the collider is enabled and its object active. Leaving
    // it ends the collider's contacts at once, with their exits (see PhysicsWorld).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Registration in the physics world; a copy is not registered.
    PhysicsSlot physicsSlot;
};

// A box of `size` (full extents), centred on `center`, turned and scaled with the transform.
class BoxCollider : public Collider {
public:
    Vec3 size{1};
    Shape WorldShape() const override;
    ShapeKey Key() const override { return {center, size, isTrigger}; }
};

// A sphere; the radius scales with the largest axis of the transform's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Shape WorldShape() const override;
    ShapeKey Key() const override { return {center, Vec3(radius, 0, 0), isTrigger}; }
};

// A capsule along a local axis (direction 0: x, 1: y, 2: z); `height` is the full length
// including both caps (never less than two radii). The height scales with the scale of that
// axis, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    Shape WorldShape() const override;
    ShapeKey Key() const override {
        return {center, Vec3(radius, height, static_cast<float>(direction)), isTrigger};
    }
};

}  // namespace engine
