/*
 * Collects 2D triangles in one vertex array and one index array, with commands that cut the
 * indices into runs of one texture. Both quad forms end in AddTriangles, which alone appends, so
 * each command's range starts where the one before it ended.
 */
#include "engine/render/ScreenDrawList.h"

namespace engine {

void ScreenDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void ScreenDrawList::AddTriangles(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices,
                                  TextureId texture) {
    // The division drops an incomplete last triangle: 8 indices give 2 triangles and the last two
    // are ignored.
    const size_t triangles = indices.size() / 3;
    if (vertices.empty() || triangles == 0) return;
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const auto first = static_cast<uint32_t>(indices_.size());
    for (size_t i = 0; i < triangles * 3; ++i) {
        // An index past the vertices given would read another element's vertex (or none).
        const uint32_t index = indices[i] < vertices.size() ? indices[i] : 0;
        indices_.push_back(base + index);
    }
    const auto count = static_cast<uint32_t>(triangles * 3);
    // Only the last command may grow, as joining an earlier one would change the drawing order:
    // textures A, B, A make three commands.
    if (!commands_.empty() && commands_.back().texture == texture) {
        commands_.back().indexCount += count;
    } else {
        commands_.push_back({texture, first, count});
    }
}

void ScreenDrawList::AddQuad(Vec2 min, Vec2 max, Color color, TextureId texture, Vec2 uvTopLeft,
                             Vec2 uvBottomRight) {
    // Screen y runs up but texture rows run down, so the bottom corners take uvBottomRight.y.
    AddQuad(
        {Vec2{min.x, min.y}, Vec2{max.x, min.y}, Vec2{max.x, max.y}, Vec2{min.x, max.y}}, color, texture,
        {Vec2{uvTopLeft.x, uvBottomRight.y}, uvBottomRight, Vec2{uvBottomRight.x, uvTopLeft.y}, uvTopLeft});
}

void ScreenDrawList::AddQuad(const std::array<Vec2, 4>& corners, Color color, TextureId texture,
                             const std::array<Vec2, 4>& uvs) {
    const ScreenVertex quad[4] = {
        {corners[0], uvs[0], color},
        {corners[1], uvs[1], color},
        {corners[2], uvs[2], color},
        {corners[3], uvs[3], color},
    };
    static constexpr uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(quad, kIndices, texture);
}

}  // namespace engine
