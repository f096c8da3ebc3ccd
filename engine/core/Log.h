// The debug log: every line is kept in memory (for the on-screen log window and for tests)
// and warnings and errors are echoed to stderr.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  // name of the object the line is about, if any
    int frame = -1;
};

class Debug {
public:
    static void Log(std::string_view text, const Object* context = nullptr);
    static void LogWarning(std::string_view text, const Object* context = nullptr);
    static void LogError(std::string_view text, const Object* context = nullptr);

    // The most recent lines, oldest first (at most kKeep).
    static const std::deque<LogEntry>& Entries();
    static void Clear();
    // Number of lines of at least this level among the kept ones.
    static size_t Count(LogLevel atLeast);
    // Echo to stderr from this level up (default: warnings); Error+1 silences it.
    static void SetEchoLevel(int level);
    // Raised for every new line, after it is kept.
    static Event<const LogEntry&>& OnLine();

    static constexpr size_t kKeep = 2000;
};

}  // namespace engine
