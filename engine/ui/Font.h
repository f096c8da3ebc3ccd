// Font: the game's one UI font (DejaVu Sans), rasterised with stb_truetype into one atlas at a
// few pixel sizes: Latin, Latin-1 and Cyrillic. Text is laid out line by line ('\n' breaks),
// each line at the requested height, placed in a rectangle by an alignment. A missing font
// file logs one warning and lays out nothing, so the game runs on without text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// One glyph placed on the screen: its box in pixels (bottom-left to top-right) and its part
// of the atlas (texture coordinates, (0, 0) the atlas's top-left).
struct GlyphQuad {
    Vec2 min{0};
    Vec2 max{0};
    Vec2 uvTopLeft{0};
    Vec2 uvBottomRight{0};
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font, loaded on first use from the build's font folder.
    static Font& Default();

    // Reads and rasterises a TrueType file; false (with a warning in the log) if it cannot.
    bool Load(const std::string& path);
    bool Loaded() const { return loaded_; }

    // The atlas: white RGBA with the coverage in alpha, rows top to bottom.
    int AtlasWidth() const { return width_; }
    int AtlasHeight() const { return height_; }
    const std::vector<uint8_t>& AtlasRgba() const { return rgba_; }

    // Whether the atlas holds the code point.
    bool HasGlyph(char32_t codePoint) const;

    // Appends the glyphs of UTF-8 `text` with lines `lineHeight` pixels high, placed in `rect`
    // (pixels) by `alignment`; lines break at '\n' and wrap between words at the rectangle's
    // width; blanks add no quad. Returns how many code points have no glyph
    // (they are left out). Nothing, and 0, without a loaded font.
    int Layout(std::string_view text, float lineHeight, const Rect& rect, TextAlignment alignment,
               std::vector<GlyphQuad>& out) const;
    // The width of one line of text at `lineHeight` pixels.
    float LineWidth(std::string_view line, float lineHeight) const;

    // Decodes UTF-8; a broken sequence gives U+FFFD and moves on one byte.
    static std::u32string Decode(std::string_view utf8);

private:
    struct Baked;
    const Baked* Pick(float lineHeight, float& scale) const;

    bool loaded_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
    std::vector<std::unique_ptr<Baked>> sizes_;
};

}  // namespace engine::ui
