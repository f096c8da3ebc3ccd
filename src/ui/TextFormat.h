// Placeholder formatting for the texts the screens show: "Level {0}", "{0} %", "{0}/{1}".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Halvik::UI {

// `format` with every "{i}" replaced by args[i]. Placeholders without an argument, and every
// other brace, stay as they are, so a format without placeholders comes back unchanged.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

// A float as the screens write numbers: up to 7 significant digits, no trailing zeros
// (0.5 * 100 reads "50", 0.125 * 100 reads "12.5").
std::string GeneralNumber(float value);

}  // namespace Halvik::UI
