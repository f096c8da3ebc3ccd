// AnimationCurve: a value over time given by keyframes, cubic Hermite between neighbouring
// keys. Tweens map normalised time through one; animation clips keyframe transform tracks
// with them.
#pragma once

#include <cstddef>
#include <cstdint>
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
    // Names the keys as they stand: a copy of the curve has the same stamp, and any change of
    // the keys (adding one, assigning or moving another curve in or this one out) gives a
    // stamp never seen before. Players keep what they read from a curve by it.
    uint64_t Stamp() const { return stamp_.value; }

    // The value at `time`: cubic Hermite between the two keys around it, the first key's value
    // before the first key, the last key's value after the last (no extrapolation).
    float Evaluate(float time) const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    // A stamp that a copy takes over and a move leaves behind renewed; comparisons ignore it.
    struct KeysStamp {
        uint64_t value = Next();
        KeysStamp() = default;
        KeysStamp(const KeysStamp&) = default;
        KeysStamp& operator=(const KeysStamp&) = default;
        KeysStamp(KeysStamp&& other) noexcept : value(other.value) { other.value = Next(); }
        KeysStamp& operator=(KeysStamp&& other) noexcept {
            value = other.value;
            other.value = Next();
            return *this;
        }
        friend bool operator==(const KeysStamp&, const KeysStamp&) { return true; }
        // Never 0, never the same twice.
        static uint64_t Next();
    };

    std::vector<Keyframe> keys_;
    KeysStamp stamp_;
    // Where the last evaluation found its keys (the index of the key after the time): a guess
    // for the next one, not part of the curve.
    mutable Transient<size_t> lastNext_;
};

}  // namespace engine
