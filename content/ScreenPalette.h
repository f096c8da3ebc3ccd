#pragma once
// The colours the screens share: one source, so the HUD, the panels, the shop and the progress
// bar keep the same gold, green and ink.
#include "engine/core/Math.h"

namespace content::palette {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr engine::Color kGold{1, 0.84f, 0.25f, 1};
constexpr engine::Color kGreen{0.3f, 0.78f, 0.4f, 1};

}  // namespace content::palette
