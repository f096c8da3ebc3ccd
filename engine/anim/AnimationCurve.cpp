#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

uint64_t AnimationCurve::KeysStamp::Next() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

size_t AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    const size_t index = static_cast<size_t>(at - keys_.begin());
    keys_.insert(at, key);
    stamp_.value = KeysStamp::Next();
    return index;
}

float AnimationCurve::Evaluate(float time) const {
    // Played forward, `next` (the first key after `time`) is mostly the last call's. Its two
    // keys answer on their own strictly after the first key: at it or before, and after the
    // last, the end keys' values hold. Written so that a NaN time lands on the first key.
    size_t next = lastNext_.value;
    const size_t n = keys_.size();
    if (!(next > 0 && next < n && keys_[next - 1].time <= time && time < keys_[next].time &&
          time > keys_[0].time)) {
        if (n == 0) return 0;
        if (!(time > keys_.front().time)) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        // keys_.front().time < time < keys_.back().time: `next` is a real key after the first,
        // the last call's next one when playing on, else found by a search.
        if (next > 0 && next + 1 < n && keys_[next].time <= time && time < keys_[next + 1].time) {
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
