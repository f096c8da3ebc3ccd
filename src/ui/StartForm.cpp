/*
 * Runs a timed splash with the saved level number. InitInternal comes first, as ShowInternal does
 * not activate the panel.
 */
#include "ui/StartForm.h"

#include <string>

#include "save/SLS.h"
#include "util/CoroutineTemplate.h"

void StartForm::InitInternal() {
    if (engine::GameObject* panel = levelPanel.Get()) panel->SetActive(true);
}

void StartForm::ShowInternal() {
    if (engine::ui::Label* label = levelText.Get())
        label->SetText(std::to_string(SLS::Data().Game.Level.Value()));
    // Captures the Ref, not a pointer, so the panel is looked up again when the time is up.
    CoroutineTemplate::WaitAndDoCoroutine(this, textShowTime, [panel = levelPanel] {
        if (engine::GameObject* p = panel.Get()) p->SetActive(false);
    });
}
