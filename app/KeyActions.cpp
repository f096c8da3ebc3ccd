#include "app/KeyActions.h"

#include "game/GameC.h"

namespace app {

void KeyActions::Attach() {
    if (GameC* game = GameC::Instance())
        startToken_ = game->OnLevelStart.Add([this](int) { levelStarted_ = true; });
}

void KeyActions::Detach() {
    if (GameC* game = GameC::Instance()) game->OnLevelStart.Remove(startToken_);
}

void KeyActions::OnKey(engine::platform::Key key) {
    using engine::platform::Key;
    switch (key) {
        case Key::R:
            // Before the first level there is nothing to restart.
            if (GameC* game = GameC::Instance(); game && levelStarted_) game->RestartLevel();
            break;
        case Key::F1:           // the log window comes later
        case Key::GraveAccent:  // the QA console comes later
            break;
    }
}

}  // namespace app
