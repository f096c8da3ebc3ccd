// Scripted input (--input FILE): pointer presses, moves and releases, and clicks on buttons by
// the name of their scene object, at given times of the frames' clock (which runs on while a
// full-screen ad holds the game still, so a script can close the ad). Positions are in
// reference pixels (720 × 1280, origin top-left) and are mapped onto the actual screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptedEvent {
    enum class Type { Down, Move, Up, Click };
    double t = 0;
    Type type = Type::Down;
    float x = 0, y = 0;  // reference pixels (pointer events)
    std::string target;  // the button's object name (clicks)
};

class ScriptedInput {
public:
    // Reads a JSON array of events; on a problem, empty with `error` naming the file, the
    // event's index and the reason.
    static std::optional<ScriptedInput> Load(const std::string& file, std::string& error);
    // The same from text (for tests); `source` names it in errors.
    static std::optional<ScriptedInput> Parse(const std::string& text, const std::string& source,
                                              std::string& error);

    // Feeds every event due by `gameTime` to the engine's pointer and event system.
    void Feed(double gameTime);
    bool Finished() const { return next_ >= events_.size(); }
    const std::vector<ScriptedEvent>& Events() const { return events_; }

private:
    std::vector<ScriptedEvent> events_;
    size_t next_ = 0;
    bool pressed_ = false;
};

}  // namespace app
