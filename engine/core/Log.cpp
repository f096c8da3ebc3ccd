/*
 * Funnels the three logging calls into Write, which builds an entry, echoes it to stderr if its
 * level is high enough, stores it and then raises the event. The entries, the echo level and the
 * event share one function-local static, created at first use.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct LogState {
    std::deque<LogEntry> entries;
    int echoLevel = static_cast<int>(LogLevel::Warning);
    Event<const LogEntry&> onLine;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& s = State();
    // The context's name is copied, so the entry does not depend on the object living on; without
    // a current world the frame is -1.
    LogEntry entry{level, std::string(text), context ? context->Name() : std::string(),
                   World::HasCurrent() ? World::Current().GetTime().frameCount : -1};
    if (static_cast<int>(level) >= s.echoLevel) {
        static const char* const kLabel[] = {"", "warning: ", "error: "};
        if (entry.context.empty()) {
            std::fprintf(stderr, "%s%s\n", kLabel[static_cast<int>(level)], entry.text.c_str());
        } else {
            std::fprintf(stderr, "%s%s (%s)\n", kLabel[static_cast<int>(level)], entry.text.c_str(),
                         entry.context.c_str());
        }
    }
    if (s.entries.size() == Debug::kKeep) s.entries.pop_front();
    s.entries.push_back(std::move(entry));
    // Handlers get the stored entry, as the local one has been moved from. Adding or dropping
    // lines at the ends of a deque keeps references to its other elements valid.
    s.onLine.Raise(s.entries.back());
}

}  // namespace

void Debug::Log(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Debug::LogWarning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Debug::LogError(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}
const std::deque<LogEntry>& Debug::Entries() {
    return State().entries;
}
void Debug::Clear() {
    State().entries.clear();
}
void Debug::SetEchoLevel(int level) {
    State().echoLevel = level;
}
Event<const LogEntry&>& Debug::OnLine() {
    return State().onLine;
}

size_t Debug::Count(LogLevel atLeast) {
    size_t n = 0;
    for (const LogEntry& e : State().entries) n += e.level >= atLeast;
    return n;
}

}  // namespace engine
