/*
 * Appends log lines, stamped with the world's frame count, to a bounded queue that loses its
 * oldest line once full.
 */
#include "engine/sdk/LogWindow.h"

#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

LogWindow::LogWindow(SdkHost& host) : host_(host) {}

LogWindow& LogWindow::Current() {
    return SdkHost::Current().Log();
}

void LogWindow::Log(std::string_view key, std::string_view value, std::string_view category,
                    Color textColor) {
    lines_.push_back({std::string(key), std::string(value), std::string(category), textColor,
                      host_.GetWorld().GetTime().frameCount});
    // One line out for each line in is enough to hold the limit.
    if (lines_.size() > kKeep) lines_.pop_front();
}

}  // namespace engine::sdk
