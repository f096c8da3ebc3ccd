/*
 * Builds display strings: FormatText fills numbered placeholders in one left-to-right pass, and
 * GeneralNumber turns a float into text that can serve as an argument.
 */
#include "ui/TextFormat.h"

#include <cstdio>
#include <vector>

namespace Halvik::UI {

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(format.size() + 8);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i + 1);
            // Takes one to three characters between the braces, so the index stays below 1000 and
            // cannot overflow.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    const char c = format[k];
                    if (c < '0' || c > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(c - '0');
                }
                if (digits && index < values.size()) {
                    out += values[index];
                    // Lands on the closing brace, which the loop then steps past. Inserted text is
                    // not scanned again: an argument holding "{0}" appears as it is.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

std::string GeneralNumber(float value) {
    char buffer[32];
    // Seven digits hide float rounding noise: 0.1f reads "0.1".
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

}  // namespace Halvik::UI
