// The layers content puts objects on; triggers and raycasts filter by them.
#pragma once

namespace content {

inline constexpr int kDefaultLayer = 0;
// The character's root collider: corners turn the run only for this layer.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kPlayerMask = 1 << kPlayerLayer;

}  // namespace content
