// Easing functions: map a normalised time x (0..1) to a progress value, 0 at 0 and 1 at 1.
#pragma once

enum class EaseType {
    easeNone = 0,        // x itself
    easeInOutSine = 1,   // slow start and end
    easeOutBounce = 2,   // falls in and bounces three times, settling on 1
    easeOutElastic = 3,  // overshoots and rings out; about 1.000488 at x = 1
};

struct EasingsHelper {
    // The eased value of x; easeNone and unknown types give x.
    static float EaseValue(float x, EaseType ease);
    static float easeOutElastic(float x);
    static float easeOutBounce(float x);
};
