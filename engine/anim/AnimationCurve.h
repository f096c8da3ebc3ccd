// AnimationCurve: a value over time given by keyframes, cubic Hermite between neighbouring
// keys. Tweens map normalised time through one; animation clips keyframe transform tracks
// with them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Transient.h"

namespace engine {

// One key of a curve. Tangents are slopes (value per unit of time) on the two sides of the key;
// an infinite tangent holds the key's value constant up to the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    // A curve with no keys evaluates to 0 everywhere.
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // The keys, sorted by time.
    const std::vector<Keyframe>& Keys() const { return keys_; }
    size_t Length() const { return keys_.size(); }
    // Inserts a key at its place by time (after keys of the same time); returns its index.
    size_t AddKey(Keyframe key);

    // The value at `time`: cubic Hermite between the two keys around it, the first key's value
    // before the first key, the last key's value after the last (no extrapolation).
    float Evaluate(float time) const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> keys_;
    // Where the last evaluation found its keys (the index of the key after the time): a guess
    // for the next one, not part of the curve.
    mutable Transient<size_t> lastNext_;
};

}  // namespace engine
