// FrameLoop: what a platform's frame loop lets its program do around each frame (feed
// scripted input, record a report, stop early). Every loop runs, per frame: beforeFrame,
// World::Tick, afterFrame, then `done` is asked whether to stop.
#pragma once

#include <functional>

namespace engine::platform {

struct FrameHooks {
    // Before each frame, with the time that frame will have on the unscaled clock (0 for the
    // first): a script's timeline goes on while a full-screen ad holds the game still.
    std::function<void(double frameTime)> beforeFrame;
    // After each frame has been drawn (a window has not shown it yet: its pixels can still
    // be read back).
    std::function<void()> afterFrame;
    // Asked after each frame: true ends the loop.
    std::function<bool()> done;
};

}  // namespace engine::platform
