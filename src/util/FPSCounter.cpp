/*
 * Counts frames in one endless coroutine that Start launches, adding up frame times and showing
 * the count when they reach a second.
 */
#include "util/FPSCounter.h"

#include <string>

#include "engine/core/Time.h"

void FPSCounter::Start() {
    StartCoroutine(Count());
}

engine::Routine FPSCounter::Count() {
    int count = 0;
    float t = 0;
    co_await engine::WaitForNextFrame{};
    while (true) {
        t += engine::Time::DeltaTime();
        ++count;
        // At 0.3 s a frame the window closes on the fourth, at 1.2 s, and shows 4.
        if (t >= 1.0f) {
            if (engine::ui::Label* label = counterText.Get()) label->SetText(std::to_string(count));
            // The next second is counted from the next frame on.
            count = 0;
            t = 0;
        }
        co_await engine::WaitForNextFrame{};
    }
}
