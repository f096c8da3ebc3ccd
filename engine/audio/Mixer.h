// Mixer: the software mix of every sound that plays, into mono float samples. It has a fixed
// pool of voices (no allocation once made): a sound started while every voice is busy takes
// the voice that has played longest. One music channel loops beside the voices, with its own
// level and a duck (a dip of the music under a louder sound, with short ramps).
//
// It runs inside the frame on the main thread: no thread, no lock, no waiting. A device pulls
// samples from it (Mix) as it needs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/Sound.h"

namespace engine::audio {

class Mixer {
public:
    static constexpr int kDefaultVoices = 32;

    explicit Mixer(int voices = kDefaultVoices);

    // Starts `sound` at `gain` (its level in the mix) and `pitch` (1: as made, 2: an octave up,
    // which also halves its length). The sound must outlive its voice (sounds live in the
    // audio system's bank). Returns the voice's index.
    int Play(const Sound& sound, float gain, float pitch);
    // Every voice falls silent at once (the music too when `music`).
    void StopAll(bool music = false);
    int ActiveVoices() const;
    int Capacity() const { return static_cast<int>(voices_.size()); }
    // Voices taken from a sound still playing because the pool was full.
    int64_t Steals() const { return steals_; }

    // Loops `sound` on the music channel from its start at `gain`.
    void PlayMusic(const Sound& sound, float gain);
    // The music falls silent at once.
    void StopMusic();
    bool MusicPlaying() const { return music_.sound != nullptr; }
    // For `seconds` the music plays at `level` times its gain (ramping down and back up over
    // a few hundredths of a second); a new duck replaces one in progress.
    void DuckMusic(float level, float seconds);
    // The music's current level factor from ducking (1 when not ducked).
    float MusicDuck() const { return duckNow_; }

    // Held, the mix is silence and nothing moves on: voices and music carry on from where they
    // were when released.
    void SetHeld(bool held) { held_ = held; }
    bool Held() const { return held_; }

    // The level of the whole mix (1 by default; 0 mutes).
    void SetMasterGain(float gain) { master_ = gain; }
    float MasterGain() const { return master_; }

    // Writes the next `count` samples of the mix to `out`.
    void Mix(float* out, int count);
    // Moves on by `count` samples exactly as Mix would (voices end, the music and its duck go
    // on), without making the samples: for a device that has nowhere to send them.
    void Advance(int count);
    // Samples mixed so far (silence while held included): the position of the next sample.
    int64_t SamplesMixed() const { return mixed_; }

private:
    struct Voice {
        const Sound* sound = nullptr;  // nullptr: free
        double position = 0;           // in samples of the sound
        float step = 1;                // samples of the sound per sample of the mix
        float gain = 0;
        uint64_t serial = 0;  // start order: the smallest is the oldest
    };
    struct Music {
        const Sound* sound = nullptr;
        size_t position = 0;
        float gain = 0;
    };

    // With `out` null they only move on, by the same steps.
    void MixVoice(Voice& voice, float* out, int count);
    void MixMusic(float* out, int count);

    std::vector<Voice> voices_;
    uint64_t nextSerial_ = 1;
    int64_t steals_ = 0;
    Music music_;
    float duckTarget_ = 1;
    float duckNow_ = 1;
    int64_t duckLeft_ = 0;  // samples the duck still holds
    bool held_ = false;
    float master_ = 1;
    int64_t mixed_ = 0;
};

}  // namespace engine::audio
