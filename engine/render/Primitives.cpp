#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {
namespace {

// Adds one flat face: a convex polygon, its corners in order around it (either way round),
// whose outside is towards `outside`. The corners get the face's own normal and are fanned
// into triangles that wind counter-clockwise on screen when seen from outside.
void AddFace(Mesh& mesh, std::span<const Vec3> corners, Vec3 outside) {
    // Newell's normal of the corners in the order given (right-handed, in coordinates).
    Vec3 normal(0);
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3& a = corners[i];
        const Vec3& b = corners[(i + 1) % corners.size()];
        normal += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    // Seen on screen in the left-handed space, an order that runs round the outward normal by
    // the right-hand rule looks clockwise: that order is walked backwards.
    const bool reverse = glm::dot(normal, outside) > 0;
    if (!reverse) normal = -normal;
    normal = glm::normalize(normal);

    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        mesh.vertices.push_back(corners[reverse ? n - 1 - i : i]);
        mesh.normals.push_back(normal);
    }
    for (uint32_t k = 1; k + 1 < n; ++k) {
        mesh.indices.insert(mesh.indices.end(), {first, first + k, first + k + 1});
    }
}

void AddFace(Mesh& mesh, std::initializer_list<Vec3> corners, Vec3 outside) {
    AddFace(mesh, std::span<const Vec3>(corners.begin(), corners.size()), outside);
}

Vec3 Centroid(std::initializer_list<Vec3> points) {
    Vec3 sum(0);
    for (const Vec3& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

// A point on a circle of `radius` in the xz plane at height y, `turn` of the way round.
Vec3 OnCircle(float radius, float y, float turn) {
    const float angle = turn * 2 * math::kPi;
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Latitude bands of a round shape: ring i of `points` lies at `heights[i]` with `radii[i]`,
// the first and last may be poles (radius 0). Faces point away from `centres[i]`, the centre
// of the band between ring i and i + 1 (the origin for a sphere, the capsule's cap centres).
struct Band {
    float topY, topRadius, bottomY, bottomRadius;
    Vec3 centre;
};

void AddBand(Mesh& mesh, const Band& band, int segments) {
    for (int j = 0; j < segments; ++j) {
        const float t0 = static_cast<float>(j) / static_cast<float>(segments);
        const float t1 = static_cast<float>(j + 1) / static_cast<float>(segments);
        const Vec3 a = OnCircle(band.topRadius, band.topY, t0);
        const Vec3 b = OnCircle(band.topRadius, band.topY, t1);
        const Vec3 c = OnCircle(band.bottomRadius, band.bottomY, t1);
        const Vec3 d = OnCircle(band.bottomRadius, band.bottomY, t0);
        if (band.topRadius == 0) {
            AddFace(mesh, {a, c, d}, Centroid({a, c, d}) - band.centre);
        } else if (band.bottomRadius == 0) {
            AddFace(mesh, {a, b, d}, Centroid({a, b, d}) - band.centre);
        } else {
            AddFace(mesh, {a, b, c, d}, Centroid({a, b, c, d}) - band.centre);
        }
    }
}

}  // namespace

Mesh Primitives::Box(Vec3 size) {
    Mesh mesh;
    mesh.name = "Box";
    const Vec3 h = size * 0.5f;
    // For each axis and side: the face's centre direction and its two in-plane axes.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            Vec3 n(0), u(0), v(0);
            n[axis] = side;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            const Vec3 c = n * h;
            const Vec3 du = u * h, dv = v * h;
            AddFace(mesh, {c - du - dv, c + du - dv, c + du + dv, c - du + dv}, n);
        }
    }
    return mesh;
}

Mesh Primitives::Plane(float width, float depth) {
    Mesh mesh;
    mesh.name = "Plane";
    const float x = width / 2, z = depth / 2;
    AddFace(mesh, {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}}, math::kUp);
    return mesh;
}

Mesh Primitives::Cylinder(float radius, float height, int sides) {
    sides = std::max(sides, 3);
    Mesh mesh;
    mesh.name = "Cylinder";
    const float top = height / 2, bottom = -height / 2;
    AddBand(mesh, {top, radius, bottom, radius, Vec3(0)}, sides);
    std::vector<Vec3> cap(static_cast<size_t>(sides));
    for (float y : {top, bottom}) {
        for (int j = 0; j < sides; ++j) {
            cap[static_cast<size_t>(j)] =
                OnCircle(radius, y, static_cast<float>(j) / static_cast<float>(sides));
        }
        AddFace(mesh, cap, Vec3(0, y, 0));
    }
    return mesh;
}

Mesh Primitives::Torus(float majorRadius, float minorRadius, int rings, int sides) {
    rings = std::max(rings, 3);
    sides = std::max(sides, 3);
    Mesh mesh;
    mesh.name = "Torus";
    // Point `v` of the way round the tube at `u` of the way round the ring.
    auto point = [&](float u, float v) {
        const float tube = v * 2 * math::kPi;
        return OnCircle(majorRadius + minorRadius * std::cos(tube), minorRadius * std::sin(tube), u);
    };
    for (int i = 0; i < rings; ++i) {
        const float u0 = static_cast<float>(i) / static_cast<float>(rings);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(rings);
        const Vec3 tubeCentre = OnCircle(majorRadius, 0, (u0 + u1) / 2);
        for (int j = 0; j < sides; ++j) {
            const float v0 = static_cast<float>(j) / static_cast<float>(sides);
            const float v1 = static_cast<float>(j + 1) / static_cast<float>(sides);
            const Vec3 a = point(u0, v0), b = point(u1, v0), c = point(u1, v1), d = point(u0, v1);
            AddFace(mesh, {a, b, c, d}, Centroid({a, b, c, d}) - tubeCentre);
        }
    }
    return mesh;
}

Mesh Primitives::Sphere(float radius, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    Mesh mesh;
    mesh.name = "Sphere";
    for (int i = 0; i < rings; ++i) {
        const float a0 = math::kPi * static_cast<float>(i) / static_cast<float>(rings);
        const float a1 = math::kPi * static_cast<float>(i + 1) / static_cast<float>(rings);
        // The poles are exactly on the axis, so their bands close into triangles.
        const float r0 = i == 0 ? 0 : radius * std::sin(a0);
        const float r1 = i + 1 == rings ? 0 : radius * std::sin(a1);
        AddBand(mesh, {radius * std::cos(a0), r0, radius * std::cos(a1), r1, Vec3(0)}, segments);
    }
    return mesh;
}

Mesh Primitives::Capsule(float radius, float height, int sides) {
    sides = std::max(sides, 3);
    Mesh mesh;
    mesh.name = "Capsule";
    const int k = std::max(1, sides / 4);
    const float straight = std::max(height - 2 * radius, 0.0f) / 2;
    for (float sign : {1.0f, -1.0f}) {
        const Vec3 centre(0, sign * straight, 0);
        for (int i = 0; i < k; ++i) {
            // From the pole (i = 0) down to the equator of this cap.
            const float a0 = math::kPi / 2 * static_cast<float>(i) / static_cast<float>(k);
            const float a1 = math::kPi / 2 * static_cast<float>(i + 1) / static_cast<float>(k);
            const float y0 = centre.y + sign * radius * std::cos(a0);
            const float y1 = centre.y + sign * radius * std::cos(a1);
            const float r0 = i == 0 ? 0 : radius * std::sin(a0);
            const float r1 = radius * std::sin(a1);
            // Bands run from their upper ring to their lower one.
            if (sign > 0) {
                AddBand(mesh, {y0, r0, y1, r1, centre}, sides);
            } else {
                AddBand(mesh, {y1, r1, y0, r0, centre}, sides);
            }
        }
    }
    if (straight > 0) AddBand(mesh, {straight, radius, -straight, radius, Vec3(0)}, sides);
    return mesh;
}

Mesh Primitives::Octahedron(float radius) {
    Mesh mesh;
    mesh.name = "Octahedron";
    for (float sx : {1.0f, -1.0f}) {
        for (float sy : {1.0f, -1.0f}) {
            for (float sz : {1.0f, -1.0f}) {
                const Vec3 x(sx * radius, 0, 0), y(0, sy * radius, 0), z(0, 0, sz * radius);
                AddFace(mesh, {x, y, z}, Vec3(sx, sy, sz));
            }
        }
    }
    return mesh;
}

Mat4 Primitives::Place(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(math::FromEuler(eulerDegrees)) *
           glm::scale(Mat4(1), scale);
}

void Primitives::Append(Mesh& into, const Mesh& piece, const Mat4& transform, Color color) {
    const auto first = static_cast<uint32_t>(into.vertices.size());
    into.colors.resize(into.vertices.size(), Color{1, 1, 1, 1});
    into.normals.resize(into.vertices.size(), Vec3(0, 1, 0));

    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    for (size_t i = 0; i < piece.vertices.size(); ++i) {
        into.vertices.push_back(Vec3(transform * Vec4(piece.vertices[i], 1)));
        const Vec3 n = i < piece.normals.size() ? normalMatrix * piece.normals[i] : Vec3(0);
        into.normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0));
        into.colors.push_back(color);
    }
    // A mirror turns the on-screen winding round: swap two corners of every triangle back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t t = 0; t + 2 < piece.indices.size(); t += 3) {
        const uint32_t a = piece.indices[t], b = piece.indices[t + 1], c = piece.indices[t + 2];
        if (mirrored) {
            into.indices.insert(into.indices.end(), {first + a, first + c, first + b});
        } else {
            into.indices.insert(into.indices.end(), {first + a, first + b, first + c});
        }
    }
}

int Primitives::AddStretchBlendShape(Mesh& mesh, std::string name, Vec3 axis, float cutHeight, float length) {
    const Vec3 along = glm::normalize(axis);
    BlendShape shape;
    shape.name = std::move(name);
    shape.deltaVertices.reserve(mesh.vertices.size());
    for (const Vec3& v : mesh.vertices) {
        shape.deltaVertices.push_back(glm::dot(v, along) > cutHeight ? along * length : Vec3(0));
    }
    mesh.blendShapes.push_back(std::move(shape));
    return mesh.BlendShapeCount() - 1;
}

}  // namespace engine
