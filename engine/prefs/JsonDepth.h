// How deep a JSON text nests, found without parsing it. Text from outside (a save, a level, a
// script) that nests deeper than any file of ours is refused before it is parsed: holding and
// writing back such a value would recurse once per bracket.
#pragma once

#include <string_view>

namespace engine {

// Deeper than any file the game writes or reads by design.
inline constexpr int kMaxJsonDepth = 64;

// False when brackets outside strings nest deeper than `maxDepth` anywhere in `text`. Text that
// is not JSON at all may pass; parsing it then fails as it would have.
bool JsonNestsWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
