// Icons: the UI's sprites, drawn by our own code into one atlas of square cells, white with
// the shape in alpha (an Image's colour tints them). Names: "white", "rounded", "settings",
// "sound_on", "sound_off", "vibration_on", "vibration_off", "hand", "circle", "star",
// "stage_marker", "restart", "diamond", "coin"; an "icon_" or "tutorial_" prefix is ignored.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class Icons {
public:
    // Pixels of one cell's side.
    static constexpr int kCell = 64;

    // The atlas, made on first use: white RGBA, rows top to bottom.
    static const Icons& Atlas();

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Rgba() const { return rgba_; }

    // The texture coordinates of a sprite's cell (top-left, bottom-right); false for an
    // unknown name.
    bool Find(std::string_view name, Vec2& uvTopLeft, Vec2& uvBottomRight) const;
    // The shape's coverage at a point of its cell, both coordinates -1..1 (y up); for an
    // unknown name 1 everywhere.
    static float Coverage(std::string_view name, Vec2 p);

private:
    Icons();
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace engine::ui
