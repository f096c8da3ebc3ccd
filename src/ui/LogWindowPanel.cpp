#include "ui/LogWindowPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/sdk/LogWindow.h"
#include "engine/ui/EventSystem.h"

void LogWindowPanel::Toggle() {
    engine::sdk::LogWindow::Current().Toggle();
}

bool LogWindowPanel::InSwitchArea(engine::Vec2 point) const {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Screen points have their origin at the bottom left.
    return point.x >= width / 3 && point.x <= width * 2 / 3 && point.y >= height * (1 - topShare);
}

void LogWindowPanel::Update() {
    const bool pressed = engine::Input::PointerPressed();
    const engine::Vec2 at = engine::Input::PointerPosition();
    // The unscaled clock: the switch works while a paused game stands still.
    const double now = engine::Time::UnscaledTime();
    if (pressed && !wasPressed_) {
        holding_ = InSwitchArea(at);
        switched_ = false;
        heldSince_ = now;
        pressedAt_ = at;
    } else if (!pressed) {
        holding_ = false;
    }
    wasPressed_ = pressed;
    if (!holding_ || switched_) return;
    if (glm::length(at - pressedAt_) > holdSlack) {
        holding_ = false;
        return;
    }
    if (now - heldSince_ + 1e-6 >= holdSeconds) {
        switched_ = true;
        Toggle();
        // The press was the switch's: its release must not reach the game as a swipe.
        engine::ui::EventSystem::Of(engine::World::Current()).CancelPress();
    }
}

void LogWindowPanel::LateUpdate() {
    engine::sdk::LogWindow& window = engine::sdk::LogWindow::Current();
    engine::GameObject* shown = panel.Get();
    if (shown && shown->ActiveSelf() != window.IsVisible()) shown->SetActive(window.IsVisible());
    if (!window.IsVisible()) return;
    // Rewritten every frame while open: a handful of lines, and only while a tester looks.
    const auto& lines = window.Lines();
    const size_t count = std::min(lines.size(), lineLabels.size());
    const size_t first = lines.size() - count;
    for (size_t i = 0; i < lineLabels.size(); ++i) {
        engine::ui::Label* label = lineLabels[i].Get();
        if (!label) continue;
        if (i >= count) {
            label->SetText("");
            continue;
        }
        const engine::sdk::LogWindowLine& line = lines[first + i];
        std::string text = line.category.empty() ? "" : "[" + line.category + "] ";
        text += line.key;
        if (!line.value.empty()) text += ": " + line.value;
        label->SetText(std::move(text));
        label->SetColor(line.textColor);
    }
}
