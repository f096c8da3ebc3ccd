// The geometry under every contact: distances and push-out normals between shapes, and rays.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/physics/Shape.h"

namespace {

using engine::Shape;
using engine::Vec3;

// Takes half extents, unlike StaticBox, which takes full ones. The box's axes are the unit axes
// turned by the Euler degrees.
Shape Box(Vec3 center, Vec3 half, Vec3 degrees = Vec3(0)) {
    const engine::Quat q = engine::math::FromEuler(degrees);
    const Vec3 axes[3] = {q * Vec3(1, 0, 0), q * Vec3(0, 1, 0), q * Vec3(0, 0, 1)};
    return Shape::Box(center, axes, half);
}
Shape Ball(Vec3 center, float radius) {
    return Shape::Sphere(center, radius);
}
// A capsule whose segment runs from centre - segment to centre + segment.
Shape Pill(Vec3 center, Vec3 segment, float radius) {
    // `segment` is half the core line, so an upright pill with segment 0.5 and radius 0.4 reaches
    // 0.9 above and below its centre.
    return Shape::Capsule(center, segment, radius);
}

// The top face is at y = -0.5 + 0.5 = 0, so heights in the table read directly as heights above
// the floor.
const Shape kFloor = Box({0, -0.5f, 0}, {5, 0.5f, 5});
// Serves as each component of a unit vector at 45 degrees, and as the centre-to-edge distance of a
// box with half extent 0.5.
constexpr float kHalfSqrt2 = 0.70710678f;

// Distances are signed: positive for a gap, zero for touching, negative for the depth of an
// overlap. Swapping the shapes flips the normal, as the sphere on a box and the box under a sphere
// show.
TEST(Shapes, DistanceAndTheNormalThatPushesTheFirstShapeOut) {
    struct Case {
        std::string what;
        Shape a, b;
        float distance;
        Vec3 normal;  // from b towards a
    };
    const std::vector<Case> cases = {
        {"spheres apart", Ball({0, 2, 0}, 0.5f), Ball({0, 0, 0}, 0.5f), 1.0f, {0, 1, 0}},
        {"sphere on a box face", Ball({0, 1.5f, 0}, 0.5f), Box({0, 0, 0}, Vec3(1)), 0.0f, {0, 1, 0}},
        {"sphere off a box edge",
         Ball({2, 2, 0}, 0.5f),
         Box({0, 0, 0}, Vec3(1)),
         std::sqrt(2.0f) - 0.5f,
         {kHalfSqrt2, kHalfSqrt2, 0}},
        // The centre is 0.2 under the top face: leave through it.
        {"sphere centre inside a box", Ball({0, 0.8f, 0}, 0.5f), Box({0, 0, 0}, Vec3(1)), -0.7f, {0, 1, 0}},
        {"box under a sphere", Box({0, 0, 0}, Vec3(1)), Ball({0, 1.5f, 0}, 0.5f), 0.0f, {0, -1, 0}},
        {"upright capsule standing on the floor",
         Pill({0, 0.9f, 0}, {0, 0.5f, 0}, 0.4f),
         kFloor,
         0.0f,
         {0, 1, 0}},
        {"capsule lying in the floor", Pill({0, 0.25f, 0}, {0.7f, 0, 0}, 0.3f), kFloor, -0.05f, {0, 1, 0}},
        // The lower end (1.3, 1.4) is nearest the box edge (1, 1): 0.3 across, 0.4 up.
        {"capsule over a box edge",
         Pill({1.3f, 1.9f, 0}, {0, 0.5f, 0}, 0.4f),
         Box({0, 0, 0}, Vec3(1)),
         0.1f,
         {0.6f, 0.8f, 0}},
        {"crossed capsules",
         Pill({0, 1, 0}, {1, 0, 0}, 0.25f),
         Pill({0, 0, 0}, {0, 0, 1}, 0.25f),
         0.5f,
         {0, 1, 0}},
        {"sphere over a tilted slab",
         Ball({0, 1, 0}, 0.2f),
         Box({0, 0, 0}, {1, 0.1f, 1}, {0, 0, 30}),
         std::cos(engine::math::kPi / 6) - 0.1f - 0.2f,
         {-0.5f, std::cos(engine::math::kPi / 6), 0}},
        {"boxes stacked", Box({0, 0.99f, 0}, Vec3(0.5f)), Box({0, 0, 0}, Vec3(0.5f)), -0.01f, {0, 1, 0}},
        {"boxes side by side", Box({3, 0, 0}, Vec3(1)), Box({0, 0, 0}, Vec3(1)), 1.0f, {1, 0, 0}},
        {"turned box flat on the floor",
         Box({0, 0.48f, 0}, Vec3(0.5f), {0, 45, 0}),
         kFloor,
         -0.02f,
         {0, 1, 0}},
        // Standing on an edge, its lowest edge dips 0.0071 into the floor: pushed straight up.
        {"box on its edge", Box({0, 0.7f, 0}, Vec3(0.5f), {0, 0, 45}), kFloor, 0.7f - kHalfSqrt2, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ShapeContact contact;
        // The limit of 10 is beyond every gap in the table, so each pair must report a contact,
        // overlapping or not.
        ASSERT_TRUE(engine::Contact(c.a, c.b, 10.0f, contact));
        EXPECT_NEAR(contact.distance, c.distance, 1e-4f);
        EXPECT_NEAR(contact.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(contact.normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(contact.normal.z, c.normal.z, 1e-3f);
        // Farther apart than asked for: no contact.
        engine::ShapeContact none;
        // The limit is compared with the signed distance, so this holds for overlaps too: the
        // capsule 0.05 deep in the floor gives no contact at a limit of -0.055.
        EXPECT_FALSE(engine::Contact(c.a, c.b, c.distance - 0.005f, none));
    }
}

// A ray that starts inside a shape misses it, even though it would cross the surface on its way
// out.
TEST(Shapes, RaysEnterShapesFromOutsideOnly) {
    struct Case {
        std::string what;
        Shape shape;
        Vec3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
        Vec3 normal;
    };
    // The core line runs from y = -1 to 1, and the caps reach y = -1.5 and 1.5.
    const Shape pill = Pill({0, 0, 0}, {0, 1, 0}, 0.5f);
    // The turned box has its near edge at z = -1.414 when x = 0; at x = 0.3 the face has receded
    // to -1.114, so the ray travels 3.886. The inside start at y = 1.2 is past the core line's end
    // but still within the cap. The ray passing by runs at z = 0.6, just outside the radius of
    // 0.5.
    const std::vector<Case> cases = {
        {"sphere", Ball({0, 0, 0}, 1), {0, 0, -5}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        {"box", Box({0, 0, 0}, Vec3(1)), {0, 0, -5}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        // Turned 45 degrees: the ray at x = 0.3 enters the face that looks to +x and -z.
        {"turned box",
         Box({0, 0, 0}, Vec3(1), {0, 45, 0}),
         {0.3f, 0, -5},
         {0, 0, 1},
         100,
         true,
         5 - (std::sqrt(2.0f) - 0.3f),
         {kHalfSqrt2, 0, -kHalfSqrt2}},
        {"capsule side", pill, {-5, 0.5f, 0}, {1, 0, 0}, 100, true, 4.5f, {-1, 0, 0}},
        {"capsule cap", pill, {0, 5, 0}, {0, -1, 0}, 100, true, 3.5f, {0, 1, 0}},
        {"starting inside a sphere", Ball({0, 0, 0}, 1), {0, 0, 0.5f}, {0, 0, 1}, 100, false, 0, {}},
        {"starting inside a box", Box({0, 0, 0}, Vec3(1)), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        {"starting inside a capsule", pill, {0, 1.2f, 0}, {0, 1, 0}, 100, false, 0, {}},
        {"pointing away", Ball({0, 0, 0}, 1), {0, 0, -5}, {0, 0, -1}, 100, false, 0, {}},
        {"too short", Ball({0, 0, 0}, 1), {0, 0, -5}, {0, 0, 1}, 3.9f, false, 0, {}},
        {"passing by", pill, {-5, 0, 0.6f}, {1, 0, 0}, 100, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float distance = -1;
        Vec3 normal(0);
        ASSERT_EQ(engine::Raycast(c.shape, c.origin, c.direction, c.maxDistance, distance, normal), c.hit);
        // After a miss the outputs are not compared, so the test sets no rule for what Raycast
        // leaves in them.
        if (!c.hit) continue;
        EXPECT_NEAR(distance, c.distance, 1e-4f);
        EXPECT_NEAR(normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(normal.z, c.normal.z, 1e-3f);
    }
}

}  // namespace
