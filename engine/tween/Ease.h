// Eases: how a tween's progress runs over its time. Each maps a normalised time t in [0, 1] to
// a fraction that is 0 at t = 0 and 1 at t = 1; "out back" overshoots 1 on the way.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine::tween {

enum class Ease {
    Linear,     // t itself
    InSine,     // slow start
    OutSine,    // slow end
    InOutSine,  // slow start and end
    InQuad,     // t^2
    OutQuad,
    InOutQuad,
    InCubic,  // t^3
    OutCubic,
    InOutCubic,
    OutBack,  // runs past the end by about 10% and settles back
};

// The eased fraction at `t`; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

// The name of an ease as level files write it: "linear", "inSine", "outBack", ...
std::string_view EaseName(Ease ease);
// The ease of that name; nullopt for a name no ease has.
std::optional<Ease> EaseFromName(std::string_view name);
// Every ease, in declaration order.
std::span<const Ease> AllEases();

}  // namespace engine::tween
