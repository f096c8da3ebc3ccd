// Physics: the front end game code uses for the current world's physics: rays, gravity and
// which layers collide.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;    // the collider hit
    Rigidbody* rigidbody = nullptr;  // its body, if it has one
    Vec3 point{0};                   // where the ray enters it, in world space
    Vec3 normal{0};                  // the surface normal there
    float distance = 0;              // from the ray's origin, in world units
};

class Physics {
public:
    // The nearest collider that a ray from `origin` along `direction` (any length but zero)
    // enters within `maxDistance`, among those whose object's layer is in `layerMask`.
    // Triggers are skipped unless `hitTriggers`; a collider the ray starts inside is not hit.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask = ~0,
                        bool hitTriggers = false);

    // Acceleration of dynamic bodies that use gravity, world units per second squared;
    // (0, -9.81, 0) unless changed. Each world has its own.
    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);

    // Colliders on layers `a` and `b` (0..31) neither touch nor push each other while the
    // pair is ignored. All pairs collide unless changed. Each world has its own matrix.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // Re-reads every static collider (pose, size, trigger flag, layer) now; needed only after
    // moving or changing a static collider (one without a body) that is already enabled.
    static void SyncTransforms();
};

}  // namespace engine
