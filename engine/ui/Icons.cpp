/*
 * Rasterises the named shapes into one RGBA atlas by testing sample points against them. Small
 * tests such as disc, ring, segment and polygon are combined by name in Inside, which the
 * constructor runs for each entry of kNames and Coverage runs for a single point. A name's
 * position in kNames fixes its cell, and Find turns that same position back into texture
 * coordinates, so painting and lookup must keep the same column arithmetic. The atlas is built on
 * the first call of Atlas and only read afterwards.
 */
#include "engine/ui/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::ui {
namespace {

// The order decides each sprite's cell. A name added here also needs a branch in Inside, or its
// cell comes out as a solid square.
constexpr std::array<std::string_view, 14> kNames = {
    "white", "rounded", "settings",     "sound_on", "sound_off", "vibration_on", "vibration_off",
    "hand",  "circle",  "stage_marker", "star",     "restart",   "diamond",      "coin"};
constexpr int kColumns = 4;
constexpr int kSamples = 4;  // per side, for smooth edges

// Strips one prefix at most: "icon_star" gives "star", but "icon_tutorial_hand" gives
// "tutorial_hand", which matches no name.
std::string_view Bare(std::string_view name) {
    for (std::string_view prefix : {std::string_view("icon_"), std::string_view("tutorial_")}) {
        if (name.starts_with(prefix)) return name.substr(prefix.size());
    }
    return name;
}

// Shape tests: each says whether a point (cell units, -1..1, y up) is inside.
bool Disc(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) <= r;
}
bool Ring(Vec2 p, Vec2 c, float r0, float r1) {
    const float d = glm::length(p - c);
    return d >= r0 && d <= r1;
}
bool Box(Vec2 p, Vec2 min, Vec2 max) {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
}
bool RoundBox(Vec2 p, Vec2 half, float r) {
    // q is how far the point lies beyond a box smaller by r on each side, so within the full box
    // only the corners can fail the length test. With half (1, 1) and r 0.35, the point (1, 1)
    // gives q (0.35, 0.35), length about 0.49, and is outside.
    const Vec2 q = glm::max(glm::abs(p) - half + Vec2(r), Vec2(0));
    return glm::length(q) <= r && std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}
bool Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 ab = b - a;
    // Clamping t to the segment's ends gives it round caps. The ends a and b must differ, or this
    // divides by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) <= width * 0.5f;
}
template <size_t N>
bool Polygon(Vec2 p, const std::array<Vec2, N>& v) {
    bool inside = false;
    // Even-odd rule: each edge crossed by a ray from p towards +x flips the answer. A horizontal
    // edge fails the first comparison, so the division by the height difference never meets zero.
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside;
}
float Angle(Vec2 p) {
    return std::atan2(p.y, p.x);
}

bool Speaker(Vec2 p) {
    return Box(p, {-0.8f, -0.25f}, {-0.45f, 0.25f}) ||
           Polygon(p, std::array<Vec2, 4>{Vec2{-0.5f, -0.25f}, Vec2{-0.05f, -0.65f}, Vec2{-0.05f, 0.65f},
                                          Vec2{-0.5f, 0.25f}});
}
bool Phone(Vec2 p) {
    return RoundBox(p, {0.32f, 0.62f}, 0.1f) && !RoundBox(p - Vec2(0, 0.04f), {0.22f, 0.46f}, 0.04f);
}

bool Inside(std::string_view name, Vec2 p) {
    const float pi = std::numbers::pi_v<float>;
    if (name == "white") return true;
    if (name == "rounded") return RoundBox(p, {1, 1}, 0.35f);
    if (name == "circle") return Disc(p, {0, 0}, 0.95f);
    // The groove between radii 0.62 and 0.72 is cut out, so it is transparent in the atlas.
    if (name == "coin") return Disc(p, {0, 0}, 0.92f) && !Ring(p, {0, 0}, 0.62f, 0.72f);
    if (name == "stage_marker") return Ring(p, {0, 0}, 0.62f, 0.92f) || Disc(p, {0, 0}, 0.42f);
    if (name == "diamond") {
        return Polygon(p, std::array<Vec2, 5>{Vec2{0, -0.95f}, Vec2{0.9f, 0.25f}, Vec2{0.55f, 0.7f},
                                              Vec2{-0.55f, 0.7f}, Vec2{-0.9f, 0.25f}});
    }
    if (name == "star") {
        // Five outer points and five inner ones, the first pointing up.
        std::array<Vec2, 10> v;
        for (int i = 0; i < 10; ++i) {
            // Steps of 36 degrees from straight up: i = 0 lands at (0, 0.97), or (0, 0.92) after
            // the shift down, and i = 1 at 126 degrees on the inner radius.
            const float a = pi * 0.5f + static_cast<float>(i) * pi / 5;
            const float r = i % 2 == 0 ? 0.97f : 0.4f;
            v[static_cast<size_t>(i)] = Vec2(std::cos(a), std::sin(a)) * r - Vec2(0, 0.05f);
        }
        return Polygon(p, v);
    }
    if (name == "settings") {
        // A gear: a ring with eight teeth round a hole.
        const float d = glm::length(p);
        // The cosine has eight periods per turn, one for each tooth. At angle 0 it is 1 and the
        // rim lies at 0.95; at 22.5 degrees it is -1 and the rim drops to 0.72.
        const float tooth = std::cos(8 * Angle(p)) > 0.3f ? 0.95f : 0.72f;
        return d <= tooth && d >= 0.3f;
    }
    if (name == "sound_on") {
        const bool waves = p.x > 0.05f &&
                           (Ring(p, {0.05f, 0}, 0.28f, 0.4f) || Ring(p, {0.05f, 0}, 0.58f, 0.7f)) &&
                           std::abs(Angle(p - Vec2(0.05f, 0))) < 0.9f;
        return Speaker(p) || waves;
    }
    if (name == "sound_off") {
        return Speaker(p) || Segment(p, {0.2f, -0.35f}, {0.85f, 0.35f}, 0.14f) ||
               Segment(p, {0.2f, 0.35f}, {0.85f, -0.35f}, 0.14f);
    }
    if (name == "vibration_on" || name == "vibration_off") {
        bool in = Phone(p);
        if (name == "vibration_on") {
            for (float side : {-1.0f, 1.0f}) {
                in = in || Segment(p, {side * 0.5f, -0.3f}, {side * 0.5f, 0.3f}, 0.1f) ||
                     Segment(p, {side * 0.72f, -0.18f}, {side * 0.72f, 0.18f}, 0.1f);
            }
            return in;
        }
        // A band 0.3 wide is cleared from the phone and a 0.14 stroke laid along its middle,
        // leaving 0.08 clear on each side so that the slash stays distinct.
        const bool slash = Segment(p, {-0.75f, -0.75f}, {0.75f, 0.75f}, 0.14f);
        const bool gap = Segment(p, {-0.75f, -0.75f}, {0.75f, 0.75f}, 0.3f);
        return slash || (in && !gap);
    }
    if (name == "hand") {
        // A pointing hand: the index finger up, the palm below with its folded fingers.
        return RoundBox(p - Vec2(-0.12f, 0.35f), {0.14f, 0.55f}, 0.14f) ||
               RoundBox(p - Vec2(0.1f, -0.45f), {0.5f, 0.45f}, 0.22f) ||
               Segment(p, {-0.55f, -0.1f}, {-0.3f, -0.45f}, 0.22f);
    }
    if (name == "restart") {
        // Most of a ring, with an arrow head at its open end.
        const Vec2 q = p;
        const float a = Angle(q);
        // The opening runs from 0.3 to 1.35 radians, about 17 to 77 degrees, which is where the
        // head's triangle lies.
        const bool arc = Ring(q, {0, 0}, 0.5f, 0.72f) && !(a > 0.3f && a < 1.35f);
        const bool head =
            Polygon(p, std::array<Vec2, 3>{Vec2{0.25f, 0.95f}, Vec2{0.3f, 0.3f}, Vec2{0.85f, 0.55f}});
        return arc || head;
    }
    return true;
}

int IndexOf(std::string_view name) {
    name = Bare(name);
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

float Icons::Coverage(std::string_view name, Vec2 p) {
    return Inside(Bare(name), p) ? 1.0f : 0.0f;
}

const Icons& Icons::Atlas() {
    static const Icons icons;
    return icons;
}

Icons::Icons() {
    // Rounds up: 14 names in 4 columns take (14 + 3) / 4 = 4 rows, and the two cells left over
    // stay transparent.
    const int rows = (static_cast<int>(kNames.size()) + kColumns - 1) / kColumns;
    width_ = kColumns * kCell;
    height_ = rows * kCell;
    rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
    // Only alpha is cleared. The colour stays white under transparent pixels, so filtering at a
    // shape's edge does not darken it.
    for (size_t i = 0; i < static_cast<size_t>(width_) * static_cast<size_t>(height_); ++i)
        rgba_[i * 4 + 3] = 0;
    for (size_t n = 0; n < kNames.size(); ++n) {
        // Evaluated left to right: n = 6 gives 6 % 4 * 64 = 128 across and, below, 6 / 4 * 64 = 64
        // down.
        const int cx = static_cast<int>(n) % kColumns * kCell;
        const int cy = static_cast<int>(n) / kColumns * kCell;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Cell rows run top to bottom; shape y runs up.
                        const float u =
                            (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kCell;
                        const float v =
                            (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kCell;
                        hits += Inside(kNames[n], {u * 2 - 1, 1 - v * 2}) ? 1 : 0;
                    }
                }
                const size_t at = (static_cast<size_t>(cy + y) * static_cast<size_t>(width_) +
                                   static_cast<size_t>(cx + x)) *
                                  4;
                // Hits run from 0 to 16: 8 of them give 8 * 255 / 16 = 127, and all 16 give
                // exactly 255.
                rgba_[at + 3] = static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
            }
        }
    }
}

bool Icons::Find(std::string_view name, Vec2& uvTopLeft, Vec2& uvBottomRight) const {
    const int i = IndexOf(name);
    // The outputs keep whatever the caller had in them when the name is unknown.
    if (i < 0) return false;
    // Half a texel in, so that filtering never reaches the next cell.
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    const float x = static_cast<float>(i % kColumns * kCell);
    const float y = static_cast<float>(i / kColumns * kCell);
    // For "hand", i = 7 and the cell starts at (192, 64), so u runs from 192.5 / 256 to 255.5 /
    // 256.
    uvTopLeft = {(x + 0.5f) / w, (y + 0.5f) / h};
    uvBottomRight = {(x + kCell - 0.5f) / w, (y + kCell - 0.5f) / h};
    return true;
}

}  // namespace engine::ui
