/*
 * Finds blend shapes by name and adds their weighted offsets to a copy of the vertices, so the
 * mesh itself stays unchanged.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

void Mesh::BlendedVertices(std::span<const float> weights, std::vector<Vec3>& out) const {
    out.assign(vertices.begin(), vertices.end());
    const size_t shapes = std::min(weights.size(), blendShapes.size());
    for (size_t s = 0; s < shapes; ++s) {
        // Weights are percentages: 50 gives k = 0.5, half of each offset. Offsets of several
        // shapes add up.
        const float k = weights[s] / 100.0f;
        if (k == 0) continue;
        const std::vector<Vec3>& delta = blendShapes[s].deltaVertices;
        const size_t n = std::min(delta.size(), out.size());
        for (size_t v = 0; v < n; ++v) out[v] += delta[v] * k;
    }
}

}  // namespace engine
