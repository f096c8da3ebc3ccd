/*
 * Passes the screen size to and from the current world's InputDevices, looked up on every call and
 * made if missing.
 */
#include "engine/input/Screen.h"

#include "engine/input/InputDevices.h"

namespace engine {

bool Screen::SetSize(int width, int height) {
    return InputDevices::Of(World::Current()).SetScreenSize(width, height);
}

int Screen::Width() {
    return InputDevices::Of(World::Current()).ScreenWidth();
}

int Screen::Height() {
    return InputDevices::Of(World::Current()).ScreenHeight();
}

}  // namespace engine
