// The game's sounds as made at start-up: every cue the game plays exists, is audible without
// clipping and is short; the music is long, quiet and loops without a seam.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/Sounds.h"
#include "engine/audio/AudioSystem.h"
#include "services/GameSounds.h"

namespace {

using engine::audio::AudioSystem;

float Peak(const engine::audio::Sound& s) {
    float p = 0;
    for (float x : s.samples) p = std::max(p, std::fabs(x));
    return p;
}

TEST(Sounds, EveryCueIsMadeAudibleShortAndUnclipped) {
    TestWorld w;
    AudioSystem& audio = AudioSystem::Of(w.World());
    content::BuildSounds(audio);
    for (const char* name :
         {GameSounds::kRing, GameSounds::kGateTick, GameSounds::kGateMinus, GameSounds::kDiamond,
          GameSounds::kHit, GameSounds::kBurn, GameSounds::kWallCut, GameSounds::kRibbon, GameSounds::kWin,
          GameSounds::kCoinTick, GameSounds::kLose, GameSounds::kClick}) {
        SCOPED_TRACE(name);
        const engine::audio::Cue* cue = audio.FindCue(name);
        ASSERT_NE(cue, nullptr);
        EXPECT_GT(Peak(cue->sound) * cue->volume, 0.05f);
        EXPECT_LE(Peak(cue->sound), 1.0f);
        EXPECT_GT(cue->sound.Seconds(), 0.02);
        EXPECT_LT(cue->sound.Seconds(), 2.0) << "a cue, not a song";
        EXPECT_LT(std::fabs(cue->sound.samples.back()), 0.01f) << "it fades out, no click at its end";
    }
}

TEST(Sounds, TheMusicIsAQuietLoopWithoutASeam) {
    TestWorld w;
    AudioSystem& audio = AudioSystem::Of(w.World());
    content::BuildSounds(audio);
    const engine::audio::Cue* music = audio.FindCue(GameSounds::kMusic);
    ASSERT_NE(music, nullptr);
    const std::vector<float>& s = music->sound.samples;
    EXPECT_GT(music->sound.Seconds(), 4.0);
    EXPECT_LT(Peak(music->sound) * music->volume, 0.25f) << "under the effects";
    EXPECT_GT(Peak(music->sound) * music->volume, 0.03f);
    // Across the loop's end the sound moves on as smoothly as anywhere inside it.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);

    // Made once per audio system.
    const float* before = s.data();
    content::BuildSounds(audio);
    EXPECT_EQ(audio.FindCue(GameSounds::kMusic)->sound.samples.data(), before);
}

}  // namespace
