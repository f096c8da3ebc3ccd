#include "app/KeyActions.h"

#include "engine/ui/Button.h"
#include "game/GameC.h"
#include "ui/LogWindowPanel.h"
#include "ui/MenuUI.h"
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
            // R stands for the HUD's restart button, with its state: it does nothing before
            // the first level, while a level loads (the button does not respond) or while a
            // panel covers the button.
            if (const MenuUI* menu = MenuUI::Instance(); menu && levelStarted_) {
                if (engine::ui::Button* restart = menu->restartButton.Get()) restart->ClickAsTapped();
            }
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
