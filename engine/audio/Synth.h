// Synth: what the game's sounds are made of, at start-up, in a few lines each: notes of an
// oscillator or filtered noise with an envelope and an optional pitch glide or tremolo, laid
// into a sound at a time, and a short echo over the whole. Nothing is read from disk.
//
//   Sound s;
//   synth::Add(s, {.wave = synth::Wave::Triangle, .length = 0.08f, .freq = 880, .freqEnd = 1320});
//   synth::Echo(s, 0.09f, 0.35f);
#pragma once

#include <cstdint>

#include "engine/audio/Sound.h"

namespace engine::audio::synth {

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

// The loudness of a note over its length.
struct Envelope {
    float attack = 0.004f;  // seconds from silence to full level (at least one sample)
    float hold = 0;         // seconds at full level after the attack
    float decay = 0.25f;    // seconds from full level down to -60 dB after the hold; 0: no fall
    float release = 0.01f;  // a linear fade to silence over the note's last seconds (no click)
};

struct Note {
    Wave wave = Wave::Sine;
    float start = 0;      // seconds into the sound
    float length = 0.1f;  // seconds
    float freq = 440;     // Hz at the start (noise: ignored)
    float freqEnd = 0;    // Hz at the end, an exponential glide; 0: no glide
    float gain = 0.5f;    // peak level
    Envelope env{};
    float tremoloHz = 0;     // a wobble of the level, this many times a second; 0: none
    float tremoloDepth = 0;  // 0..1: how deep the wobble goes
    float lowPass = 0;       // Hz: a one-pole low pass over the note (0: none)
    float highPass = 0;      // Hz: a one-pole high pass over the note (0: none)
    uint32_t seed = 1;       // noise: the generator's seed (the same seed, the same noise)
};

// Adds the note to the sound. The sound grows to hold the note; with `wrap` it keeps its length
// and what runs past the end is added at the start instead (for loops).
void Add(Sound& sound, const Note& note, bool wrap = false);

// A feedback echo: each sample comes back `delay` seconds later at `feedback` times its level
// (below 1). The sound grows by `tail` seconds for the echoes to fade, or, with `wrap`, keeps
// its length and echoes past the end come back at the start (for loops).
void Echo(Sound& sound, float delay, float feedback, float tail = 0.3f, bool wrap = false);

// Multiplies every sample by `gain`.
void Scale(Sound& sound, float gain);

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(float note);

}  // namespace engine::audio::synth
