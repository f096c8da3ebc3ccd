// HeadlessLoop: the frame loop without a window: a fixed frame time, as fast as the machine
// goes. Nothing is drawn unless the world has a render system (then with the null renderer).
#pragma once

#include <cstdint>

#include "engine/core/World.h"
#include "engine/platform/FrameLoop.h"

namespace engine::platform {

// Runs up to `maxFrames` frames of `frameTime` seconds each (the world's maximum frame time
// must allow it); returns the frames run.
int64_t RunHeadless(World& world, float frameTime, int64_t maxFrames, const FrameHooks& hooks = {});

}  // namespace engine::platform
