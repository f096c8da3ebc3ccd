// Primitives: procedural meshes in the game's flat-shaded low-poly look, and the few tools
// content needs to build characters and props from them.
//
// Every face has vertices of its own, each carrying the face's normal, so nothing is smoothed
// across an edge. Triangles wind counter-clockwise as a camera outside the surface sees them
// on screen. The engine's space is left-handed (x right, y up, z forward, as its cameras see
// it), so in plain coordinates cross(b - a, c - a) of a triangle points into the surface,
// against its normal. The meshes come without colours; Append paints what it adds.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
    // A box of full extents `size`, centred on the origin: 6 faces, 24 vertices, 36 indices.
    static Mesh Box(Vec3 size);
    // A rectangle `width` along x by `depth` along z at y = 0, facing +y: 4 vertices, 6 indices.
    static Mesh Plane(float width, float depth);
    // A prism along y from -height/2 to height/2 around a circle of `radius`, with `sides` flat
    // sides (fewer than 3 count as 3) and both ends closed: 6·sides vertices, 12·sides − 12
    // indices.
    static Mesh Cylinder(float radius, float height, int sides);
    // A ring around the y axis, in the xz plane (a neck ring): a tube of `minorRadius` around a
    // circle of `majorRadius`, with `rings` segments round the circle and `sides` round the
    // tube (fewer than 3 count as 3): 4·rings·sides vertices, 6·rings·sides indices.
    static Mesh Torus(float majorRadius, float minorRadius, int rings, int sides);
    // A globe centred on the origin with `rings` bands of latitude (fewer than 2 count as 2)
    // and `segments` of longitude (fewer than 3 count as 3); the bands at the poles are
    // triangles, the others flat quads: 6·segments + 4·segments·(rings − 2) vertices,
    // 6·segments + 6·segments·(rings − 2) indices.
    static Mesh Sphere(float radius, int rings, int segments);
    // A capsule along y centred on the origin, `height` its full length with both caps (never
    // less than 2·radius), `sides` round it (fewer than 3 count as 3). Each cap has
    // k = max(1, sides / 4) bands, the one at the pole triangles, the others quads: a cap has
    // 3·sides + 4·sides·(k − 1) vertices and 3·sides + 6·sides·(k − 1) indices, and the straight
    // part 4·sides and 6·sides (none when it has no length).
    static Mesh Capsule(float radius, float height, int sides);
    // Eight triangles with corners on the axes at `radius`: 24 vertices, 24 indices.
    static Mesh Octahedron(float radius);

    // The matrix that scales, then turns (Euler degrees, Z, X, Y), then moves.
    static Mat4 Place(Vec3 position, Vec3 eulerDegrees = Vec3(0), Vec3 scale = Vec3(1));
    // Adds `piece`, moved by `transform`, to `into`, its vertices painted `color` (vertices of
    // `into` without colours so far become white). A mirroring transform keeps the winding
    // right. The piece's blend shapes are not carried over; `into`'s shapes leave the new
    // vertices where they are.
    static void Append(Mesh& into, const Mesh& piece, const Mat4& transform, Color color);
    // Adds a blend shape called `name` that, at full weight (100), moves every vertex lying
    // more than `cutHeight` along `axis` (any length but zero) by `length` along it: the part
    // above the cut rises and the faces that cross the cut stretch (a neck growing under the
    // head). Returns the shape's index.
    static int AddStretchBlendShape(Mesh& mesh, std::string name, Vec3 axis, float cutHeight, float length);
};

}  // namespace engine
