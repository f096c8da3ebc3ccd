/*
 * Derives the dots from the clock alone: at speed 1, 6.5 seconds leave 2.5, so two dots.
 */
#include "levels/LoadingScreen.h"

#include <cmath>

#include "engine/core/Time.h"

void LoadingScreen::Update() {
    engine::ui::Label* label = loadingTMP.Get();
    if (!label) return;
    const double dots = std::floor(std::fmod(engine::Time::Seconds() * dotsSpeed, 4.0));
    label->SetText(loadingText + std::string(dots > 0 ? static_cast<size_t>(dots) : 0, '.'));
}
