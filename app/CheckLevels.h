// ringrun --check-levels: reads every level file of the content folder and says what is wrong;
// then the autoplay player plays every level, each of which it must win.
#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// The exit code for content errors.
inline constexpr int kExitContentError = 3;

// Checks every level file of <contentDir>/levels: one line per problem on `problems`
// ("<file>: <JSON path>: <reason>"), then a summary line on `out` ("4 levels OK", "1 of 4
// levels has errors"). When every file is fine, the autoplay player plays each level from its
// start: `out` gets the economy table (a header, then per level its length in seconds, the
// rings there are, the rings its hazards can take, its lowest glass wall, its best multiplier
// and what the autoplay player ended with), `problems` one line per level it does not win
// ("<file>: the autoplay player lost it after 12.5 s"), and the summary says so. Returns 0
// when every file is fine and every level won, kExitContentError otherwise (also when there
// are no levels).
int CheckLevels(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& problems);

}  // namespace app
