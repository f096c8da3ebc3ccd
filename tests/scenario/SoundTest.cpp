// The game's sound in the real main scene: its sounds are made at start-up, the music plays
// from the first level, and the settings panel's sound toggle silences everything and brings
// it back.
#include <memory>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/MainScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingDevice.h"
#include "engine/ui/EventSystem.h"
#include "save/SLS.h"
#include "services/GameSounds.h"

namespace {

using engine::audio::AudioSystem;
using engine::audio::RecordingDevice;

TEST(MainSceneSound, TheSettingsSoundToggleSilencesTheGameAndBringsTheMusicBack) {
    TestWorld w;
    w.SetPrefsJson("{}");
    auto device = std::make_unique<RecordingDevice>();
    RecordingDevice& sounds = *device;
    sounds.KeepSamples(true);
    AudioSystem& audio = AudioSystem::Of(w.World());
    audio.SetDevice(std::move(device));
    ASSERT_TRUE(content::RegisterScenes(w.World().Scenes(), RINGRUN_CONTENT_DIR).empty());
    w.World().Scenes().LoadNow(0);
    w.World().Scenes().SetActiveScene(w.World().Scenes().GetSceneByBuildIndex(0));
    // The main scene comes first, as in the program, so level loads leave it alone.
    w.World().Scenes().UnloadNow(&w.Scene());
    w.Step(10);
    EXPECT_GE(audio.CueCount(), 13u) << "every cue and the music were made";
    ASSERT_NE(GameSounds::Instance(), nullptr);
    EXPECT_TRUE(audio.MusicPlaying());

    ASSERT_TRUE(engine::ui::EventSystem::ClickByName("SettingsButton"));
    w.Step(20);
    ASSERT_TRUE(engine::ui::EventSystem::ClickByName("SoundButton"));
    EXPECT_FALSE(SLS::Data().Settings.SoundEnabled.Value());
    EXPECT_FALSE(audio.MusicPlaying()) << "the music stops at once";
    const size_t off = sounds.Samples().size();
    ASSERT_TRUE(engine::ui::EventSystem::ClickByName("SettingsButton"));  // no click sound now
    w.Step(20);
    EXPECT_EQ(sounds.Peak(off), 0.0f);

    ASSERT_TRUE(engine::ui::EventSystem::ClickByName("SettingsButton"));
    w.Step(20);
    ASSERT_TRUE(engine::ui::EventSystem::ClickByName("SoundButton"));
    EXPECT_TRUE(SLS::Data().Settings.SoundEnabled.Value());
    EXPECT_TRUE(audio.MusicPlaying());
    const size_t on = sounds.Samples().size();
    w.Step(20);
    EXPECT_GT(sounds.Peak(on), 0.01f);
    EXPECT_FALSE(sounds.Plays(GameSounds::kClick).empty()) << "the buttons click while sound is on";
    EXPECT_TRUE(sounds.Violations().empty());
}

}  // namespace
