// ScreenDrawList: the 2D drawing of one frame, laid over the 3D scene: textured and coloured
// triangles in screen pixels (origin bottom-left, y up), drawn in the order they were added
// with alpha blending and no depth. The UI draws its canvases, images and labels through it.
//
// Texture coordinates run with the texture's rows: (0, 0) is the top-left texel of the image
// as stored (rows top to bottom), (1, 1) its bottom-right. kWhiteTexture is a plain white
// texel, so an untextured quad is just its colour.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A texture of the render system's store (see TextureStore); 0 is plain white.
using TextureId = uint32_t;
inline constexpr TextureId kWhiteTexture = 0;

struct ScreenVertex {
    Vec2 position{0};  // screen pixels, origin bottom-left
    Vec2 uv{0};        // see above
    Color color{};     // multiplies the texel (straight alpha)
};

// A run of triangles with one texture: one draw call.
struct ScreenCommand {
    TextureId texture = kWhiteTexture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class ScreenDrawList {
public:
    // Empties the list, keeping its storage.
    void Clear();

    // Triangles: three indices each, into `vertices` (0 is its first vertex). Consecutive
    // additions with the same texture share a draw call.
    void AddTriangles(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices,
                      TextureId texture = kWhiteTexture);
    // An axis-aligned rectangle from `min` to `max` (pixels, bottom-left to top-right);
    // `uvTopLeft` and `uvBottomRight` are the texture coordinates of its top-left and
    // bottom-right corners.
    void AddQuad(Vec2 min, Vec2 max, Color color, TextureId texture = kWhiteTexture, Vec2 uvTopLeft = {0, 0},
                 Vec2 uvBottomRight = {1, 1});
    // A quad of any shape: corners bottom-left, bottom-right, top-right, top-left (pixels),
    // with their texture coordinates in the same order.
    void AddQuad(const std::array<Vec2, 4>& corners, Color color, TextureId texture = kWhiteTexture,
                 const std::array<Vec2, 4>& uvs = {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}});

    const std::vector<ScreenVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<ScreenCommand>& Commands() const { return commands_; }
    bool Empty() const { return commands_.empty(); }

private:
    std::vector<ScreenVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<ScreenCommand> commands_;
};

}  // namespace engine
