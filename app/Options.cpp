/*
 * Turns an argument list into Options, or into a one-line error at the first argument that is
 * wrong. A URL query takes the same path: ArgsFromQuery rewrites it as an argument list and leaves
 * the judging of names and values to ParseOptions. The small parsers at the top accept a text only
 * when all of it is consumed, so trailing characters make a value invalid. Options are checked one
 * at a time, not against each other.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

// Decimal only, with no leading space or '+'. Empty text, a number too large for T and, for an
// unsigned T, a minus sign are refused. On failure `out` may still have been written: "12abc"
// stores 12 and returns false, so callers must not use it then.
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// strtod takes forms such as "1e-3" and also "inf" and "nan"; the isfinite test refuses the last
// two, along with numbers that overflow a double. `out` is untouched on failure.
bool ParseSeconds(const std::string& text, float& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = static_cast<float>(value);
    return true;
}

// Splits at the first 'x', which must be lower case: "405x720" gives 405 and 720. "405x720x2"
// fails because "720x2" is not a whole number, and "0x720" fails the test for positive sizes.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && ParseInteger(text.substr(0, x), width) &&
           ParseInteger(text.substr(x + 1), height) && width > 0 && height > 0;
}

// The options that take no value, without their dashes. Keep this in step with ParseOptions: a
// flag missing here would have the "1" of "name=1" passed on as an argument of its own, which
// ParseOptions refuses as an unknown option.
bool IsFlag(std::string_view name) {
    return name == "headless" || name == "autoplay" || name == "check-levels" || name == "help" ||
           name == "mute" || name == "dev" || name == "no-dev";
}

// Returns -1 for a character that is no hex digit, which PercentDecode uses as its test.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' without two hex digits after it stays as it is, so "50%" and "%zz" come through unchanged
// and decoding never fails.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a '+'. It is appended directly, so it does not turn
            // into a space as a bare '+' does.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Splits at '&' and '=' before decoding, so an encoded "%26" or "%3D" ends up inside a name or
// value instead of cutting it. The order of the pairs is kept, which matters because ParseOptions
// lets a later option override an earlier one.
std::vector<std::string> ArgsFromQuery(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> args;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        // Without a further '&', `amp` is npos and substr takes the whole rest; the next line then
        // empties `query`, which ends the loop.
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string name = PercentDecode(pair.substr(0, eq));
        // Kept apart from an empty value: "seed=" passes on an empty argument, while "seed" alone
        // passes none, and ParseOptions then takes whatever argument follows as the value.
        const bool hasValue = eq != std::string_view::npos;
        const std::string value = hasValue ? PercentDecode(pair.substr(eq + 1)) : std::string();
        if (IsFlag(name)) {
            // An off flag is dropped, not reversed: "dev=0" leaves the build's default in place
            // and does not mean --no-dev.
            if (value == "0" || value == "false") continue;
            args.push_back("--" + name);
            // A flag given some other value is an error ParseOptions reports.
            if (!value.empty() && value != "1" && value != "true") args.push_back(value);
            continue;
        }
        args.push_back("--" + name);
        if (hasValue) args.push_back(value);
    }
    return args;
}

// The defaults named in this text are not read from Options, where for example the size stays 0 by
// 0 when --size is absent. A changed default has to be edited here as well.
const char* Usage() {
    return "usage: ringrun [--headless] [--autoplay] [--levels N] [--max-frames N] [--dt S] [--seed N]\n"
           "               [--data-dir DIR] [--content DIR] [--input FILE] [--report FILE]\n"
           "               [--screenshot FILE] [--size WxH] [--msaa N] [--check-levels] [--dev | --no-dev]\n"
           "               [--mute] [--audio-out FILE.wav]\n"
           "\n"
           "  --headless         no window: a fixed time step, as fast as possible\n"
           "  --autoplay         a built-in player plays through the real input path\n"
           "  --levels N         stop after N level ends (with --autoplay)\n"
           "  --max-frames N     stop after N frames (headless default without --autoplay: 600)\n"
           "  --dt S             frame time of a headless run in seconds (default 1/60)\n"
           "  --seed N           seed of the random generator (default: a fresh one)\n"
           "  --data-dir DIR     where saves live (default: $RINGRUN_DATA_DIR, else\n"
           "                     $XDG_DATA_HOME/ringrun, else ~/.local/share/ringrun)\n"
           "  --content DIR      the content folder (levels and other data)\n"
           "  --input FILE       scripted input: a JSON array of pointer events and clicks\n"
           "  --report FILE      write a JSON report of the run\n"
           "  --screenshot FILE  render and write a PNG\n"
           "  --size WxH         window size (default 405x720)\n"
           "  --msaa N           multisampling of the window: 0 (none), 2, 4, 8 or 16 samples a pixel\n"
           "                     (default: none where the GL draws in software, else 4)\n"
           "  --check-levels     check every level file and exit\n"
           "  --mute             no sound at all (the save's sound switch is left alone)\n"
           "  --audio-out FILE   write the game's sound to a 16-bit WAV file instead of the speakers\n"
           "  --dev, --no-dev    show or hide the developer's tools: the QA console's button and\n"
           "                     the frame counter (default: shown in debug builds only)\n"
           "\n"
           "exit codes: 0 success, 2 bad arguments or input, 3 content errors,\n"
           "            4 the autoplay player reached its frame cap before the levels asked for\n";
}

// Goes through the arguments once, left to right. A repeated option overwrites the earlier one,
// and --help does not end the parse, so a bad argument after it is still reported.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options that take a value: read it, or say which one lacks it.
        auto value = [&](std::string& out) {
            // Takes the next argument whatever it looks like and moves `i` past it: "--report
            // --mute" writes the report to a file named "--mute" and mutes nothing. It fails only
            // at the end of the list.
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--check-levels") {
            o.checkLevels = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--audio-out") {
            if (!value(o.audioOutFile) || o.audioOutFile.empty()) return fail("--audio-out needs a file");
        } else if (arg == "--dev" || arg == "--no-dev") {
            // Both spellings set the same optional, so the last one given wins and absence stays
            // distinguishable from --no-dev.
            o.developerTools = arg == "--dev";
        } else if (arg == "--levels") {
            if (!value(v) || !ParseInteger(v, o.levels) || o.levels < 1)
                return fail("--levels needs a whole number of at least 1");
        } else if (arg == "--max-frames") {
            int64_t frames = 0;
            if (!value(v) || !ParseInteger(v, frames) || frames < 0)
                return fail("--max-frames needs a whole number of at least 0");
            o.maxFrames = frames;
        } else if (arg == "--dt") {
            // The range is tested on the float, so a positive value too small for one, such as
            // 1e-60, has become 0 and is refused here.
            if (!value(v) || !ParseSeconds(v, o.dt) || o.dt <= 0 || o.dt > 1)
                return fail("--dt needs a frame time in seconds, above 0 and at most 1");
            // Shorter steps would need more frames than a run can count for one level.
            if (o.dt < kMinFrameTime)
                return fail(
                    "--dt needs a frame time of at least 0.0001 seconds (10,000 frames a second), not " + v);
        } else if (arg == "--seed") {
            // Unsigned, so the full 64-bit range is accepted and "-1" is refused rather than
            // wrapped round.
            uint64_t seed = 0;
            if (!value(v) || !ParseInteger(v, seed)) return fail("--seed needs a whole number of at least 0");
            o.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (arg == "--content") {
            if (!value(o.contentDir) || o.contentDir.empty()) return fail("--content needs a folder");
        } else if (arg == "--input") {
            if (!value(o.inputFile) || o.inputFile.empty()) return fail("--input needs a file");
        } else if (arg == "--report") {
            if (!value(o.reportFile) || o.reportFile.empty()) return fail("--report needs a file");
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotFile) || o.screenshotFile.empty())
                return fail("--screenshot needs a file");
        } else if (arg == "--msaa") {
            int samples = -1;
            if (!value(v) || !ParseInteger(v, samples) ||
                (samples != 0 && samples != 2 && samples != 4 && samples != 8 && samples != 16))
                return fail("--msaa needs 0, 2, 4, 8 or 16 samples a pixel");
            o.msaa = samples;
        } else if (arg == "--size") {
            if (!value(v) || !ParseSize(v, o.width, o.height))
                return fail("--size needs WxH, for example 405x720");
        } else {
            return fail("unknown option '" + arg + "' (try --help)");
        }
    }
    return {o, {}};
}

}  // namespace app
