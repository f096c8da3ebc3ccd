// The speakers' device through OpenAL, with OpenAL's own file output standing in for a sound
// card: what the mixer makes is what comes out. (OpenAL reads its configuration once per
// process, so this is the one OpenAL test of the program.)
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/openal/OpenAlDevice.h"

namespace {

namespace fs = std::filesystem;

// Points OpenAL at a configuration of its own for the test's life.
class OpenAlConfig {
public:
    OpenAlConfig() {
        dir_ = fs::path(testing::TempDir()) / ("ringrun-openal-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const char* old = std::getenv("ALSOFT_CONF");
        if (old) old_ = old;
        had_ = old != nullptr;
        ::setenv("ALSOFT_CONF", (dir_ / "alsoft.conf").c_str(), 1);
    }
    ~OpenAlConfig() {
        if (had_) {
            ::setenv("ALSOFT_CONF", old_.c_str(), 1);
        } else {
            ::unsetenv("ALSOFT_CONF");
        }
        fs::remove_all(dir_);
    }
    fs::path Dir() const { return dir_; }

private:
    fs::path dir_;
    std::string old_;
    bool had_ = false;
};

TEST(OpenAlDevice, WhatTheMixerMakesComesOutOfTheOutput) {
    OpenAlConfig config;
    const fs::path out = config.Dir() / "out.wav";
    std::ofstream(config.Dir() / "alsoft.conf")
        << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
           "frequency=22050\n[wave]\nfile="
        << out.string() << "\n";
    std::string error;
    auto device = engine::audio::OpenAlDevice::Open(error);
    if (!device) GTEST_SKIP() << "OpenAL has no file output here: " << error;

    engine::audio::Mixer mixer;
    engine::audio::Sound tone;
    engine::audio::synth::Add(tone, {.length = 2, .freq = 441, .gain = 0.5f, .env = {.decay = 0}});
    mixer.PlayMusic(tone, 1);
    // The output takes the sound in real time; pump as a frame loop would, for a while.
    auto pumpFor = [&](int milliseconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < until) {
            device->Pump(mixer, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    pumpFor(300);
    EXPECT_GT(mixer.SamplesMixed(), 22050 / 8) << "the queue was refilled as it played";
    // Dropping the queue (sound switched off) leaves a stream that starts again by itself.
    device->Flush();
    const int64_t flushed = mixer.SamplesMixed();
    pumpFor(300);
    EXPECT_GT(mixer.SamplesMixed(), flushed + 22050 / 8);
    device.reset();  // closes the file

    const auto wav = engine::audio::ReadWav(out, error);
    ASSERT_TRUE(wav) << error;
    float peak = 0;
    for (float x : wav->samples) peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 0.5f, 0.1f);
}

}  // namespace
