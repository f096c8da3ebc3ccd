/*
 * Bakes a TrueType font into one texture and turns UTF-8 text into textured quads. Load rasterises
 * the character ranges at each baked size into a shared atlas; Layout then picks a baked size,
 * breaks the text into lines, decodes them and scales the glyph metrics to the requested line
 * height. LineWidth measures with the same size and advances, so wrapping and alignment agree with
 * the quads produced. Until a load succeeds, measuring gives 0 and layout adds nothing.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/core/Log.h"

#ifndef RINGRUN_FONT_DIR
#define RINGRUN_FONT_DIR "fonts"
#endif

namespace engine::ui {
namespace {

struct Range {
    char32_t first;
    int count;
};
// Printable ASCII, Latin-1 and the basic Cyrillic block.
constexpr Range kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x400, 96}};
// Baked line heights, pixels: text is drawn from the nearest one at or above its size.
constexpr float kSizes[] = {18, 36, 72};
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;

}  // namespace

// One baked size. chars runs parallel to kRanges: chars[i][n] is the character kRanges[i].first +
// n.
struct Font::Baked {
    float size = 0;
    float ascent = 0;  // pixels above the baseline at `size`
    std::vector<stbtt_packedchar> chars[std::size(kRanges)];
};

// Defined here, where Baked is a complete type, because destroying the unique_ptrs in sizes_ needs
// it.
Font::Font() = default;
Font::~Font() = default;

Font& Font::Default() {
    static Font font;
    static bool tried = false;
    if (!tried) {
        // Set before loading, so a missing file is tried and warned about once, not on each call.
        tried = true;
        font.Load(std::string(RINGRUN_FONT_DIR) + "/DejaVuSans.ttf");
    }
    return font;
}

bool Font::Load(const std::string& path) {
    // Old state goes first: a failure below leaves the font unloaded, and the loaded_ checks keep
    // readers off the empty sizes_.
    loaded_ = false;
    sizes_.clear();
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || stbtt_GetNumberOfFonts(data.data()) < 1 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        engine::Debug::LogWarning("UI font not found or unreadable: " + path + " (text is not drawn)");
        return false;
    }
    std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasWidth) * kAtlasHeight);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasWidth, kAtlasHeight, 0, 1, nullptr)) return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    bool ok = true;
    for (float size : kSizes) {
        auto baked = std::make_unique<Baked>();
        baked->size = size;
        baked->ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, size);
        stbtt_pack_range ranges[std::size(kRanges)];
        for (size_t i = 0; i < std::size(kRanges); ++i) {
            baked->chars[i].resize(static_cast<size_t>(kRanges[i].count));
            ranges[i] = {};
            ranges[i].font_size = size;
            ranges[i].first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
            ranges[i].num_chars = kRanges[i].count;
            ranges[i].chardata_for_range = baked->chars[i].data();
        }
        // The call stands left of && so that the remaining sizes are still packed after one fails.
        ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges, static_cast<int>(std::size(kRanges))) && ok;
        sizes_.push_back(std::move(baked));
    }
    stbtt_PackEnd(&pack);
    if (!ok) engine::Debug::LogWarning("UI font atlas too small: some glyphs are missing");
    width_ = kAtlasWidth;
    height_ = kAtlasHeight;
    rgba_.assign(alpha.size() * 4, 255);
    // Texels stay white and only alpha carries the coverage, so multiplying by a colour tints the
    // text.
    for (size_t i = 0; i < alpha.size(); ++i) rgba_[i * 4 + 3] = alpha[i];
    loaded_ = true;
    return true;
}

namespace {
const stbtt_packedchar* Find(const std::vector<stbtt_packedchar> (&chars)[std::size(kRanges)], char32_t c) {
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        if (c >= kRanges[i].first && c < kRanges[i].first + static_cast<char32_t>(kRanges[i].count))
            return &chars[i][c - kRanges[i].first];
    }
    return nullptr;
}
}  // namespace

bool Font::HasGlyph(char32_t codePoint) const {
    return loaded_ && Find(sizes_.front()->chars, codePoint) != nullptr;
}

// Scaling down is preferred: height 20 takes the 36 bake at scale 0.56. Above the largest there is
// nothing bigger, so 100 takes 72 at about 1.39.
const Font::Baked* Font::Pick(float lineHeight, float& scale) const {
    const Baked* pick = sizes_.back().get();
    for (const auto& baked : sizes_) {
        if (baked->size >= lineHeight) {
            pick = baked.get();
            break;
        }
    }
    scale = lineHeight / pick->size;
    return pick;
}

std::u32string Font::Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a sequence. 0xD0 0x96 has one: 0x10 shifted left by 6, or'ed with 0x16, is
        // 0x416.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool good = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; good && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n >> 6) != 2) good = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!good) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still read.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

float Font::LineWidth(std::string_view line, float lineHeight) const {
    if (!loaded_ || lineHeight <= 0) return 0;
    float scale = 1;
    const Baked* baked = Pick(lineHeight, scale);
    float width = 0;
    for (char32_t c : Decode(line)) {
        if (const stbtt_packedchar* g = Find(baked->chars, c)) width += g->xadvance * scale;
    }
    return width;
}

int Font::Layout(std::string_view text, float lineHeight, const Rect& rect, TextAlignment alignment,
                 std::vector<GlyphQuad>& out) const {
    // Written as a negation so that a NaN height is rejected too.
    if (!loaded_ || !(lineHeight > 0)) return 0;
    float scale = 1;
    const Baked* baked = Pick(lineHeight, scale);
    // Lines: at each '\n', and before a word that would run past the rectangle's right edge
    // (a single word wider than the rectangle stays whole on its own line).
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t lineStart = 0;
        size_t lastBreak = std::string_view::npos;  // a space inside the current line
        // Runs one past the end so that the last word is measured as well. With room for "aa bb"
        // only, "aa bb cc" is found too wide at i = 8, is cut at the space at 5, and the next line
        // starts at 6.
        for (size_t i = 0; i <= paragraph.size(); ++i) {
            if (i < paragraph.size() && paragraph[i] != ' ') continue;
            const std::string_view candidate = paragraph.substr(lineStart, i - lineStart);
            if (rect.width > 0 && lastBreak != std::string_view::npos &&
                LineWidth(candidate, lineHeight) > rect.width) {
                lines.push_back(paragraph.substr(lineStart, lastBreak - lineStart));
                lineStart = lastBreak + 1;
            }
            lastBreak = i;
        }
        lines.push_back(paragraph.substr(lineStart));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Relies on the enum counting row by row from upper left: 5 gives column 2 and row 1, right
    // and middle.
    const int a = static_cast<int>(alignment);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // y grows upward, so this is the block's upper edge. In a rectangle from 0 to 100, two middle
    // lines of 20 start at 70 and end at 30.
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                                 : rect.y + blockHeight;
    const float invW = 1.0f / static_cast<float>(width_);
    const float invH = 1.0f / static_cast<float>(height_);
    int missing = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float lineWidth = LineWidth(lines[i], lineHeight);
        float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - lineWidth) * 0.5f
                                : rect.x + rect.width - lineWidth;
        const float baseline = top - static_cast<float>(i) * lineHeight - baked->ascent * scale;
        for (char32_t c : Decode(lines[i])) {
            const stbtt_packedchar* g = Find(baked->chars, c);
            if (!g) {
                if (c != '\r') ++missing;
                continue;
            }
            // Blank glyphs such as the space have an empty box: no quad, but x still advances.
            if (g->x1 > g->x0 && g->y1 > g->y0) {
                GlyphQuad q;
                // The font's y offsets grow downward, so yoff2, the glyph's bottom, gives the
                // quad's lower edge.
                q.min = {x + g->xoff * scale, baseline - g->yoff2 * scale};
                q.max = {x + g->xoff2 * scale, baseline - g->yoff * scale};
                q.uvTopLeft = {g->x0 * invW, g->y0 * invH};
                q.uvBottomRight = {g->x1 * invW, g->y1 * invH};
                out.push_back(q);
            }
            x += g->xadvance * scale;
        }
    }
    return missing;
}

}  // namespace engine::ui
