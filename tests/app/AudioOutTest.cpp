// The program's sound as a tester hears it: a headless level written with --audio-out, where
// every cue the report names is found in the file at its frame; --mute; bad sound arguments.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "content/Sounds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace {

using engine::audio::kSampleRate;

int RunProgram(const std::string& args, std::string& output) {
    FILE* pipe = popen((std::string(RINGRUN_BINARY) + " " + args + " 2>&1").c_str(), "r");
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AudioOut : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("ringrun-audio-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Level 6, "plus and minus": rings, a run of blue gates, diamonds and the ribbons.
        std::ofstream(dir / "prefs.json") << R"({"Data": "{\"Game\":{\"Level\":{\"Value\":5}}}"})";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays level 6 headless through its win and on for the fanfare to ring out (the level
    // after it is stopped at frame 1900).
    int PlayLevel(const std::string& extra, std::string& output) {
        return RunProgram("--headless --autoplay --levels 2 --max-frames 1900 --seed 1 --data-dir " +
                              dir.string() + " --audio-out " + (dir / "run.wav").string() + " --report " +
                              (dir / "r.json").string() + " " + extra,
                          output);
    }
    nlohmann::json Report() {
        std::ifstream in(dir / "r.json");
        return nlohmann::json::parse(in);
    }
    engine::audio::WavData Wav() {
        std::string error;
        auto wav = engine::audio::ReadWav(dir / "run.wav", error);
        EXPECT_TRUE(wav) << error;
        return wav ? *wav : engine::audio::WavData{};
    }

    fs::path dir;
};

// How much of `cue`, played at `pitch` and `volume`, the file holds from `at` on: the
// projection of the file onto the cue's first tenth of a second (1: all of it, 0: none).
double Presence(const engine::audio::Cue& cue, float pitch, float volume, const std::vector<float>& file,
                size_t at) {
    engine::audio::Mixer alone;
    alone.Play(cue.sound, volume, pitch);
    std::vector<float> expected(static_cast<size_t>(kSampleRate / 10));
    alone.Mix(expected.data(), static_cast<int>(expected.size()));
    double dot = 0, norm = 0;
    for (size_t i = 0; i < expected.size() && at + i < file.size(); ++i) {
        dot += expected[i] * file[at + i];
        norm += expected[i] * expected[i];
    }
    return norm > 0 ? dot / norm : 0;
}

TEST_F(AudioOut, TheCuesTheReportNamesAreInTheFileAtTheirFrames) {
    std::string output;
    ASSERT_EQ(PlayLevel("", output), 0) << output;
    const nlohmann::json report = Report();
    const engine::audio::WavData wav = Wav();
    ASSERT_EQ(wav.sampleRate, kSampleRate);
    ASSERT_EQ(wav.channels, 1);
    const int64_t frames = report["frames"].get<int64_t>();
    EXPECT_EQ(static_cast<int64_t>(wav.samples.size()), engine::audio::SamplesIn(frames / 60.0))
        << "the file is as long as the run";

    // The sounds as the game makes them.
    engine::World world;
    engine::audio::AudioSystem& bank = engine::audio::AudioSystem::Of(world);
    content::BuildSounds(bank);

    std::map<std::string, int> found;
    int checked = 0;
    for (const nlohmann::json& s : report["sounds"]) {
        const std::string cue = s["cue"];
        const int frame = s["frame"];
        const int64_t sample = s["sample"];
        SCOPED_TRACE(cue + " at frame " + std::to_string(frame));
        // The cue starts with the sound of its frame, or of the next for what is played
        // after the frame's sound was taken (the end of the frame, a click between frames).
        EXPECT_GE(sample, engine::audio::SamplesIn(frame / 60.0) - 1);
        EXPECT_LE(sample, engine::audio::SamplesIn((frame + 1) / 60.0) + 1);
        const engine::audio::Cue* sound = bank.FindCue(cue);
        ASSERT_NE(sound, nullptr);
        const double here =
            Presence(*sound, s["pitch"], s["volume"], wav.samples, static_cast<size_t>(sample));
        EXPECT_GT(here, 0.75);
        EXPECT_LT(here, 1.3);
        // A moment earlier it is not there yet.
        const double before = Presence(*sound, s["pitch"], s["volume"], wav.samples,
                                       static_cast<size_t>(sample - kSampleRate / 5));
        EXPECT_LT(std::fabs(before), 0.5);
        ++found[cue];
        ++checked;
    }
    for (const char* cue : {"ring", "gate_tick", "diamond", "ribbon", "win", "click"})
        EXPECT_GT(found[cue], 0) << cue << " was played in the level";
    EXPECT_EQ(frames, 1900) << "the fanfare is in the file to its end";

    // The music plays from the level's start, quietly, under the cues.
    const int start = [&] {
        for (const nlohmann::json& e : report["events"])
            if (e["event"] == "level_start") return e["frame"].get<int>();
        return -1;
    }();
    const size_t from = static_cast<size_t>(engine::audio::SamplesIn((start + 1) / 60.0));
    float music = 0;
    for (size_t i = from; i < from + kSampleRate / 2; ++i) music = std::max(music, std::fabs(wav.samples[i]));
    EXPECT_GT(music, 0.02f);
    EXPECT_LT(music, 0.25f);
}

TEST_F(AudioOut, MutedTheFileIsSilenceButTheGameStillPlaysItsCues) {
    std::string output;
    ASSERT_EQ(PlayLevel("--mute --max-frames 600", output), 0) << output;
    const engine::audio::WavData wav = Wav();
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_EQ(*std::max_element(wav.samples.begin(), wav.samples.end()), 0.0f);
    EXPECT_EQ(*std::min_element(wav.samples.begin(), wav.samples.end()), 0.0f);
    EXPECT_FALSE(Report()["sounds"].empty());
}

TEST_F(AudioOut, TheSameSeedMakesTheSameSoundToTheSample) {
    std::string output;
    ASSERT_EQ(PlayLevel("--max-frames 600", output), 0) << output;
    fs::rename(dir / "run.wav", dir / "first.wav");
    fs::remove(dir / "r.json");
    std::ofstream(dir / "prefs.json") << R"({"Data": "{\"Game\":{\"Level\":{\"Value\":5}}}"})";
    ASSERT_EQ(PlayLevel("--max-frames 600", output), 0) << output;
    std::ifstream a(dir / "first.wav", std::ios::binary), b(dir / "run.wav", std::ios::binary);
    const std::string first((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string second((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    EXPECT_GT(first.size(), 44u + 2 * 22050 * 9);
    EXPECT_TRUE(first == second);
}

TEST_F(AudioOut, BadSoundArgumentsGetAOneLineMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases{
        {"--headless --audio-out", "--audio-out needs a file"},
        {"--headless --max-frames 5 --audio-out " + (dir / "no" / "folder" / "x.wav").string(),
         "cannot write the sound file"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(RunProgram("--data-dir " + dir.string() + " " + c.args, output), 2) << c.args;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

}  // namespace
