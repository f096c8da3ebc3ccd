// LogWindowPanel: the screen of the on-screen log window used for testing on a device. It
// mirrors the log window's state: the panel is active while the window is open and shows its
// most recent lines. The platform's switch (a key on the desktop) calls Toggle().
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class LogWindowPanel : public engine::Behaviour {
public:
    // The panel shown while the window is open, and the label of its lines (editor-set).
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Label> linesText;
    // How many of the most recent lines the panel shows.
    int shownLines = 18;

    // Opens the current world's log window if closed, closes it if open.
    static void Toggle();

    // Follows the window after the frame's updates, before drawing.
    void LateUpdate() override;
};
