// Analytics: the stand-in for the analytics SDK. It takes progression events (a status and
// up to two progression names), keeps them in memory and, once told its output file, appends
// each as one JSON line to it, written at once so a crash loses nothing sent before it (a line
// is written whole or not at all, and one torn by a full disk is ended before the next):
//
//   {"type":"progression","status":"start","progression01":"Game","progression02":"Level_1",
//    "frame":1,"game_time":0.0167}
//
// Events sent before Initialize are dropped with a warning, as the real service does.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#if defined(__unix__) || defined(__APPLE__)
#define RINGRUN_ANALYTICS_POSIX 1
#else
#define RINGRUN_ANALYTICS_POSIX 0
#endif

namespace engine::sdk {

class SdkHost;

enum class ProgressionStatus { Start, Complete, Fail };

struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string progression01;
    std::string progression02;
    int frame = -1;
    double gameTime = 0;  // seconds
};

class Analytics {
public:
    explicit Analytics(SdkHost& host);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // The SDK of the current world (made on first use).
    static Analytics& Current();

    void Initialize();
    bool IsInitialized() const { return initialized_; }
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02 = {});

    // Where events are appended from now on (the folder is made if needed); an empty path:
    // memory only (the default). A file that cannot be written is reported once, and the
    // events stay in memory.
    void SetOutputFile(std::filesystem::path file);
    const std::filesystem::path& OutputFile() const { return file_; }

    // Each event's JSON line also goes to `sink` (the browser build sends it to the console
    // and to a log in the browser's storage); empty: none.
    void SetLineSink(std::function<void(const std::string& line)> sink) { sink_ = std::move(sink); }

    // The most recent events, oldest first (at most kKeep).
    const std::deque<ProgressionEvent>& Events() const { return events_; }
    static constexpr size_t kKeep = 1000;

    // The JSON line an event is written as (without the line end).
    static std::string ToJsonLine(const ProgressionEvent& event);
    static std::string_view StatusName(ProgressionStatus status);

private:
    void Append(const ProgressionEvent& event);
    // Appends one whole line (a failed write leaves no part of it); false when it failed.
    bool WriteLine(const std::string& line);
    void CloseFile();

    SdkHost& host_;
    bool initialized_ = false;
    std::deque<ProgressionEvent> events_;
    std::filesystem::path file_;
#if RINGRUN_ANALYTICS_POSIX
    int fd_ = -1;
    // The file ends in a part of a line: the next line begins on a line of its own.
    bool torn_ = false;
#else
    std::ofstream out_;
#endif
    bool writeFailed_ = false;
    std::function<void(const std::string&)> sink_;
};

}  // namespace engine::sdk
