#include "ui/LogWindowPanel.h"

#include <algorithm>

#include "engine/sdk/LogWindow.h"

void LogWindowPanel::Toggle() {
    engine::sdk::LogWindow::Current().Toggle();
}

void LogWindowPanel::LateUpdate() {
    engine::sdk::LogWindow& window = engine::sdk::LogWindow::Current();
    engine::GameObject* shown = panel.Get();
    if (shown && shown->ActiveSelf() != window.IsVisible()) shown->SetActive(window.IsVisible());
    engine::ui::Label* label = linesText.Get();
    if (!window.IsVisible() || !label) return;
    // Rebuilt every frame while open: a handful of lines, and only while a tester looks.
    const auto& lines = window.Lines();
    std::string text;
    const size_t first = lines.size() - std::min(lines.size(), static_cast<size_t>(std::max(shownLines, 0)));
    for (size_t i = first; i < lines.size(); ++i) {
        const engine::sdk::LogWindowLine& line = lines[i];
        if (!text.empty()) text += '\n';
        text += line.category.empty() ? "" : "[" + line.category + "] ";
        text += line.key;
        if (!line.value.empty()) text += ": " + line.value;
    }
    label->SetText(std::move(text));
}
