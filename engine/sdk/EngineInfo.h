// EngineInfo: what the platform reports about the engine the game runs on (SDKs log it with
// their integration checks). Keep the version in step with the project's version in
// CMakeLists.txt.
#pragma once

#include <string_view>

namespace engine::sdk {

inline constexpr std::string_view kEngineVersion = "RingRun engine 0.1";

}  // namespace engine::sdk
