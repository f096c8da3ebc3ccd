/*
 * Sums the playing voices and the looping music into one block, then applies the master gain and
 * bends the peaks. Play and PlayMusic only store a pointer and a position; Mix and Advance move
 * these on through the same two helpers, Advance with a null buffer. A null sound marks a free
 * voice or silent music, and empty sounds are stored as null, so the helpers can count on at least
 * one sample.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::audio {
namespace {

// The duck's ramps: about 30 ms to settle.
const float kDuckRamp = 1.0f - std::exp(-1.0f / (0.01f * kSampleRate));

// Loud peaks are bent smoothly instead of clipped: the mix passes unchanged below the knee.
constexpr float kKnee = 0.8f;

// Written without branches, so a block of samples is bent at once.
inline float SoftClip(float x) {
    const float a = std::fabs(x);
    // The excess over the knee, in units of the room left up to 1. The bend approaches 1 without
    // passing it: an input of 1.0 gives over = 1 and comes out as 0.9. Below the knee the bent
    // value is discarded.
    const float over = (a - kKnee) / (1.0f - kKnee);
    const float bent = kKnee + (1.0f - kKnee) * over / (1.0f + over);
    return a <= kKnee ? x : std::copysign(bent, x);
}

}  // namespace

Mixer::Mixer(int voices) : voices_(static_cast<size_t>(std::max(voices, 1))) {}

int Mixer::Play(const Sound& sound, float gain, float pitch) {
    size_t slot = 0;
    bool found = false;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].sound) {
            slot = i;
            found = true;
            break;
        }
        // Until a free voice turns up, slot follows the smallest serial: with 7, 4 and 9 all busy,
        // the second voice is taken.
        if (voices_[i].serial < voices_[slot].serial) slot = i;
    }
    if (!found) ++steals_;
    Voice& v = voices_[slot];
    v.sound = sound.Empty() ? nullptr : &sound;
    v.position = 0;
    // The step must be positive and finite, or the position would not move forward to the sound's
    // end; other pitches, NaN included, play as made.
    v.step = pitch > 0 && std::isfinite(pitch) ? pitch : 1.0f;
    v.gain = std::isfinite(gain) ? gain : 0.0f;
    v.serial = nextSerial_++;
    return static_cast<int>(slot);
}

void Mixer::StopAll(bool music) {
    for (Voice& v : voices_) v.sound = nullptr;
    if (music) StopMusic();
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound; }));
}

void Mixer::PlayMusic(const Sound& sound, float gain) {
    music_.sound = sound.Empty() ? nullptr : &sound;
    music_.position = 0;
    music_.gain = gain;
}

void Mixer::StopMusic() {
    music_.sound = nullptr;
    duckTarget_ = duckNow_ = 1;
    duckLeft_ = 0;
}

void Mixer::DuckMusic(float level, float seconds) {
    duckTarget_ = std::clamp(level, 0.0f, 1.0f);
    // duckNow_ is left alone, so a new duck ramps from the current level without a jump.
    duckLeft_ = SamplesIn(seconds);
}

void Mixer::MixVoice(Voice& v, float* out, int count) {
    const float* src = v.sound->samples.data();
    const size_t size = v.sound->samples.size();
    const float gain = v.gain;
    if (v.step == 1.0f) {
        // As made: a straight copy, no interpolation.
        const size_t from = static_cast<size_t>(v.position);
        const size_t n = std::min(static_cast<size_t>(count), size - from);
        if (out) {
            for (size_t i = 0; i < n; ++i) out[i] += src[from + i] * gain;
        }
        v.position = static_cast<double>(from + n);
        if (from + n >= size) v.sound = nullptr;
        return;
    }
    double pos = v.position;
    const double step = v.step;
    // Interpolation reads the sample after pos, so pos must stay below the last index. Four
    // samples at step 2 are read at 0 and 2; at 4 the voice ends.
    const double last = static_cast<double>(size - 1);
    int i = 0;
    if (!out) {
        // Adds step by step instead of multiplying, so rounding matches the mixing loop.
        // Afterwards that loop's condition is already false, so the null buffer is not touched.
        for (; i < count && pos < last; ++i) pos += step;
    }
    for (; i < count && pos < last; ++i) {
        const size_t p = static_cast<size_t>(pos);
        const float f = static_cast<float>(pos - static_cast<double>(p));
        out[i] += (src[p] + (src[p + 1] - src[p]) * f) * gain;
        pos += step;
    }
    v.position = pos;
    if (pos >= last) v.sound = nullptr;
}

void Mixer::MixMusic(float* out, int count) {
    const std::vector<float>& s = music_.sound->samples;
    const size_t size = s.size();
    size_t pos = music_.position;
    int i = 0;
    // Once the duck has settled (its ramp no longer changes it), its level is the same for
    // every sample: the loop below would give the same sums.
    const float settled = duckNow_;
    if (duckLeft_ == 0 && settled + (1.0f - settled) * kDuckRamp == settled) {
        const float gain = music_.gain;
        while (i < count) {
            // Runs up to the end of the block or of the sound: at 90 of 100 samples, a block of 50
            // takes 10, wraps and takes 40.
            const size_t n = std::min(static_cast<size_t>(count - i), size - pos);
            const float* from = s.data() + pos;
            float* to = out ? out + i : nullptr;
            if (out) {
                for (size_t k = 0; k < n; ++k) to[k] += from[k] * gain * settled;
            }
            i += static_cast<int>(n);
            pos += n;
            if (pos == size) pos = 0;
        }
    }
    for (; i < count; ++i) {
        const float target = duckLeft_ > 0 ? duckTarget_ : 1.0f;
        if (duckLeft_ > 0) --duckLeft_;
        duckNow_ += (target - duckNow_) * kDuckRamp;
        if (out) out[i] += s[pos] * music_.gain * duckNow_;
        if (++pos == size) pos = 0;
    }
    music_.position = pos;
}

void Mixer::Mix(float* out, int count) {
    if (count <= 0) return;
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(count));
    // Counted even while held; otherwise a device that compares this count with the clock would
    // find the whole hold still due on release.
    mixed_ += count;
    if (held_) return;
    for (Voice& v : voices_) {
        if (v.sound) MixVoice(v, out, count);
    }
    if (music_.sound) MixMusic(out, count);
    const float master = master_;
    for (int i = 0; i < count; ++i) out[i] = SoftClip(out[i] * master);
}

void Mixer::Advance(int count) {
    if (count <= 0) return;
    mixed_ += count;
    if (held_) return;
    for (Voice& v : voices_) {
        if (v.sound) MixVoice(v, nullptr, count);
    }
    if (music_.sound) MixMusic(nullptr, count);
}

}  // namespace engine::audio
