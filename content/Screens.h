// The screens of the main scene: the canvas with the full-screen touch area the input system
// listens on, and the menu root with its panels.
#pragma once

namespace content {

// Builds the canvas and its screens in the scene being built.
void BuildScreens();

}  // namespace content
