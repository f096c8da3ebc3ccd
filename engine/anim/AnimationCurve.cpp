#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

size_t AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    const size_t index = static_cast<size_t>(at - keys_.begin());
    keys_.insert(at, key);
    return index;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Written so that a NaN time lands on the first key rather than outside the keys.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // keys_.front().time < time < keys_.back().time: `next`, the first key after `time`, is a
    // real key after the first. Played forward, it is the last call's or the one after that.
    const auto after = [&](size_t k) { return keys_[k - 1].time <= time && time < keys_[k].time; };
    size_t next = lastNext_.value;
    if (next == 0 || next >= keys_.size() || !after(next)) {
        if (next > 0 && next + 1 < keys_.size() && after(next + 1)) {
            ++next;
        } else {
            next =
                static_cast<size_t>(std::upper_bound(keys_.begin(), keys_.end(), time,
                                                     [](float t, const Keyframe& k) { return t < k.time; }) -
                                    keys_.begin());
        }
        lastNext_.value = next;
    }
    const Keyframe& k0 = keys_[next - 1];
    const Keyframe& k1 = keys_[next];
    const float dt = k1.time - k0.time;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
