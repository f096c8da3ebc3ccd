// KeyActions: what the desktop keys do in the game. R presses the HUD's restart button (once
// a level has started, and only where a tap could press it), F1 shows or hides the log
// window, ` opens or closes the QA console.
#pragma once

#include "engine/core/Event.h"
#include "engine/platform/Key.h"

namespace app {

class KeyActions {
public:
    // Subscribes to the game controller of the loaded main scene.
    void Attach();
    void Detach();
    // A key from the window, between frames.
    void OnKey(engine::platform::Key key);

private:
    bool levelStarted_ = false;
    engine::Event<int>::Token startToken_ = 0;
};

}  // namespace app
