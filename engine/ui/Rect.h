// Rect: an axis-aligned rectangle of the UI, given by its bottom-left corner and its size
// (y up, as screen pixels and canvas units are).
#pragma once

#include "engine/core/Math.h"

namespace engine::ui {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    // Edges included.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
