// Sound: what the mixer costs per frame with every voice busy (target: at most 0.05 ms for
// 32 voices), and what making all of the game's sounds at start-up costs (target: 5 ms).
#include <vector>

#include <benchmark/benchmark.h>

#include "content/Sounds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"

namespace {

using engine::audio::AudioSystem;
using engine::audio::Mixer;

// One frame of a 60 frames-a-second game.
constexpr int kFrameSamples = engine::audio::kSampleRate / 60 + 1;

// All voices busy with the game's own cues at assorted pitches (a third as made, the rest
// resampled), the music looping under them; a voice that ends is started again.
void BM_MixFrame(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    engine::World world;
    AudioSystem& audio = AudioSystem::Of(world);
    content::BuildSounds(audio);
    const std::vector<const char*> cues{"ring", "diamond", "hit",    "burn",
                                        "win",  "lose",    "ribbon", "wall_cut"};
    Mixer mixer(voices);
    mixer.PlayMusic(audio.FindCue("music")->sound, 0.16f);
    auto start = [&](int i) {
        const float pitch = i % 3 == 0 ? 1.0f : 0.8f + 0.05f * static_cast<float>(i % 9);
        mixer.Play(audio.FindCue(cues[static_cast<size_t>(i) % cues.size()])->sound, 0.3f, pitch);
    };
    for (int i = 0; i < voices; ++i) start(i);
    std::vector<float> out(kFrameSamples);
    int next = voices;
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrameSamples);
        benchmark::DoNotOptimize(out.data());
        while (mixer.ActiveVoices() < voices) start(next++);
    }
    state.counters["voices"] = voices;
}
BENCHMARK(BM_MixFrame)->Arg(32)->Unit(benchmark::kMicrosecond);

// Every cue and the music, made from scratch.
void BM_MakeSounds(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        AudioSystem& audio = AudioSystem::Of(world);
        content::BuildSounds(audio);
        benchmark::DoNotOptimize(audio.CueCount());
    }
}
BENCHMARK(BM_MakeSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
