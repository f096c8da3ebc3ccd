// The camera rig of the main scene: the rig root that follows the character (CameraController),
// a child that keeps level with the world while the rig turns, the animated child with the
// camera animations, and the game camera (tagged "MainCamera") behind and above the character,
// which spawns at the origin facing +z.
//
//   CameraRig                   CameraController, placed at the origin (offset 0 from the look-at point)
//   ├── Build                   stays level with the world while the rig turns
//   └── CameraAnimator          Animator; its pose can be set by a character's look-at script
//       └── CameraArm           moved by the animation clips
//           └── ParallaxPivot   turned in yaw by the parallax
//               └── Main Camera Camera (60°), CameraConstantWidth, CameraParallax (pitch)
#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"

namespace content {

// The camera arm's resting pose below the animated child: local position and Euler angles.
inline constexpr float kCameraHeight = 5.0f;
inline constexpr float kCameraDistance = 7.0f;
inline constexpr float kCameraPitch = 25.0f;

// The rig's animator controller: "CameraIdleAnimation" (default, a slow sway that loops),
// "CameraWinWalkAnimation" (the camera rises behind the character and looks down the finish) and
// "CameraWinAnimation" (the camera rises and looks down); states are only switched by Play.
std::shared_ptr<const engine::AnimatorController> CameraAnimatorController();

// Builds the rig in the scene being built.
void BuildCameraRig();

}  // namespace content
