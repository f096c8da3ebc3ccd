// Sound: one mono clip of float samples in [-1, 1] at the audio layer's one sample rate.
// Every sound of the game is made by code at start-up (see Synth.h), so a clip is just its
// samples.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::audio {

// Samples per second of every sound, of the mix and of the output.
inline constexpr int kSampleRate = 22050;

// Samples in `seconds` of sound (rounded to the nearest sample, never negative).
inline int64_t SamplesIn(double seconds) {
    return seconds > 0 ? std::llround(seconds * kSampleRate) : 0;
}

struct Sound {
    std::vector<float> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
    bool Empty() const { return samples.empty(); }
};

}  // namespace engine::audio
