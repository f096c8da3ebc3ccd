// Procedural meshes: their counts and bounds, flat outward normals, the on-screen winding, closed
// surfaces; assembling pieces; the stretch blend shape.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "VectorMatchers.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"

namespace {

using engine::Mesh;
using engine::Primitives;
using engine::Vec3;

struct Shape {
    const char* what;
    Mesh mesh;
    size_t vertices, indices;
    Vec3 min, max;
    bool closed;
    // Faces point away from `inside`, or for a ring from the nearest point of its tube's axis.
    bool ring = false;
    Vec3 inside{0};
};

// Where "inside" is for a face around `at` (a ring's axis circle has radius 1).
Vec3 Inside(const Shape& shape, Vec3 at) {
    if (!shape.ring) return shape.inside;
    const Vec3 flat(at.x, 0, at.z);
    return glm::normalize(flat) * 1.0f;
}

// Sides 8, cap bands 8 / 4 = 2: a cap has 3·8 + 4·8 = 56 vertices, 24 + 48 = 72 indices.
std::vector<Shape> Shapes() {
    const float s60 = std::sin(engine::math::kPi / 3);
    return {
        {"box", Primitives::Box({2, 4, 6}), 24, 36, {-1, -2, -3}, {1, 2, 3}, true},
        {"plane", Primitives::Plane(4, 2), 4, 6, {-2, 0, -1}, {2, 0, 1}, false, false, {0, -1, 0}},
        {"cylinder of 8 sides",
         Primitives::Cylinder(0.5f, 2, 8),
         48,
         84,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         true},
        {"too few sides count as 3",
         Primitives::Cylinder(1, 1, 1),
         18,
         24,
         {-0.5f, -0.5f, -s60},
         {1, 0.5f, s60},
         true},
        {"torus 12 x 6",
         Primitives::Torus(1, 0.25f, 12, 6),
         288,
         432,
         {-1.25f, -0.25f * s60, -1.25f},
         {1.25f, 0.25f * s60, 1.25f},
         true,
         true},
        {"sphere 4 x 8", Primitives::Sphere(2, 4, 8), 48 + 64, 48 + 96, {-2, -2, -2}, {2, 2, 2}, true},
        {"capsule with a straight part",
         Primitives::Capsule(0.5f, 3, 8),
         2 * 56 + 32,
         2 * 72 + 48,
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         true},
        {"capsule all caps",
         Primitives::Capsule(0.5f, 1, 8),
         2 * 56,
         2 * 72,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         true},
        {"capsule shorter than its caps",
         Primitives::Capsule(0.5f, 0.2f, 4),
         2 * 12,
         2 * 12,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         true},
        {"octahedron", Primitives::Octahedron(1.5f), 24, 24, {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}, true},
    };
}

// Every triangle of `mesh` is flat-shaded, faces away from its inside and winds counter-clockwise
// on screen from outside, that is, in the engine's left-handed space, with cross(b - a, c - a)
// against its normal.
void ExpectFlatOutwardFaces(const Shape& shape) {
    const Mesh& mesh = shape.mesh;
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        SCOPED_TRACE("triangle " + std::to_string(t / 3));
        const uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        ASSERT_LT(std::max({ia, ib, ic}), mesh.vertices.size());
        const Vec3 a = mesh.vertices[ia], b = mesh.vertices[ib], c = mesh.vertices[ic];
        const Vec3 n = mesh.normals[ia];
        EXPECT_NEAR(glm::length(n), 1, 1e-5);
        EXPECT_EQ(mesh.normals[ib], n) << "flat: one normal per face";
        EXPECT_EQ(mesh.normals[ic], n);
        const Vec3 cross = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(cross), 1e-6) << "no degenerate triangles";
        EXPECT_NEAR(glm::dot(glm::normalize(cross), n), -1, 1e-4) << "the normal is the face's own";
        const Vec3 centre = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(n, centre - Inside(shape, centre)), 0) << "outward";
    }
}

// Closed and consistently wound: every edge, walked a → b by one triangle, is walked b → a by
// exactly one other (positions compared, since faces share no vertices).
void ExpectClosed(const Mesh& mesh) {
    auto key = [](Vec3 p) {
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    using Key = decltype(key(Vec3(0)));
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Vec3 a = mesh.vertices[mesh.indices[t + e]];
            const Vec3 b = mesh.vertices[mesh.indices[t + (e + 1) % 3]];
            ++edges[{key(a), key(b)}];
        }
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "an edge walked twice the same way";
        const auto back = edges.find({edge.second, edge.first});
        EXPECT_TRUE(back != edges.end() && back->second == 1) << "an open or inconsistently wound edge";
    }
}

TEST(Primitives, ShapesHaveTheirCountsBoundsAndFlatOutwardFaces) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.what);
        EXPECT_EQ(shape.mesh.vertices.size(), shape.vertices);
        EXPECT_EQ(shape.mesh.indices.size(), shape.indices);
        EXPECT_TRUE(shape.mesh.colors.empty());
        Vec3 lo(1e9f), hi(-1e9f);
        for (const Vec3& v : shape.mesh.vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        EXPECT_TRUE(NearEach(lo, shape.min, 1e-4f));
        EXPECT_TRUE(NearEach(hi, shape.max, 1e-4f));
        ExpectFlatOutwardFaces(shape);
        if (shape.closed) ExpectClosed(shape.mesh);
    }
}

// The winding as a camera of the engine sees it: a face turned towards the camera runs
// counter-clockwise in screen pixels (y up).
TEST(Primitives, FacesTowardsTheCameraRunCounterClockwiseOnScreen) {
    TestWorld w;
    auto* object = w.Create("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    object->GetTransform()->SetPosition({0.8f, 0.7f, -6});
    const Mesh mesh = Primitives::Box({1, 1, 1});
    int seen = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[t]];
        const Vec3 toCamera = object->GetTransform()->Position() - a;
        if (glm::dot(mesh.normals[mesh.indices[t]], toCamera) <= 0) continue;
        ++seen;
        const Vec3 sa = camera->WorldToScreenPoint(a);
        const Vec3 sb = camera->WorldToScreenPoint(mesh.vertices[mesh.indices[t + 1]]);
        const Vec3 sc = camera->WorldToScreenPoint(mesh.vertices[mesh.indices[t + 2]]);
        const float area = (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
        EXPECT_GT(area, 0) << "triangle " << t / 3;
    }
    EXPECT_EQ(seen, 6) << "the front, the top and the right side, two triangles each";
}

TEST(Primitives, AppendMovesPaintsAndKeepsTheWindingOfMirroredPieces) {
    Mesh body;
    engine::Primitives::Append(body, Primitives::Box({1, 1, 1}), Primitives::Place({0, 1, 0}), {1, 0, 0, 1});
    // A mirrored, turned and squashed copy beside it.
    const engine::Mat4 mirror = Primitives::Place({3, 0, 0}, {0, 30, 0}, {-1, 2, 0.5f});
    engine::Primitives::Append(body, Primitives::Octahedron(1), mirror, {0, 0, 1, 1});
    ASSERT_EQ(body.vertices.size(), 24u + 24u);
    ASSERT_EQ(body.colors.size(), body.vertices.size());
    EXPECT_EQ(body.colors.front(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(body.colors.back(), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(body.indices[36], 24u) << "the second piece's indices follow the first's vertices";

    // Each piece on its own is still closed, flat and facing out from its centre.
    Mesh box, octahedron;
    box.vertices.assign(body.vertices.begin(), body.vertices.begin() + 24);
    box.normals.assign(body.normals.begin(), body.normals.begin() + 24);
    box.indices.assign(body.indices.begin(), body.indices.begin() + 36);
    for (Vec3& v : box.vertices) v -= Vec3(0, 1, 0);
    octahedron.vertices.assign(body.vertices.begin() + 24, body.vertices.end());
    octahedron.normals.assign(body.normals.begin() + 24, body.normals.end());
    for (Vec3& v : octahedron.vertices) v -= Vec3(3, 0, 0);
    for (size_t i = 36; i < body.indices.size(); ++i) octahedron.indices.push_back(body.indices[i] - 24);
    for (const Shape& piece :
         {Shape{"box", box, 0, 0, {}, {}, true}, Shape{"mirrored", octahedron, 0, 0, {}, {}, true}}) {
        SCOPED_TRACE(piece.what);
        ExpectFlatOutwardFaces(piece);
        ExpectClosed(piece.mesh);
    }

    // Vertices that came without colours turn white when painted ones join them.
    Mesh plain = Primitives::Plane(1, 1);
    engine::Primitives::Append(plain, Primitives::Plane(1, 1), Primitives::Place({0, 1, 0}), {0, 1, 0, 1});
    ASSERT_EQ(plain.colors.size(), 8u);
    EXPECT_EQ(plain.colors[0], (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(plain.colors[4], (engine::Color{0, 1, 0, 1}));
}

TEST(Primitives, TheStretchShapeLiftsWhatLiesAboveTheCut) {
    // A neck: a cylinder from y 0 to 1, a head box above it; the cut just above the neck's foot.
    Mesh neck;
    engine::Primitives::Append(neck, Primitives::Cylinder(0.1f, 1, 6), Primitives::Place({0, 0.5f, 0}), {});
    engine::Primitives::Append(neck, Primitives::Box({0.4f, 0.4f, 0.4f}), Primitives::Place({0, 1.2f, 0}),
                               {});
    const int index = Primitives::AddStretchBlendShape(neck, "NeckStretch", {0, 2, 0}, 0.05f, 0.8f);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(neck.GetBlendShapeIndex("NeckStretch"), 0);
    EXPECT_EQ(Primitives::AddStretchBlendShape(neck, "Other", {1, 0, 0}, 0, 1), 1);

    std::vector<Vec3> out;
    const std::vector<float> half = {50, 0};
    neck.BlendedVertices(half, out);
    ASSERT_EQ(out.size(), neck.vertices.size());
    float top = -1e9f;
    for (size_t i = 0; i < out.size(); ++i) {
        const Vec3 v = neck.vertices[i];
        EXPECT_TRUE(NearEach(out[i], v.y > 0.05f ? v + Vec3(0, 0.4f, 0) : v, 1e-4f));
        top = std::max(top, out[i].y);
    }
    EXPECT_NEAR(top, 1.4f + 0.4f, 1e-5) << "the head rides up on the neck";
}

}  // namespace
