#include "engine/sdk/Haptics.h"

namespace engine::sdk {
namespace {
int gTaps = 0;
std::function<void()>& Device() {
    static std::function<void()> device;
    return device;
}
}  // namespace

bool Haptics::HapticsEnabled = true;

void Haptics::LightTap() {
    if (!HapticsEnabled) return;
    ++gTaps;
    if (Device()) Device()();
}

int Haptics::TapCount() {
    return gTaps;
}
void Haptics::ResetCount() {
    gTaps = 0;
}
void Haptics::SetDevice(std::function<void()> vibrate) {
    Device() = std::move(vibrate);
}

}  // namespace engine::sdk
