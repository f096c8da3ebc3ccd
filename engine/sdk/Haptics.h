// Haptics: the light tap the game gives on pickups and hits, and the class-wide switch the
// settings panel turns. The platform supplies the actual vibration (the browser's on the web,
// none on the desktop or headless).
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
    // The platform's vibration call; empty by default: then a web build vibrates through the
    // browser and other builds give no vibration.
    static void SetDevice(std::function<void()> vibrate);
};

}  // namespace engine::sdk
