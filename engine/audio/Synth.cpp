#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::audio::synth {
namespace {

constexpr float kPi = 3.14159265358979f;

// sin(2 pi p) for a phase p in [0, 1): a parabola refined once (error below 0.1 %), far
// cheaper than std::sin at start-up.
inline float SinePhase(float p) {
    const float x = 2.0f * p - 1.0f;  // sin(2 pi p) = -sin(pi x)
    float y = 4.0f * x * (1.0f - std::fabs(x));
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

inline float Oscillator(Wave wave, float p, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return SinePhase(p);
        case Wave::Triangle: {
            float q = p + 0.25f;
            if (q >= 1.0f) q -= 1.0f;
            return 1.0f - 4.0f * std::fabs(q - 0.5f);
        }
        case Wave::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * p - 1.0f;
        case Wave::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) * (2.0f / 4294967296.0f) - 1.0f;
    }
    return 0;
}

// The coefficient of a one-pole low pass at `hz`.
inline float OnePole(float hz) {
    return 1.0f - std::exp(-2.0f * kPi * hz / kSampleRate);
}

}  // namespace

float Midi(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

void Add(Sound& sound, const Note& note, bool wrap) {
    const int64_t start = SamplesIn(note.start);
    const int64_t length = SamplesIn(note.length);
    if (length <= 0) return;
    std::vector<float>& out = sound.samples;
    if (wrap) {
        if (out.empty()) return;
    } else if (static_cast<int64_t>(out.size()) < start + length) {
        out.resize(static_cast<size_t>(start + length), 0.0f);
    }
    const int64_t size = static_cast<int64_t>(out.size());

    const int64_t attack = std::max<int64_t>(1, SamplesIn(note.env.attack));
    const int64_t holdEnd = attack + SamplesIn(note.env.hold);
    const int64_t release = std::min(length, SamplesIn(note.env.release));
    const int64_t decaySamples = SamplesIn(note.env.decay);
    // Per sample after the hold: 1/1000 of the level after `decay` seconds.
    const float fall = decaySamples > 0 ? std::pow(0.001f, 1.0f / static_cast<float>(decaySamples)) : 1.0f;

    float freq = note.freq;
    const float glide = note.freqEnd > 0 && note.freq > 0
                            ? std::pow(note.freqEnd / note.freq, 1.0f / static_cast<float>(length))
                            : 1.0f;
    float phase = 0;
    float tremoloPhase = 0;
    const float tremoloStep = note.tremoloHz / kSampleRate;
    uint32_t noise = note.seed ? note.seed : 1;
    const float lowA = note.lowPass > 0 ? OnePole(note.lowPass) : 1.0f;
    const float highA = note.highPass > 0 ? OnePole(note.highPass) : 0.0f;
    float low = 0, highState = 0;
    float level = 1.0f;

    int64_t at = wrap ? start % size : start;
    for (int64_t i = 0; i < length; ++i) {
        float x = Oscillator(note.wave, phase, noise);
        phase += freq / kSampleRate;
        if (phase >= 1.0f) phase -= std::floor(phase);
        freq *= glide;
        if (lowA < 1.0f) x = low += lowA * (x - low);
        if (highA > 0.0f) {
            highState += highA * (x - highState);
            x -= highState;
        }

        float env;
        if (i < attack) {
            env = static_cast<float>(i + 1) / static_cast<float>(attack);
        } else {
            if (i >= holdEnd) level *= fall;
            env = level;
        }
        if (i >= length - release) env *= static_cast<float>(length - i) / static_cast<float>(release + 1);
        if (tremoloStep > 0) {
            env *= 1.0f - note.tremoloDepth * 0.5f * (1.0f - SinePhase(tremoloPhase));
            tremoloPhase += tremoloStep;
            if (tremoloPhase >= 1.0f) tremoloPhase -= 1.0f;
        }

        if (at >= size) {
            if (!wrap) break;
            at = 0;
        }
        out[static_cast<size_t>(at++)] += x * env * note.gain;
    }
}

void Echo(Sound& sound, float delay, float feedback, float tail, bool wrap) {
    const int64_t d = SamplesIn(delay);
    std::vector<float>& s = sound.samples;
    if (d <= 0 || s.empty()) return;
    if (!wrap) s.resize(s.size() + static_cast<size_t>(SamplesIn(tail)), 0.0f);
    const int64_t size = static_cast<int64_t>(s.size());
    if (!wrap) {
        for (int64_t i = d; i < size; ++i) s[static_cast<size_t>(i)] += s[static_cast<size_t>(i - d)] * feedback;
        return;
    }
    // Around a loop: two passes, so echoes from the end reach the start as well.
    for (int pass = 0; pass < 2; ++pass) {
        for (int64_t i = 0; i < size; ++i) {
            const int64_t from = i - d;
            if (from < 0 && pass == 0) continue;
            if (from >= 0 && pass == 1) break;
            s[static_cast<size_t>(i)] += s[static_cast<size_t>((from + size) % size)] * feedback;
        }
    }
}

void Scale(Sound& sound, float gain) {
    for (float& x : sound.samples) x *= gain;
}

}  // namespace engine::audio::synth
