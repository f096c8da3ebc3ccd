// The scripted input reader (--input): any text. It never throws or crashes; it gives events
// in time order, or one message naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto input =
        app::ScriptedInput::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
    if (!input) {
        if (!error.starts_with("fuzz: ") || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    double last = 0;
    for (const app::ScriptedEvent& e : input->Events()) {
        if (e.t < last) std::abort();
        last = e.t;
    }
    return 0;
}
