#include "engine/sdk/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace engine::sdk {
namespace {
int gTaps = 0;
#ifdef __EMSCRIPTEN__
// Long enough to feel on a phone, short enough to read as a tap rather than a buzz.
constexpr int kLightTapMilliseconds = 20;
#endif
std::function<void()>& Device() {
    static std::function<void()> device;
    return device;
}
}  // namespace

bool Haptics::HapticsEnabled = true;

void Haptics::LightTap() {
    if (!HapticsEnabled) return;
    ++gTaps;
    if (Device()) {
        Device()();
        return;
    }
#ifdef __EMSCRIPTEN__
    // In a browser the tap is the page's vibration (ignored where the device has none).
    emscripten_vibrate(kLightTapMilliseconds);
#endif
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
