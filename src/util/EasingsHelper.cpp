#include "util/EasingsHelper.h"

#include <cmath>

#include "engine/core/Math.h"

float EasingsHelper::EaseValue(float x, EaseType ease) {
    switch (ease) {
        case EaseType::easeInOutSine:
            return -(std::cos(engine::math::kPi * x) - 1) / 2;
        case EaseType::easeOutBounce:
            return easeOutBounce(x);
        case EaseType::easeOutElastic:
            return easeOutElastic(x);
        case EaseType::easeNone:
        default:
            return x;
    }
}

float EasingsHelper::easeOutElastic(float x) {
    // No special case at the ends: the value at x = 1 is about 1.000488, not exactly 1.
    constexpr float c4 = (2 * engine::math::kPi) / 3;
    return std::pow(2.0f, -10 * x) * std::sin((x * 10 - 0.75f) * c4) + 1;
}

float EasingsHelper::easeOutBounce(float x) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) {
        x -= 1.5f / d1;
        return n1 * x * x + 0.75f;
    }
    // This bound is compared in double precision (0.9090909090909091), the others in float.
    if (static_cast<double>(x) < 2.5 / static_cast<double>(d1)) {
        x -= 2.25f / d1;
        return n1 * x * x + 0.9375f;
    }
    x -= 2.625f / d1;
    return n1 * x * x + 0.984375f;
}
