/*
 * Forwards each call to the InputDevices system of whichever world is current at that moment, so
 * nothing is stored here and a world has to exist first. Even a plain read makes that system if it
 * is missing.
 */
#include "engine/input/Input.h"

#include "engine/input/InputDevices.h"

namespace engine {
namespace {
InputDevices& Devices() {
    return InputDevices::Of(World::Current());
}
}  // namespace

bool Input::SetPointer(float x, float y, bool pressed) {
    return Devices().SetPointer(Vec2(x, y), pressed);
}

void Input::SetGyroRate(Vec3 radiansPerSecond) {
    Devices().SetGyroRate(radiansPerSecond);
}

Vec2 Input::PointerPosition() {
    return Devices().Pointer().position;
}

bool Input::PointerPressed() {
    return Devices().Pointer().pressed;
}

void Input::SetGyroEnabled(bool enabled) {
    Devices().SetGyroEnabled(enabled);
}

bool Input::GyroEnabled() {
    return Devices().GyroEnabled();
}

Vec3 Input::GyroRate() {
    return Devices().GyroRate();
}

}  // namespace engine
