/*
 * Computes eased fractions from closed formulas and translates between eases and their names
 * through one table, from which the list of all eases is also built at compile time.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// How far "out back" swings past the end: about 10%.
constexpr float kBack = 1.70158f;

struct Named {
    Ease ease;
    std::string_view name;
};

constexpr std::array<Named, 11> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InSine, "inSine"},
    {Ease::OutSine, "outSine"},
    {Ease::InOutSine, "inOutSine"},
    {Ease::InQuad, "inQuad"},
    {Ease::OutQuad, "outQuad"},
    {Ease::InOutQuad, "inOutQuad"},
    {Ease::InCubic, "inCubic"},
    {Ease::OutCubic, "outCubic"},
    {Ease::InOutCubic, "inOutCubic"},
    {Ease::OutBack, "outBack"},
}};

constexpr std::array<Ease, kNames.size()> kAll = [] {
    std::array<Ease, kNames.size()> all{};
    for (size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].ease;
    return all;
}();

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at t = 0.5, where both give 0.5; at t = 0.25 the first gives
            // 2 × 0.0625 = 0.125.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::OutBack: {
            const float u = t - 1;
            // As u runs from -1 to 0 the terms cancel at the start (1 - 2.70158 + 1.70158 = 0) and
            // vanish at the end; at t = 0.5 the sum is about 1 - 0.338 + 0.425 = 1.088, already
            // past 1.
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
    }
    // Reached only by a value that is no enumerator, which then runs linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const Named& named : kNames) {
        if (named.ease == ease) return named.name;
    }
    return "linear";
}

// The match is exact, case included: "InSine" finds nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const Named& named : kNames) {
        if (named.name == name) return named.ease;
    }
    return std::nullopt;
}

std::span<const Ease> AllEases() {
    return kAll;
}

}  // namespace engine::tween
