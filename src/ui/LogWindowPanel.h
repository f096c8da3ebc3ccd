// LogWindowPanel: the screen of the on-screen log window used for testing on a device. It
// mirrors the log window's state: the panel is active while the window is open and shows its
// most recent lines, each in its own colour. The platform's switch calls Toggle(): a key on
// the desktop, and on a touch screen a finger held still on the middle of the top edge (where
// the level number stands) for a moment.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class LogWindowPanel : public engine::Behaviour {
public:
    // The panel shown while the window is open (editor-set).
    engine::Ref<engine::GameObject> panel;
    // One label per line shown, top to bottom: the most recent lines, the newest at the bottom
    // (editor-set).
    std::vector<engine::Ref<engine::ui::Label>> lineLabels;
    // The touch switch: how long the finger stays, and where: the middle third of the screen's
    // width, this share of its height from the top. It may wander this many pixels.
    float holdSeconds = 1.5f;
    float topShare = 0.1f;
    float holdSlack = 24;

    // Opens the current world's log window if closed, closes it if open.
    static void Toggle();

    // Watches for the touch switch.
    void Update() override;
    // Follows the window after the frame's updates, before drawing.
    void LateUpdate() override;

private:
    bool InSwitchArea(engine::Vec2 point) const;

    bool holding_ = false;   // a press began in the area and has stayed there
    bool switched_ = false;  // this press has toggled the window already
    double heldSince_ = 0;
    engine::Vec2 pressedAt_{0};
    bool wasPressed_ = false;
};
