// ringrun --check-levels: reads every level file of the content folder and says what is wrong.
#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// The exit code for content errors.
inline constexpr int kExitContentError = 3;

// Checks every level file of <contentDir>/levels: one line per problem on `problems`
// ("<file>: <JSON path>: <reason>"), then a summary line on `out` ("4 levels OK", "1 of 4
// levels has errors"). Returns 0 when every file is fine, kExitContentError when any is
// refused or there are none.
int CheckLevels(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& problems);

}  // namespace app
