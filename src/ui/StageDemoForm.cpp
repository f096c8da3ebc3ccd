/*
 * Empties the form's progress bar on ShowInternal, skipping an unset one.
 */
#include "ui/StageDemoForm.h"

void StageDemoForm::ShowInternal() {
    if (Halvik::UI::ProgressBar* bar = ProgressBar.Get()) bar->SetProgress(0.0f);
}
