#include "app/KeyActions.h"

#include "game/GameC.h"
#include "ui/LogWindowPanel.h"
#include "util/QAConsole.h"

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
        case Key::F1:
            LogWindowPanel::Toggle();
            break;
        case Key::GraveAccent:
            QAConsole::Toggle();
            break;
    }
}

}  // namespace app
