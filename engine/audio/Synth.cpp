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

// The coefficient of a one-pole low pass at `hz`.
inline float OnePole(float hz) {
    return 1.0f - std::exp(-2.0f * kPi * hz / kSampleRate);
}

// The oscillator of `wave` into `out`, its phase step multiplied by `glide` every sample.
template <Wave W>
void Oscillate(float* out, int64_t n, float step, float glide, uint32_t noise) {
    float phase = 0;
    for (int64_t i = 0; i < n; ++i) {
        float x;
        if constexpr (W == Wave::Sine) {
            x = SinePhase(phase);
        } else if constexpr (W == Wave::Triangle) {
            float q = phase + 0.25f;
            if (q >= 1.0f) q -= 1.0f;
            x = 1.0f - 4.0f * std::fabs(q - 0.5f);
        } else if constexpr (W == Wave::Square) {
            x = phase < 0.5f ? 1.0f : -1.0f;
        } else if constexpr (W == Wave::Saw) {
            x = 2.0f * phase - 1.0f;
        } else {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            x = static_cast<float>(noise) * (2.0f / 4294967296.0f) - 1.0f;
        }
        out[i] = x;
        phase += step;
        if (phase >= 1.0f) phase -= std::floor(phase);
        step *= glide;
    }
}

// The note alone, at full level, in a scratch buffer reused from note to note.
std::vector<float>& Scratch(size_t n) {
    static thread_local std::vector<float> scratch;
    scratch.resize(n);
    return scratch;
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
    std::vector<float>& buffer = Scratch(static_cast<size_t>(length));
    float* x = buffer.data();

    // 1. The oscillator, with its glide.
    const float step = note.freq / kSampleRate;
    const float glide = note.freqEnd > 0 && note.freq > 0
                            ? std::pow(note.freqEnd / note.freq, 1.0f / static_cast<float>(length))
                            : 1.0f;
    const uint32_t seed = note.seed ? note.seed : 1;
    switch (note.wave) {
        case Wave::Sine:
            Oscillate<Wave::Sine>(x, length, step, glide, seed);
            break;
        case Wave::Triangle:
            Oscillate<Wave::Triangle>(x, length, step, glide, seed);
            break;
        case Wave::Square:
            Oscillate<Wave::Square>(x, length, step, glide, seed);
            break;
        case Wave::Saw:
            Oscillate<Wave::Saw>(x, length, step, glide, seed);
            break;
        case Wave::Noise:
            Oscillate<Wave::Noise>(x, length, step, glide, seed);
            break;
    }

    // 2. The filters.
    if (note.lowPass > 0) {
        const float a = OnePole(note.lowPass);
        float low = 0;
        for (int64_t i = 0; i < length; ++i) x[i] = low += a * (x[i] - low);
    }
    if (note.highPass > 0) {
        const float a = OnePole(note.highPass);
        float low = 0;
        for (int64_t i = 0; i < length; ++i) {
            low += a * (x[i] - low);
            x[i] -= low;
        }
    }

    // 3. The envelope: attack, hold, decay, then the release over the last samples.
    const int64_t attack = std::min(length, std::max<int64_t>(1, SamplesIn(note.env.attack)));
    const int64_t holdEnd = std::min(length, attack + SamplesIn(note.env.hold));
    const float gain = note.gain;
    for (int64_t i = 0; i < attack; ++i)
        x[i] *= gain * static_cast<float>(i + 1) / static_cast<float>(attack);
    for (int64_t i = attack; i < holdEnd; ++i) x[i] *= gain;
    const int64_t decaySamples = SamplesIn(note.env.decay);
    if (decaySamples > 0) {
        // 1/1000 of the level (-60 dB) after `decay` seconds.
        const float fall = std::pow(0.001f, 1.0f / static_cast<float>(decaySamples));
        // Eight samples at a time, so the fall is not one long chain of multiplies.
        float powers[8];
        powers[0] = fall;
        for (int j = 1; j < 8; ++j) powers[j] = powers[j - 1] * fall;
        float level = gain;
        int64_t i = holdEnd;
        for (; i + 8 <= length; i += 8) {
            for (int j = 0; j < 8; ++j) x[i + j] *= level * powers[j];
            level *= powers[7];
        }
        for (; i < length; ++i) {
            level *= fall;
            x[i] *= level;
        }
    } else {
        for (int64_t i = holdEnd; i < length; ++i) x[i] *= gain;
    }
    const int64_t release = std::min(length, SamplesIn(note.env.release));
    for (int64_t i = length - release; i < length; ++i)
        x[i] *= static_cast<float>(length - i) / static_cast<float>(release + 1);

    // 4. The tremolo.
    if (note.tremoloHz > 0) {
        const float tremoloStep = note.tremoloHz / kSampleRate;
        float phase = 0;
        for (int64_t i = 0; i < length; ++i) {
            x[i] *= 1.0f - note.tremoloDepth * 0.5f * (1.0f - SinePhase(phase));
            phase += tremoloStep;
            if (phase >= 1.0f) phase -= 1.0f;
        }
    }

    // 5. Into the sound, round the loop's end when wrapping.
    const int64_t size = static_cast<int64_t>(out.size());
    int64_t at = wrap ? start % size : start;
    int64_t done = 0;
    while (done < length) {
        const int64_t n = std::min(length - done, size - at);
        float* to = out.data() + at;
        for (int64_t i = 0; i < n; ++i) to[i] += x[done + i];
        done += n;
        if (!wrap) break;
        at = 0;
    }
}

void Echo(Sound& sound, float delay, float feedback, float tail, bool wrap) {
    const int64_t d = SamplesIn(delay);
    std::vector<float>& s = sound.samples;
    if (d <= 0 || s.empty()) return;
    if (!wrap) s.resize(s.size() + static_cast<size_t>(SamplesIn(tail)), 0.0f);
    const int64_t size = static_cast<int64_t>(s.size());
    if (!wrap) {
        for (int64_t i = d; i < size; ++i)
            s[static_cast<size_t>(i)] += s[static_cast<size_t>(i - d)] * feedback;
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
