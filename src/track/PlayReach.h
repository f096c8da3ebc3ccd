// How far play reaches: what moves beyond it (a hazard spinning or sliding far down the
// track) can keep still until play comes near, as long as its motion follows from the time
// alone and it takes on coming near the pose that time gives.
//
// Play is where the follow camera is: the character is a few units ahead of it. It reaches as
// far as the camera shows things (its far plane, or nearer where the scene's fog leaves less
// than one step of colour at 8 bits), and a margin beyond that which neither the camera nor
// the character crosses within a frame; behind the camera it reaches that margin only. Without
// a follow camera it reaches everywhere.
#pragma once

#include "engine/core/Math.h"

// Units beyond what the camera shows that still count as near.
inline constexpr float kPlayReachMargin = 100;

// True when `point` (world) lies beyond play's reach in this frame.
bool FarFromPlay(engine::Vec3 point);
