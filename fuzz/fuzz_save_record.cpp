// The save record's reader: any text under "Data". It never throws or crashes, and a record
// it reads is written back as a text that reads again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "save/SaveLoadData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SaveLoadReadResult read =
        SaveLoadData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.data) {
        if (read.error.empty()) std::abort();
        return 0;
    }
    const std::string text = read.data->ToJson();
    const SaveLoadReadResult again = SaveLoadData::FromJson(text);
    if (!again.data || !again.ignored.empty() || !again.clamped.empty() || again.data->ToJson() != text)
        std::abort();
    return 0;
}
