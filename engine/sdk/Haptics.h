// Haptics: the light tap the game gives on pickups and hits, and the class-wide switch the
// settings panel turns. The platform supplies the actual vibration (none headless).
#pragma once

#include <functional>

namespace engine::sdk {

class Haptics {
public:
    // The class-wide switch; while off, taps do nothing.
    static bool HapticsEnabled;

    // A light tap, if haptics are on.
    static void LightTap();
    // Taps given since start-up (or the last reset): for tests and the report.
    static int TapCount();
    static void ResetCount();
    // The platform's vibration call (for example the browser's); empty headless.
    static void SetDevice(std::function<void()> vibrate);
};

}  // namespace engine::sdk
