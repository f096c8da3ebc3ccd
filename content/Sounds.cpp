/*
 * Synthesizes short effects and one music loop as sample buffers and registers them as cues with
 * the audio system. Each maker function starts from an empty Sound, mixes layers into it with Add,
 * in some cases runs Echo over the finished mix, and returns it by value, so the makers share no
 * state. Layers are placed by start and length in seconds, with pitches given as note numbers
 * through Midi or as plain frequencies. BuildSounds calls the makers one after another and passes
 * on each result with its level; once the music cue exists, another call returns before any
 * synthesis.
 */
#include "content/Sounds.h"

#include <array>

#include "engine/audio/Synth.h"
#include "services/GameSounds.h"

namespace content {
namespace {

using engine::audio::Sound;
using engine::audio::synth::Add;
using engine::audio::synth::Echo;
using engine::audio::synth::Envelope;
using engine::audio::synth::Midi;
using engine::audio::synth::Note;
using engine::audio::synth::Wave;

// A ring onto the neck: a bright glassy blip that slides up a fifth.
Sound Ring() {
    Sound s;
    Add(s, {.wave = Wave::Triangle,
            .length = 0.09f,
            .freq = Midi(76),
            .freqEnd = Midi(83),
            .gain = 0.6f,
            .env = {.attack = 0.002f, .decay = 0.12f}});
    // The same slide an octave up (88 is 76 + 12, 95 is 83 + 12). Its decay is half as long, so
    // the brightness fades before the body of the blip.
    Add(s, {.wave = Wave::Sine,
            .length = 0.09f,
            .freq = Midi(88),
            .freqEnd = Midi(95),
            .gain = 0.2f,
            .env = {.attack = 0.002f, .decay = 0.06f}});
    return s;
}

// One ring from a blue gate: a short wooden tick.
Sound GateTick() {
    Sound s;
    // The low-pass belongs to this layer alone: it dulls the square's edge, while the sine an
    // octave below gives the tick its body.
    Add(s, {.wave = Wave::Square,
            .length = 0.035f,
            .freq = Midi(84),
            .gain = 0.25f,
            .env = {.attack = 0.001f, .decay = 0.03f},
            .lowPass = 3000});
    Add(s, {.wave = Wave::Sine,
            .length = 0.05f,
            .freq = Midi(72),
            .gain = 0.4f,
            .env = {.attack = 0.001f, .decay = 0.04f}});
    return s;
}

// A red gate: a falling buzz.
Sound GateMinus() {
    Sound s;
    Add(s, {.wave = Wave::Saw,
            .length = 0.3f,
            .freq = Midi(55),
            .freqEnd = Midi(43),
            .gain = 0.45f,
            .env = {.attack = 0.005f, .hold = 0.05f, .decay = 0.3f},
            .lowPass = 1400});
    // Tuned 0.3 of a semitone under the saw at both ends (54.7 to 42.7 against 55 to 43), so the
    // two stay equally far apart through the octave-long fall and rub against each other as a
    // buzz.
    Add(s, {.wave = Wave::Square,
            .length = 0.3f,
            .freq = Midi(54.7f),
            .freqEnd = Midi(42.7f),
            .gain = 0.2f,
            .env = {.attack = 0.005f, .hold = 0.05f, .decay = 0.3f},
            .lowPass = 900});
    return s;
}

// A diamond: two bell notes a fourth apart, with a short echo.
Sound Diamond() {
    Sound s;
    const Envelope bell{.attack = 0.002f, .decay = 0.35f, .release = 0.02f};
    Add(s, {.wave = Wave::Sine, .length = 0.3f, .freq = Midi(91), .gain = 0.45f, .env = bell});
    // An overtone at 2.76 times the first note. Not being a whole multiple, it sounds metallic
    // rather than like a harmonic, and its shorter decay leaves only the pure tone ringing.
    Add(s, {.wave = Wave::Sine,
            .length = 0.3f,
            .freq = Midi(91) * 2.76f,
            .gain = 0.12f,
            .env = {.attack = 0.002f, .decay = 0.1f}});
    Add(s,
        {.wave = Wave::Sine, .start = 0.06f, .length = 0.35f, .freq = Midi(96), .gain = 0.45f, .env = bell});
    // Runs after the last Add, so that both notes and the overtone are in the buffer to be
    // repeated.
    Echo(s, 0.09f, 0.3f, 0.25f);
    return s;
}

// An obstacle knocks rings off: a dull thump under a burst of rattling rings.
Sound Hit() {
    Sound s;
    Add(s, {.wave = Wave::Sine,
            .length = 0.25f,
            .freq = 160,
            .freqEnd = 45,
            .gain = 0.8f,
            .env = {.attack = 0.002f, .decay = 0.25f}});
    Add(s, {.wave = Wave::Noise,
            .length = 0.18f,
            .gain = 0.5f,
            .env = {.attack = 0.001f, .decay = 0.15f},
            .lowPass = 2500,
            .seed = 7});
    // Three clinks at 0.04, 0.09 and 0.14 s, on notes 81, 78 and 75: each is three semitones lower
    // than the one before, as if the rings were falling away.
    for (int i = 0; i < 3; ++i) {
        Add(s, {.wave = Wave::Triangle,
                .start = 0.04f + 0.05f * i,
                .length = 0.06f,
                .freq = Midi(81 - 3 * i),
                .gain = 0.18f,
                .env = {.attack = 0.001f, .decay = 0.05f}});
    }
    return s;
}

// Lava: a sizzle that flickers.
Sound Burn() {
    Sound s;
    // The two filters leave a band from 1500 to 6000 for the hiss. At 28 Hz the tremolo swings
    // about ten times in the 0.35 s, which makes the flicker.
    Add(s, {.wave = Wave::Noise,
            .length = 0.35f,
            .gain = 0.5f,
            .env = {.attack = 0.01f, .hold = 0.1f, .decay = 0.3f},
            .tremoloHz = 28,
            .tremoloDepth = 0.7f,
            .lowPass = 6000,
            .highPass = 1500,
            .seed = 11});
    Add(s, {.wave = Wave::Sine,
            .length = 0.3f,
            .freq = 110,
            .freqEnd = 70,
            .gain = 0.3f,
            .env = {.decay = 0.3f}});
    return s;
}

// A wall cuts the neck: a swish and a glassy shing.
Sound WallCut() {
    Sound s;
    Add(s, {.wave = Wave::Noise,
            .length = 0.15f,
            .gain = 0.45f,
            .env = {.attack = 0.01f, .decay = 0.12f},
            .highPass = 3000,
            .seed = 5});
    Add(s, {.wave = Wave::Sine,
            .start = 0.02f,
            .length = 0.3f,
            .freq = Midi(100),
            .freqEnd = Midi(93),
            .gain = 0.3f,
            .env = {.attack = 0.002f, .decay = 0.3f}});
    Echo(s, 0.07f, 0.25f, 0.15f);
    return s;
}

// A multiplier ribbon is cut: a snip and a rising chime (played a step higher per zone).
Sound Ribbon() {
    Sound s;
    Add(s, {.wave = Wave::Noise,
            .length = 0.04f,
            .gain = 0.4f,
            .env = {.attack = 0.001f, .decay = 0.03f},
            .highPass = 4000,
            .seed = 3});
    Add(s, {.wave = Wave::Triangle,
            .start = 0.02f,
            .length = 0.25f,
            .freq = Midi(72),
            .freqEnd = Midi(79),
            .gain = 0.5f,
            .env = {.attack = 0.003f, .decay = 0.3f}});
    Echo(s, 0.08f, 0.3f, 0.2f);
    return s;
}

// The win: a rising arpeggio to a held chord.
Sound Fanfare() {
    Sound s;
    constexpr std::array<int, 4> kRun{72, 76, 79, 84};
    // Notes start at 0, 0.11, 0.22 and 0.33 s. Each is doubled, a filtered square for the edge and
    // a louder triangle for the body, at the same pitch and time.
    for (size_t i = 0; i < kRun.size(); ++i) {
        Add(s, {.wave = Wave::Square,
                .start = 0.11f * i,
                .length = 0.16f,
                .freq = Midi(kRun[i]),
                .gain = 0.18f,
                .env = {.attack = 0.004f, .decay = 0.3f},
                .lowPass = 3500});
        Add(s, {.wave = Wave::Triangle,
                .start = 0.11f * i,
                .length = 0.16f,
                .freq = Midi(kRun[i]),
                .gain = 0.3f,
                .env = {.attack = 0.004f, .decay = 0.3f}});
    }
    // The chord enters at 0.46 s, while the last run note sounds until 0.49 s, so no gap opens
    // between them. It repeats the notes of kRun; change both together to keep them in one key.
    for (int note : {72, 76, 79, 84}) {
        Add(s, {.wave = Wave::Triangle,
                .start = 0.46f,
                .length = 0.8f,
                .freq = Midi(note),
                .gain = 0.16f,
                .env = {.attack = 0.01f, .hold = 0.2f, .decay = 0.9f, .release = 0.15f},
                .tremoloHz = 6,
                .tremoloDepth = 0.2f});
    }
    Echo(s, 0.12f, 0.25f, 0.3f);
    return s;
}

// The coin count-up on the win panel: one tiny tick per step.
Sound CoinTick() {
    Sound s;
    Add(s, {.wave = Wave::Sine,
            .length = 0.04f,
            .freq = Midi(100),
            .gain = 0.5f,
            .env = {.attack = 0.001f, .decay = 0.04f}});
    return s;
}

// The loss: a slow sad slide down.
Sound Lose() {
    Sound s;
    constexpr std::array<int, 4> kFall{67, 66, 65, 64};
    for (size_t i = 0; i < kFall.size(); ++i) {
        // The last note is treated apart: it starts at 0.66 s, lasts 0.6 s instead of 0.22 s,
        // slides one more semitone from 64 to 63 and wavers. The earlier ones pass 0 for freqEnd
        // and tremoloHz.
        const bool last = i + 1 == kFall.size();
        Add(s, {.wave = Wave::Triangle,
                .start = 0.22f * i,
                .length = last ? 0.6f : 0.22f,
                .freq = Midi(kFall[i]),
                .freqEnd = last ? Midi(kFall[i] - 1.0f) : 0.0f,
                .gain = 0.5f,
                .env = {.attack = 0.01f,
                        .hold = last ? 0.2f : 0.1f,
                        .decay = last ? 0.6f : 0.2f,
                        .release = 0.05f},
                .tremoloHz = last ? 5.0f : 0.0f,
                .tremoloDepth = 0.5f});
    }
    return s;
}

// A button: a soft click.
Sound Click() {
    Sound s;
    Add(s, {.wave = Wave::Sine,
            .length = 0.05f,
            .freq = Midi(86),
            .freqEnd = Midi(79),
            .gain = 0.5f,
            .env = {.attack = 0.001f, .decay = 0.04f}});
    Add(s, {.wave = Wave::Noise,
            .length = 0.01f,
            .gain = 0.2f,
            .env = {.attack = 0.001f, .decay = 0.01f},
            .highPass = 2000,
            .seed = 9});
    return s;
}

// The music: four bars in C (C, A minor, F, G) at 104 beats a minute: a bass, a plucked
// arpeggio with an echo and a light hat on the off-beats. Notes that ring past the end come
// round to the start, so the loop has no seam.
Sound Music() {
    constexpr float kBeat = 60.0f / 104.0f;
    constexpr int kBars = 4;
    Sound s;
    // The buffer gets its full loop length before any note is added: 16 beats of 0.577 s, about
    // 9.23 s. The notes below wrap round that length, so it has to be fixed first.
    s.samples.assign(static_cast<size_t>(engine::audio::SamplesIn(kBeat * 4 * kBars)), 0.0f);
    constexpr std::array<std::array<int, 4>, kBars> kChords{{
        {48, 60, 64, 67},  // C
        {45, 60, 64, 69},  // A minor
        {41, 60, 65, 69},  // F
        {43, 59, 62, 67},  // G
    }};
    // Indexes into a chord. Entry 0 is the bass note and is left out here, so the arpeggio climbs
    // and falls over entries 1 to 3.
    constexpr std::array<int, 8> kArp{1, 2, 3, 2, 1, 2, 3, 2};
    for (int bar = 0; bar < kBars; ++bar) {
        const float t0 = bar * 4 * kBeat;
        const std::array<int, 4>& chord = kChords[static_cast<size_t>(bar)];
        // Bass on the first and third beat. A note of 1.6 beats ends 0.4 of a beat before the next
        // one, which keeps the bass line separated.
        for (int beat : {0, 2}) {
            Add(s,
                {.wave = Wave::Triangle,
                 .start = t0 + beat * kBeat,
                 .length = 1.6f * kBeat,
                 .freq = Midi(chord[0]),
                 .gain = 0.55f,
                 .env = {.attack = 0.01f, .decay = 1.8f, .release = 0.05f}},
                true);
        }
        for (int step = 0; step < 8; ++step) {
            // An octave above the written chord, to keep clear of the bass: the first bar plucks
            // 72, 76, 79, 76 and then the same again.
            const int note = chord[static_cast<size_t>(kArp[static_cast<size_t>(step)])] + 12;
            // A step is half a beat, 0.288 s, and a note lasts 0.35 s, so neighbours overlap. The
            // last one starts at about 8.94 s and would run 0.06 s past the end; the final `true`
            // brings that tail round to the start.
            Add(s,
                {.wave = Wave::Sine,
                 .start = t0 + step * 0.5f * kBeat,
                 .length = 0.35f,
                 .freq = Midi(note),
                 .gain = 0.3f,
                 .env = {.attack = 0.003f, .decay = 0.35f}},
                true);
            if (step % 2 == 1) {
                // The seed differs for each hat, from 2 in the first bar to 32 in the last, so the
                // hats are not copies of one burst of noise.
                Add(s,
                    {.wave = Wave::Noise,
                     .start = t0 + step * 0.5f * kBeat,
                     .length = 0.04f,
                     .gain = 0.12f,
                     .env = {.attack = 0.001f, .decay = 0.035f},
                     .highPass = 7000,
                     .seed = static_cast<uint32_t>(bar * 8 + step + 1)},
                    true);
            }
        }
    }
    // Three quarters of a beat falls between the half-beat steps, so the repeats fill the gaps in
    // the arpeggio. It works on the whole mix, bass and hats included, and wraps like the notes so
    // that the loop point stays smooth.
    Echo(s, 0.75f * kBeat, 0.3f, 0, true);
    return s;
}

}  // namespace

void BuildSounds(engine::audio::AudioSystem& audio) {
    // One lookup stands for the whole set, because a single run adds all the cues together.
    if (audio.FindCue(GameSounds::kMusic)) return;
    audio.AddCue(GameSounds::kRing, Ring(), 0.5f);
    audio.AddCue(GameSounds::kGateTick, GateTick(), 0.5f);
    audio.AddCue(GameSounds::kGateMinus, GateMinus(), 0.55f);
    audio.AddCue(GameSounds::kDiamond, Diamond(), 0.45f);
    audio.AddCue(GameSounds::kHit, Hit(), 0.6f);
    audio.AddCue(GameSounds::kBurn, Burn(), 0.35f);
    audio.AddCue(GameSounds::kWallCut, WallCut(), 0.5f);
    audio.AddCue(GameSounds::kRibbon, Ribbon(), 0.5f);
    audio.AddCue(GameSounds::kWin, Fanfare(), 0.6f);
    audio.AddCue(GameSounds::kCoinTick, CoinTick(), 0.3f);
    audio.AddCue(GameSounds::kLose, Lose(), 0.5f);
    audio.AddCue(GameSounds::kClick, Click(), 0.35f);
    // Quiet, under everything else.
    audio.AddCue(GameSounds::kMusic, Music(), 0.16f);
}

}  // namespace content
