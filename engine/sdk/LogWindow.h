// LogWindow: the on-screen log window for testing on a device. It keeps the most recent lines
// (a key, a value, a category and a text colour) and whether the window is open. Toggle() is
// what the platform's switch calls (a key on the desktop, a gesture on touch screens), and the
// screen draws the window from this state. Its lines are separate from the debug log.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::sdk {

class SdkHost;

struct LogWindowLine {
    std::string key;
    std::string value;
    std::string category;
    Color textColor;
    int frame = -1;
};

class LogWindow {
public:
    explicit LogWindow(SdkHost& host);
    LogWindow(const LogWindow&) = delete;
    LogWindow& operator=(const LogWindow&) = delete;

    // The window of the current world (made on first use).
    static LogWindow& Current();

    // Adds a line (white unless a colour is given).
    void Log(std::string_view key, std::string_view value, std::string_view category,
             Color textColor = Color{1, 1, 1, 1});
    // The most recent lines, oldest first (at most kKeep).
    const std::deque<LogWindowLine>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    static constexpr size_t kKeep = 200;

    // Closed at start-up.
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    void Toggle() { visible_ = !visible_; }

private:
    SdkHost& host_;
    std::deque<LogWindowLine> lines_;
    bool visible_ = false;
};

}  // namespace engine::sdk
