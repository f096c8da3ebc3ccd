// Input: the pointer and the gyroscope of the current world, for game code and platforms.
// Positions are screen pixels with the origin at the bottom-left corner, y up.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Input {
public:
    // Platform side: the pointer (mouse or first finger) is at (x, y) and pressed or not.
    // Call it whenever the device reports, any number of times between frames; the UI event
    // system turns the changes into notifications in the next frame's phase 2. A position
    // that is not finite is ignored (false).
    static bool SetPointer(float x, float y, bool pressed);
    // Platform side: the gyroscope's rotation rate, radians per second about the device's
    // x, y and z axes (a device without one never calls it, and the rate stays zero).
    static void SetGyroRate(Vec3 radiansPerSecond);

    // The pointer position in screen pixels: the latest report, or, inside a pointer
    // notification, the position that notification is about.
    static Vec2 PointerPosition();
    static bool PointerPressed();

    // The gyroscope must be switched on before it reports; it is off at start.
    static void SetGyroEnabled(bool enabled);
    static bool GyroEnabled();
    // Zero while switched off or where there is no gyroscope.
    static Vec3 GyroRate();
};

}  // namespace engine
