// The audio system of a world: cues by name, the switch, holds, the music remembered, and the
// null and recording devices keeping time with the frames.
#include <memory>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingDevice.h"

namespace {

using engine::audio::AudioEvent;
using engine::audio::AudioSystem;
using engine::audio::RecordingDevice;
using engine::audio::Sound;

// Sets up a test world whose audio system plays into a recording device, so tests can inspect the
// events and samples produced. Cues are registered by name with a volume; Play mixes them, and
// each world step advances the device by one frame's worth of samples. The system owns the device,
// and rec is a plain pointer kept to read it. The world is declared before the audio reference
// because members are initialised in that order and the reference is taken from the world.
struct Audio {
    Audio() : audio(AudioSystem::Of(w.World())) {
        auto device = std::make_unique<RecordingDevice>();
        rec = device.get();
        rec->KeepSamples(true);
        audio.SetDevice(std::move(device));
        Sound blip, music;
        blip.samples.assign(2000, 0.5f);
        music.samples.assign(100, 0.2f);
        audio.AddCue("blip", blip, 0.5f);
        audio.AddCue("music", music, 1);
    }
    TestWorld w;
    AudioSystem& audio;
    RecordingDevice* rec = nullptr;
};

TEST(AudioSystem, ACueIsPlayedAtItsVolumeTimesTheCallersAndRecordedWithItsFrameAndSample) {
    Audio a;
    a.w.Step(3);
    EXPECT_TRUE(a.audio.Play("blip", 1.5f, 0.5f));
    EXPECT_FALSE(a.audio.Play("no such cue"));
    ASSERT_EQ(a.rec->Plays().size(), 1u);
    // Volume is the cue's 0.5 times the caller's 0.5, so 0.25. The samples of "blip" are 0.5,
    // which makes the mixed value 0.125. Frames count from 0, so after three steps the current one
    // is 2.
    const AudioEvent e = a.rec->Plays()[0];
    EXPECT_EQ(e.cue, "blip");
    EXPECT_FLOAT_EQ(e.volume, 0.25f);
    EXPECT_FLOAT_EQ(e.pitch, 1.5f);
    EXPECT_EQ(e.frame, 2);
    EXPECT_EQ(e.sample, engine::audio::SamplesIn(3.0 / 60)) << "three frames of 1/60 s were mixed";
    a.w.Step();
    EXPECT_NEAR(a.rec->Samples()[static_cast<size_t>(e.sample)], 0.125f, 1e-6);
}

TEST(AudioSystem, TheNullDeviceMixesExactlyTheTimeTheFramesStandFor) {
    Audio a;
    // 600 frames of 1/60 s are 10 s. One frame is 367.5 samples, so the half has to carry over:
    // cutting each frame to 367 would end 300 samples short.
    a.w.Step(600);
    EXPECT_EQ(a.rec->Samples().size(), 10u * 22050);
}

TEST(AudioSystem, SwitchedOffNothingPlaysAndTheMusicStopsThenComesBackWhenOn) {
    Audio a;
    a.audio.PlayMusic("music");
    a.audio.Play("blip");
    a.w.Step();
    a.audio.SetEnabled(false);
    EXPECT_FALSE(a.audio.MusicPlaying());
    EXPECT_EQ(a.audio.GetMixer().ActiveVoices(), 0);
    EXPECT_FALSE(a.audio.Play("blip"));
    // Marks the end of the recording so far; the peak below looks only at samples mixed after the
    // switch.
    const size_t off = a.rec->Samples().size();
    a.w.Step(5);
    EXPECT_EQ(a.rec->Peak(off), 0.0f);
    a.audio.SetEnabled(true);
    EXPECT_TRUE(a.audio.MusicPlaying());
    // Stopped while the sound is on, so the following off and on has no music to bring back.
    a.audio.StopMusic();
    a.audio.SetEnabled(false);
    a.audio.SetEnabled(true);
    EXPECT_FALSE(a.audio.MusicPlaying()) << "stopped music is forgotten";
    EXPECT_TRUE(a.rec->Violations().empty());
}

TEST(AudioSystem, HoldsStackAndSuspendIsOneOfThem) {
    Audio a;
    a.audio.PlayMusic("music");
    a.audio.SetHold(AudioSystem::Hold::Paused, true);
    // A second hold on top of the pause. The device sees one Hold and one Release in all: the
    // first hold to start and the last to end.
    a.audio.Suspend();
    EXPECT_FALSE(a.audio.Play("blip"));
    // Sound switched on during a pause: the music starts, silent until the pause ends.
    a.audio.SetEnabled(false);
    a.audio.SetEnabled(true);
    EXPECT_TRUE(a.audio.MusicPlaying());
    a.audio.SetHold(AudioSystem::Hold::Paused, false);
    EXPECT_TRUE(a.audio.Held()) << "the page is still hidden";
    a.audio.Resume();
    EXPECT_FALSE(a.audio.Held());
    EXPECT_TRUE(a.audio.Play("blip"));
    size_t holds = 0, releases = 0;
    for (const AudioEvent& e : a.rec->Events()) {
        holds += e.kind == AudioEvent::Kind::Hold;
        releases += e.kind == AudioEvent::Kind::Release;
    }
    EXPECT_EQ(holds, 1u);
    EXPECT_EQ(releases, 1u);
    EXPECT_TRUE(a.rec->Violations().empty());
}

// Unlike switching off, muting still accepts cues: Play returns true and the mix runs on with
// silent output.
TEST(AudioSystem, MutedEverythingStillPlaysAtLevelZero) {
    Audio a;
    a.audio.SetMuted(true);
    a.audio.PlayMusic("music");
    EXPECT_TRUE(a.audio.Play("blip"));
    a.w.Step(3);
    EXPECT_EQ(a.rec->Peak(), 0.0f);
}

}  // namespace
