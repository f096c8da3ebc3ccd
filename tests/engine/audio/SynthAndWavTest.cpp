// Sounds made by code, and the WAV files the mix is written to.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"

namespace {

namespace fs = std::filesystem;
using engine::audio::kSampleRate;
using engine::audio::Sound;
namespace synth = engine::audio::synth;

// Measures what the synthesizer renders and passes samples through a real WAV file and back. The
// synth tests add notes to a Sound and judge it by peak level and by zero crossings over a range
// of sample indices, so that few of them depend on exact sample values. The index literals count
// 22050 samples to the second. The WAV tests share a fixture that makes a temporary folder for
// each test and removes it afterwards, and they read a written file only after Close has
// succeeded.
float Peak(const Sound& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.samples.size()); ++i) p = std::max(p, std::fabs(s.samples[i]));
    return p;
}

// Zero crossings per second over the sound: twice the frequency of a plain tone.
double Crossings(const Sound& s, size_t from, size_t to) {
    int n = 0;
    // Zero counts as positive, so a sample of exactly 0 adds no extra crossing. Unlike Peak, this
    // does not clamp `to`, which must lie above `from` and within the sound.
    for (size_t i = from + 1; i < to; ++i) n += (s.samples[i - 1] < 0) != (s.samples[i] < 0);
    return n * static_cast<double>(kSampleRate) / static_cast<double>(to - from);
}

TEST(Synth, ANoteLandsWhereAndHowLongItSaysAtItsPitch) {
    Sound s;
    synth::Add(s, {.start = 0.1f, .length = 0.2f, .freq = 441, .gain = 0.5f, .env = {.decay = 0}});
    ASSERT_EQ(s.samples.size(), static_cast<size_t>(0.3 * kSampleRate + 0.5));
    EXPECT_EQ(Peak(s, 0, 2205), 0.0f) << "silence before its start";
    EXPECT_NEAR(Peak(s), 0.5f, 0.01f);
    // The window lies inside the note, samples 2205 to 6615. Its 4200 samples hold about 168
    // crossings, and one more or less moves the rate by 5.25, within the tolerance of 10.
    EXPECT_NEAR(Crossings(s, 2300, 6500), 2 * 441, 10);
    EXPECT_LT(std::fabs(s.samples.back()), 0.01f) << "the release fades it out";
}

TEST(Synth, AGlideEndsAtItsTargetAndTheDecayFallsSixtyDecibels) {
    Sound glide;
    synth::Add(
        glide,
        {.wave = synth::Wave::Triangle, .length = 1, .freq = 200, .freqEnd = 800, .env = {.decay = 0}});
    // A pitch rising by equal ratios, 200 * 4^t, averages about 214 Hz over the first tenth of a
    // second.
    EXPECT_NEAR(Crossings(glide, 0, 2205), 2 * 215, 30);
    EXPECT_NEAR(Crossings(glide, 19845, 22050), 2 * 760, 60);

    Sound decay;
    synth::Add(decay,
               {.length = 1, .freq = 500, .gain = 1, .env = {.attack = 0.001f, .decay = 0.5f, .release = 0}});
    // Sixty decibels down from 1 is 0.001, reached at 0.5 s, sample 11025. The 400 samples span
    // about nine cycles of 500 Hz, so a crest is among them.
    EXPECT_NEAR(Peak(decay, 11025 - 200, 11025 + 200), 0.001f, 0.0005f);
}

TEST(Synth, NoiseIsTheSameForTheSameSeedAndFiltersTame) {
    Sound a, b, c;
    synth::Add(a, {.wave = synth::Wave::Noise, .length = 0.1f, .seed = 4});
    synth::Add(b, {.wave = synth::Wave::Noise, .length = 0.1f, .seed = 4});
    synth::Add(c, {.wave = synth::Wave::Noise, .length = 0.1f, .lowPass = 300, .seed = 4});
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_LT(Crossings(c, 0, c.samples.size()), Crossings(a, 0, a.samples.size()) / 3);
}

TEST(Synth, WrappedNotesAndEchoesKeepALoopsLengthAndComeRoundToItsStart) {
    Sound loop;
    loop.samples.assign(22050, 0.0f);
    // The note ends at 1.2 s in a loop of 1 s, so its last 0.2 s belong at the start.
    synth::Add(loop, {.start = 0.9f, .length = 0.3f, .freq = 300, .env = {.decay = 0}}, true);
    EXPECT_EQ(loop.samples.size(), 22050u);
    EXPECT_GT(Peak(loop, 0, 2000), 0.3f) << "the tail came round to the start";
    Sound echo;
    synth::Add(echo, {.length = 0.05f, .freq = 1000, .gain = 1});
    synth::Echo(echo, 0.1f, 0.5f, 0.2f);
    // The delay of 0.1 s is 2205 samples and the note lasts about 1103, so the repeats do not
    // overlap.
    EXPECT_NEAR(Peak(echo, 2205, 2205 + 1103), 0.5f, 0.05f) << "the first echo at half level";
    EXPECT_NEAR(Peak(echo, 4410, 4410 + 1103), 0.25f, 0.05f);
}

class WavFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::path(testing::TempDir()) / ("ringrun-wav-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(WavFile, TheMixRoundTripsAsSixteenBitMonoPcm) {
    engine::audio::WavWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir / "a.wav", error)) << error;
    const std::vector<float> first{0.0f, 0.5f, -0.5f, 1.0f}, second{-1.0f, 2.0f, -3.0f};
    writer.Write(first);
    writer.Write(second);
    ASSERT_TRUE(writer.Close(error)) << error;
    // A header of 44 bytes and seven samples of two bytes make 58.
    EXPECT_EQ(fs::file_size(dir / "a.wav"), 44u + 7 * 2);

    const auto wav = engine::audio::ReadWav(dir / "a.wav", error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->sampleRate, kSampleRate);
    EXPECT_EQ(wav->channels, 1);
    ASSERT_EQ(wav->samples.size(), 7u);
    EXPECT_NEAR(wav->samples[1], 0.5f, 1e-4);
    EXPECT_NEAR(wav->samples[2], -0.5f, 1e-4);
    EXPECT_NEAR(wav->samples[5], 1.0f, 1e-4) << "beyond full scale is clipped";
    EXPECT_NEAR(wav->samples[6], -1.0f, 1e-4);
}

TEST_F(WavFile, UnwritablePathsAndFilesThatAreNotWavSayWhat) {
    engine::audio::WavWriter writer;
    std::string error;
    EXPECT_FALSE(writer.Open(dir / "no" / "such" / "folder.wav", error));
    EXPECT_NE(error.find("folder.wav"), std::string::npos);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(dir / "text.wav") << "hello, this is not a sound at all";
    EXPECT_FALSE(engine::audio::ReadWav(dir / "text.wav", error));
    EXPECT_NE(error.find("not a WAV"), std::string::npos);
    EXPECT_FALSE(engine::audio::ReadWav(dir / "missing.wav", error));
}

}  // namespace
