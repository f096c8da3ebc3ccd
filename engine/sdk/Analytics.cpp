#include "engine/sdk/Analytics.h"

#include <cerrno>
#include <system_error>

#if RINGRUN_ANALYTICS_POSIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

Analytics::Analytics(SdkHost& host) : host_(host) {}

Analytics& Analytics::Current() {
    return SdkHost::Current().AnalyticsSdk();
}

void Analytics::Initialize() {
    initialized_ = true;
}

std::string_view Analytics::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}

std::string Analytics::ToJsonLine(const ProgressionEvent& event) {
    nlohmann::ordered_json line;
    line["type"] = "progression";
    line["status"] = StatusName(event.status);
    line["progression01"] = event.progression01;
    if (!event.progression02.empty()) line["progression02"] = event.progression02;
    line["frame"] = event.frame;
    line["game_time"] = event.gameTime;
    // A name that is not UTF-8 is written with replacement characters rather than failing.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02) {
    if (!initialized_) {
        Debug::LogWarning("analytics: a progression event before Initialize was dropped");
        return;
    }
    const TimeState& t = host_.GetWorld().GetTime();
    ProgressionEvent event{status, std::string(progression01), std::string(progression02), t.frameCount,
                           t.time};
    Append(event);
    if (sink_) sink_(ToJsonLine(event));
    events_.push_back(std::move(event));
    if (events_.size() > kKeep) events_.pop_front();
}

Analytics::~Analytics() {
    CloseFile();
}

void Analytics::SetOutputFile(std::filesystem::path file) {
    CloseFile();
    file_ = std::move(file);
    writeFailed_ = false;
}

void Analytics::CloseFile() {
#if RINGRUN_ANALYTICS_POSIX
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
#else
    out_.close();
#endif
}

bool Analytics::WriteLine(const std::string& line) {
#if RINGRUN_ANALYTICS_POSIX
    if (fd_ < 0) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0) return false;
        // A line torn by an earlier run (a full disk, a kill) is closed before the next begins.
        const off_t size = ::lseek(fd_, 0, SEEK_END);
        char last = '\n';
        if (size > 0 && ::pread(fd_, &last, 1, size - 1) == 1 && last != '\n') torn_ = true;
    }
    // One write per line, so that a line is whole or, when the disk fills, taken back.
    const std::string text = (torn_ ? "\n" : "") + line + "\n";
    const off_t before = ::lseek(fd_, 0, SEEK_END);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    if (done == text.size()) {
        torn_ = false;
        return true;
    }
    // Cut what went out back off; where that fails too, the next line starts on a line of its own.
    if (done > 0 && (before < 0 || ::ftruncate(fd_, before) != 0)) torn_ = true;
    CloseFile();
    return false;
#else
    if (!out_.is_open()) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        out_.clear();
        out_.open(file_, std::ios::app | std::ios::binary);
    }
    if (!out_.is_open()) return false;
    out_ << line << '\n';
    out_.flush();
    if (out_) return true;
    out_.close();
    return false;
#endif
}

void Analytics::Append(const ProgressionEvent& event) {
    if (file_.empty()) return;
    if (!WriteLine(ToJsonLine(event))) {
        // Reported once per run of failures; the next event tries again.
        if (!writeFailed_)
            Debug::LogWarning("analytics: cannot write " + file_.string() + "; events stay in memory");
        writeFailed_ = true;
        return;
    }
    writeFailed_ = false;
}

}  // namespace engine::sdk
