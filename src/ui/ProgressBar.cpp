/*
 * Turns a fraction, or a step and its count, into the image's fill amount and a formatted text;
 * the two resetting methods go through the fraction version.
 */
#include "ui/ProgressBar.h"

#include "ui/TextFormat.h"

namespace Halvik::UI {

void ProgressBar::SetProgress(float progress) {
    if (engine::ui::Image* image = bar.Get()) image->SetFillAmount(progress);
    if (engine::ui::Label* label = text.Get())
        label->SetText(FormatText(format, {GeneralNumber(progress * 100)}));
}

void ProgressBar::SetProgress(int current, int count) {
    // A count of 0 gives an infinite or undefined fraction, which the image clamps.
    if (engine::ui::Image* image = bar.Get())
        image->SetFillAmount(static_cast<float>(current) / static_cast<float>(count));
    // With the format "{0}/{1}", step 2 of 5 fills 0.4 and reads "2/5"; the count shows only if
    // the format has "{1}".
    if (engine::ui::Label* label = text.Get())
        label->SetText(FormatText(format, {std::to_string(current), std::to_string(count)}));
}

void ProgressBar::Reset() {
    SetProgress(0.0f);
}

void ProgressBar::InitInternal() {
    SetProgress(0.0f);
}

}  // namespace Halvik::UI
