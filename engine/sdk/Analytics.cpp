#include "engine/sdk/Analytics.h"

#include <system_error>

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

void Analytics::SetOutputFile(std::filesystem::path file) {
    out_.close();
    file_ = std::move(file);
    writeFailed_ = false;
}

void Analytics::Append(const ProgressionEvent& event) {
    if (file_.empty()) return;
    if (!out_.is_open()) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        out_.clear();
        out_.open(file_, std::ios::app | std::ios::binary);
    }
    if (out_.is_open()) {
        out_ << ToJsonLine(event) << '\n';
        out_.flush();
    }
    if (!out_.is_open() || !out_) {
        // Reported once per run of failures; the next event tries again.
        if (!writeFailed_)
            Debug::LogWarning("analytics: cannot write " + file_.string() + "; events stay in memory");
        writeFailed_ = true;
        out_.close();
        return;
    }
    writeFailed_ = false;
}

}  // namespace engine::sdk
