// The mixer: pooled voices, the oldest stolen, pitch, holds, the music loop and its duck.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"

namespace {

using engine::audio::Mixer;
using engine::audio::Sound;

// A sound of `n` samples, all `level`.
Sound Flat(size_t n, float level = 0.1f) {
    Sound s;
    s.samples.assign(n, level);
    return s;
}

std::vector<float> MixOut(Mixer& m, int n) {
    std::vector<float> out(static_cast<size_t>(n));
    m.Mix(out.data(), n);
    return out;
}

TEST(Mixer, VoicesAddUpAndEndWithTheirSound) {
    Mixer m(4);
    const Sound a = Flat(100, 0.1f), b = Flat(50, 0.2f);
    m.Play(a, 1, 1);
    m.Play(b, 0.5f, 1);
    const std::vector<float> out = MixOut(m, 120);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[49], 0.2f);
    EXPECT_FLOAT_EQ(out[50], 0.1f) << "the short one ended";
    EXPECT_FLOAT_EQ(out[100], 0.0f);
    EXPECT_EQ(m.ActiveVoices(), 0);
    EXPECT_EQ(m.SamplesMixed(), 120);
}

TEST(Mixer, AFullPoolStealsTheOldestVoice) {
    Mixer m(3);
    const Sound s1 = Flat(1000, 0.01f), s2 = Flat(1000, 0.02f), s3 = Flat(1000, 0.04f),
                s4 = Flat(1000, 0.08f);
    EXPECT_EQ(m.Play(s1, 1, 1), 0);
    EXPECT_EQ(m.Play(s2, 1, 1), 1);
    EXPECT_EQ(m.Play(s3, 1, 1), 2);
    MixOut(m, 10);
    EXPECT_EQ(m.Play(s4, 1, 1), 0) << "the first started goes";
    EXPECT_EQ(m.Play(s1, 1, 1), 1) << "then the next oldest";
    EXPECT_EQ(m.Steals(), 2);
    EXPECT_EQ(m.ActiveVoices(), 3);
    const std::vector<float> out = MixOut(m, 1);
    EXPECT_NEAR(out[0], 0.08f + 0.01f + 0.04f, 1e-6);
}

TEST(Mixer, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
    Mixer m;
    Sound ramp;
    for (int i = 0; i < 101; ++i) ramp.samples.push_back(static_cast<float>(i) / 1000.0f);
    m.Play(ramp, 1, 2);
    const std::vector<float> out = MixOut(m, 60);
    EXPECT_FLOAT_EQ(out[10], 0.020f);
    EXPECT_EQ(out[50], 0.0f);
    EXPECT_GT(out[49], 0.09f);
    // Half speed interpolates between samples.
    m.Play(ramp, 1, 0.5f);
    EXPECT_NEAR(MixOut(m, 2)[1], 0.0005f, 1e-7);
}

TEST(Mixer, HeldItIsSilentAndNothingMovesOn) {
    Mixer m;
    const Sound s = Flat(100, 0.1f);
    const Sound loop = Flat(10, 0.05f);
    m.Play(s, 1, 1);
    m.PlayMusic(loop, 1);
    MixOut(m, 40);
    m.SetHeld(true);
    for (float x : MixOut(m, 500)) ASSERT_EQ(x, 0.0f);
    EXPECT_EQ(m.SamplesMixed(), 540) << "the timeline goes on";
    m.SetHeld(false);
    const std::vector<float> out = MixOut(m, 100);
    EXPECT_NEAR(out[0], 0.15f, 1e-6);
    EXPECT_NEAR(out[59], 0.15f, 1e-6) << "the voice had 60 samples left";
    EXPECT_NEAR(out[60], 0.05f, 1e-6);
}

TEST(Mixer, TheMusicLoopsAndDucksWithRampsThenComesBack) {
    Mixer m;
    Sound loop;
    for (int i = 0; i < 4; ++i) loop.samples.push_back(0.1f * (i + 1));
    m.PlayMusic(loop, 0.5f);
    std::vector<float> out = MixOut(m, 8);
    EXPECT_FLOAT_EQ(out[4], out[0]);
    EXPECT_FLOAT_EQ(out[3], 0.2f);
    m.DuckMusic(0.2f, 0.5f);
    MixOut(m, 2205);  // 0.1 s: the ramp has settled
    EXPECT_NEAR(m.MusicDuck(), 0.2f, 0.01f);
    MixOut(m, 22050);
    EXPECT_NEAR(m.MusicDuck(), 1.0f, 0.01f);
    m.StopMusic();
    EXPECT_FALSE(m.MusicPlaying());
    EXPECT_EQ(MixOut(m, 1)[0], 0.0f) << "stopped at once";
}

TEST(Mixer, TheMusicMixedInBlocksOfAnySizeIsTheSameSampleForSample) {
    // The music of odd length, loud enough to be bent, with a voice over it, through a duck
    // and its way back (where the level stops changing), mixed whole in one call or in blocks
    // of 1, 97 and 735 samples: every sample the same.
    Sound loop;
    for (int i = 0; i < 1013; ++i) loop.samples.push_back(0.9f * std::sin(0.37f * static_cast<float>(i)));
    const Sound voice = Flat(3000, 0.3f);
    std::vector<std::vector<float>> mixes;
    for (const int block : {1, 97, 735, 60000}) {
        Mixer m;
        m.SetMasterGain(1.2f);
        m.PlayMusic(loop, 0.8f);
        std::vector<float> all;
        auto mix = [&](int n) {
            for (int done = 0; done < n; done += block) {
                const std::vector<float> out = MixOut(m, std::min(block, n - done));
                all.insert(all.end(), out.begin(), out.end());
            }
        };
        mix(5000);
        m.Play(voice, 1, 1);
        m.DuckMusic(0.3f, 0.2f);
        mix(60000);
        mixes.push_back(all);
    }
    for (size_t k = 1; k < mixes.size(); ++k) EXPECT_EQ(mixes[k], mixes[0]) << k;
}

TEST(Mixer, AdvancingMovesOnExactlyAsMixing) {
    // Two mixers with the same voices (as made and pitched), music and duck: one mixes, the
    // other only advances, over a voice's end and the duck's ramps. Then both mix the same.
    Sound loop;
    for (int i = 0; i < 1013; ++i) loop.samples.push_back(0.5f * std::sin(0.21f * static_cast<float>(i)));
    const Sound shortOne = Flat(700, 0.2f);
    const Sound longOne = Flat(9000, 0.1f);
    Mixer mixed, advanced;
    for (Mixer* m : {&mixed, &advanced}) {
        m->PlayMusic(loop, 0.7f);
        m->Play(shortOne, 1, 1);
        m->Play(longOne, 0.5f, 1.37f);
        m->DuckMusic(0.4f, 0.05f);
    }
    for (const int block : {500, 333, 1, 4000}) {
        MixOut(mixed, block);
        advanced.Advance(block);
        EXPECT_EQ(advanced.ActiveVoices(), mixed.ActiveVoices()) << block;
        EXPECT_EQ(advanced.MusicDuck(), mixed.MusicDuck()) << block;
        EXPECT_EQ(advanced.SamplesMixed(), mixed.SamplesMixed()) << block;
    }
    EXPECT_EQ(mixed.ActiveVoices(), 1) << "the short voice has ended";
    EXPECT_EQ(MixOut(advanced, 6000), MixOut(mixed, 6000));
}

TEST(Mixer, LoudPeaksBendBelowFullScaleAndMasterZeroMutes) {
    Mixer m(8);
    const Sound loud = Flat(10, 0.9f);
    for (int i = 0; i < 8; ++i) m.Play(loud, 1, 1);
    const float peak = MixOut(m, 1)[0];
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.95f);
    m.SetMasterGain(0);
    EXPECT_EQ(MixOut(m, 1)[0], 0.0f);
}

}  // namespace
