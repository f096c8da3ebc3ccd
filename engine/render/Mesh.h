// Mesh: the geometry of a surface (vertices, normals, triangles) and its blend shapes, the
// per-vertex offsets that morph it (a neck that stretches). Plain data, shared between
// renderers through std::shared_ptr; the weights live in each renderer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct BlendShape {
    std::string name;
    // Offset of each vertex at full weight (100), in the mesh's local space.
    std::vector<Vec3> deltaVertices;
    // Offset of each normal at full weight; may be empty.
    std::vector<Vec3> deltaNormals;
};

class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;      // empty or one per vertex
    std::vector<Color> colors;      // empty or one per vertex (multiplies the material's colour)
    std::vector<uint32_t> indices;  // three per triangle, into vertices
    std::vector<BlendShape> blendShapes;

    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // Index of the blend shape of that name, -1 if none.
    int GetBlendShapeIndex(std::string_view shapeName) const;

    // The vertices morphed by `weights` (one per blend shape, 0..100 for none..full offset;
    // beyond 100 the offset grows on; missing weights count as 0) into `out`, which is resized
    // to the vertex count (so a reused vector allocates only the first time). A shape with
    // fewer offsets than vertices moves only the vertices it has offsets for.
    void BlendedVertices(std::span<const float> weights, std::vector<Vec3>& out) const;
};

}  // namespace engine
