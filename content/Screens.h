// The screens of the main scene, laid out for a phone in portrait (720 x 1280 reference): the
// full-screen touch area the input system listens on, the HUD, the settings fold-out, the
// tutorial hints, the win and lose panels, the black loading overlay, the frame-rate counter,
// the log window and the QA console, with the menu root that ties them to the game. The
// names of the buttons (for scripted clicks) and the sprites are listed in Screens.cpp.
#pragma once

namespace content {

// Builds the canvas and its screens in the scene being built. The camera rig, if built
// before, carries the win panel's confetti in front of the camera.
void BuildScreens();

}  // namespace content
