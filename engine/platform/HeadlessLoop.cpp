/*
 * Ticks a World back to back without waiting, with the optional hooks around each tick, and counts
 * the ticks.
 */
#include "engine/platform/HeadlessLoop.h"

#include <algorithm>

namespace engine::platform {

int64_t RunHeadless(World& world, float frameTime, int64_t maxFrames, const FrameHooks& hooks) {
    int64_t frames = 0;
    while (frames < maxFrames) {
        const TimeState& time = world.GetTime();
        if (hooks.beforeFrame) {
            // The step is capped first: at 2.0 s, a 0.5 s frame under a 0.1 s maximum gives 2.1.
            hooks.beforeFrame(frames == 0 ? 0.0
                                          : time.unscaledTime + std::min(frameTime, time.maximumDeltaTime));
        }
        world.Tick(frameTime);
        ++frames;
        if (hooks.afterFrame) hooks.afterFrame();
        if (hooks.done && hooks.done()) break;
    }
    return frames;
}

}  // namespace engine::platform
