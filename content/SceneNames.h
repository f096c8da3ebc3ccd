// Names of the scene objects that code outside content finds by name (the autoplay player
// reads the level and clicks the panels' buttons): content makes the objects with these
// names, and whoever looks one up takes it from here.
#pragma once

#include <string_view>

namespace content::names {

// The level's root and its parts (paths below the root; see LevelBuilder.h).
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kTrack = "Track";
inline constexpr std::string_view kFinish = "Finish";
inline constexpr std::string_view kObjects = "Objects";

// The buttons of the screens: CONTINUE on the win panel, RETRY on the lose panel, and the
// pause screen's panel, which a tap anywhere clicks.
inline constexpr std::string_view kWinButton = "WinButton";
inline constexpr std::string_view kLoseButton = "LoseButton";
inline constexpr std::string_view kPausePanel = "PausePanel";

}  // namespace content::names
