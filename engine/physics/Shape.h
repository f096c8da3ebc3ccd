// Shape: a collider's shape in world space, and the geometric queries of physics on it:
// distance with a contact normal (negative when the shapes overlap) and rays.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Aabb {
    Vec3 min{0}, max{0};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Aabb Inflated(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
    Aabb Merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    Vec3 Center() const { return (min + max) * 0.5f; }
};

struct Shape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };

    Kind kind = Kind::Sphere;
    Vec3 center{0};   // box and sphere centre; the middle of a capsule's segment
    Vec3 axis[3]{};   // box: its unit axes in world space
    Vec3 half{0};     // box: half extents along those axes
    Vec3 segment{0};  // capsule: from the middle to one end of its segment
    float radius = 0;
    Aabb bounds;

    static Shape Box(Vec3 center, const Vec3 axes[3], Vec3 half);
    static Shape Sphere(Vec3 center, float radius);
    static Shape Capsule(Vec3 center, Vec3 segment, float radius);

    void Translate(Vec3 by) {
        center += by;
        bounds.min += by;
        bounds.max += by;
    }
};

// Where two shapes are closest: `distance` between their surfaces (negative: the depth of
// the overlap), `normal` the unit direction in which `b` would push `a` apart, `point` a
// world point of the contact.
struct ShapeContact {
    float distance = 0;
    Vec3 normal{0, 1, 0};
    Vec3 point{0};
};

// Fills `out` and returns true when the shapes are at most `maxDistance` apart.
bool Contact(const Shape& a, const Shape& b, float maxDistance, ShapeContact& out);

// The first point where a ray from `origin` along the unit `direction` enters the shape,
// within `maxDistance`. A ray that starts inside the shape does not hit it.
bool Raycast(const Shape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
             Vec3& normal);

// The slab test of a ray against a box, for the broad phase: true when [tMin, tMax] meets it.
bool RayHitsAabb(const Aabb& box, Vec3 origin, Vec3 inverseDirection, float tMax, float& tEnter);

}  // namespace engine
