// The level reader: any text as a level file. It never throws or crashes; it gives a level or
// problems, never both, and every problem names its place and its reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const content::LevelLoad load =
        content::LoadLevelText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (load.level.has_value() == !load.errors.empty()) std::abort();
    if (load.errors.size() > 101) std::abort();
    for (const content::LevelError& error : load.errors) {
        if (error.reason.empty()) std::abort();
    }
    return 0;
}
