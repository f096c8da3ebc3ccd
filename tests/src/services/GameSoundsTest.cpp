// The game's sounds as the recording device hears them: which cue each report plays, at what
// pitch, and what the sound switch, a pause and a full-screen ad do to all of it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesScene.h"
#include "TestWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingDevice.h"
#include "engine/audio/Synth.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/GameC.h"
#include "player/InputSystem.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "services/GameSounds.h"
#include "track/Gate.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

namespace {

using engine::audio::AudioEvent;
using engine::audio::AudioSystem;
using engine::audio::RecordingDevice;
using Kind = engine::audio::AudioEvent::Kind;

// A layer number, not a mask: the player object takes 8 as it is, while the gate's filter needs
// the bit 1 << 8 = 256.
constexpr int kPlayerLayer = 8;

// Every cue the front end plays, as a plain tone (the real sounds are content's), on a
// recording device that keeps the mix.
RecordingDevice& RecordSounds(engine::World& world) {
    AudioSystem& audio = AudioSystem::Of(world);
    for (const char* cue :
         {GameSounds::kRing, GameSounds::kGateTick, GameSounds::kGateMinus, GameSounds::kDiamond,
          GameSounds::kHit, GameSounds::kBurn, GameSounds::kWallCut, GameSounds::kRibbon, GameSounds::kWin,
          GameSounds::kCoinTick, GameSounds::kLose, GameSounds::kClick}) {
        engine::audio::Sound s;
        // The tone lasts 0.2 s, which is 12 frames at the 1/60 s step of SoundGame. The silence
        // checks below lean on this, because a cue played just before a mute would still be
        // sounding in the frames they measure.
        engine::audio::synth::Add(s, {.length = 0.2f, .freq = 660, .gain = 0.5f});
        audio.AddCue(cue, std::move(s), 1);
    }
    engine::audio::Sound music;
    engine::audio::synth::Add(music, {.wave = engine::audio::synth::Wave::Triangle,
                                      .length = 2,
                                      .freq = 110,
                                      .gain = 0.5f,
                                      .env = {.decay = 0}});
    audio.AddCue(GameSounds::kMusic, std::move(music), 0.5f);
    auto device = std::make_unique<RecordingDevice>();
    // The audio system takes ownership of the device below, so the reference is taken before the
    // move. The object itself stays where it is on the heap, and the reference holds for as long
    // as the audio system keeps this device.
    RecordingDevice& recording = *device;
    // Samples() and Peak() are read from the kept mix, so every loudness check in these tests
    // depends on this switch.
    recording.KeepSamples(true);
    audio.SetDevice(std::move(device));
    return recording;
}

// The game controller, its screens and the sound front end, as the main scene has them.
struct SoundGame {
    explicit SoundGame(const std::string& prefs = "{}") : w(1.0f / 60.0f), sounds(RecordSounds(w.World())) {
        // The saved settings go in before the scene is built, so that the save system finds them
        // when it starts and the sound switch is already in its saved position for the first
        // level.
        w.SetPrefsJson(prefs);
        w.BuildScene([&] {
            w.Create("Save")->AddComponent<SaveLoadSystem>();
            game = w.Create("Game")->AddComponent<GameC>();
            auto* canvas = w.Create("Canvas");
            canvas->AddComponent<InputSystem>();
            // The right side of an assignment is evaluated first, so the win screen exists before
            // the menu component is added and handed the pointer to it.
            canvas->AddComponent<MenuUI>()->winUI =
                w.Create("Win", canvas->GetTransform())->AddComponent<WinUI>();
            front = w.Create("GameSounds")->AddComponent<GameSounds>();
        });
        w.Step(3);  // the first level has started
    }

    // A ring pickup runs into the character.
    void Ring() { game->RingCollected(w.Create("Ring"), false); }

    // Keeps the order in which the cues were played, so index i is the i-th play of that cue and
    // neighbours can be compared as steps of a ladder.
    std::vector<float> Pitches(const char* cue) const {
        std::vector<float> pitches;
        for (const AudioEvent& e : sounds.Plays(cue)) pitches.push_back(e.pitch);
        return pitches;
    }
    size_t Count(Kind kind) const {
        size_t n = 0;
        for (const AudioEvent& e : sounds.Events()) n += e.kind == kind;
        return n;
    }

    // The world must stay declared before `sounds`: members are initialised in declaration order,
    // and RecordSounds needs a living world to install the cues and the device in.
    TestWorld w;
    RecordingDevice& sounds;
    GameC* game = nullptr;
    GameSounds* front = nullptr;
};

TEST(GameSounds, APlusFiveGateTicksFiveTimesInOrderAsItsRingsArrive) {
    SoundGame g;
    engine::GameObject* gateObject = g.w.Create("Gate");
    auto* gate = gateObject->AddComponent<Gate>();
    gate->ringCount = 5;
    gate->WhoCanInterract = 1 << kPlayerLayer;
    gate->TextMesh = g.w.Create("Label", gateObject->GetTransform())->AddComponent<engine::TextMesh>();
    gate->PlaneRenderer =
        g.w.Create("Plane", gateObject->GetTransform())->AddComponent<engine::MeshRenderer>();
    gate->GateRenderer =
        g.w.Create("Frame", gateObject->GetTransform())->AddComponent<engine::MeshRenderer>();
    gate->PositiveColor = std::make_shared<engine::Material>();
    gate->NegativeColor = std::make_shared<engine::Material>();
    engine::GameObject* player = g.w.Create("Player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    auto* body = player->AddComponent<engine::BoxCollider>();
    // One frame lets the gate and the player start before the entry is reported.
    g.w.Step();

    // The entry is reported by hand, so no physics contact is needed. The half second after it
    // leaves time for the rings that do not arrive at once.
    gate->OnTriggerEnter(body);
    g.w.Simulate(0.5);

    const std::vector<AudioEvent> ticks = g.sounds.Plays(GameSounds::kGateTick);
    ASSERT_EQ(ticks.size(), 5u);
    // Strictly rising frames rule out two ticks in the same instant, and strictly rising pitches
    // rule out a repeated step.
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GT(ticks[i].frame, ticks[i - 1].frame) << "one ring, one tick, as the rings arrive";
        EXPECT_GT(ticks[i].pitch, ticks[i - 1].pitch) << "each tick a step up";
    }
    EXPECT_TRUE(g.sounds.Plays(GameSounds::kRing).empty()) << "a gate's rings tick, they do not ring";
    EXPECT_TRUE(g.sounds.Violations().empty());
}

TEST(GameSounds, RingPitchesRiseWithTheNeckAndFallBackAfterAHit) {
    SoundGame g;
    for (int i = 0; i < 4; ++i) g.Ring();
    g.game->HitObsticle(ObsticleType::Ground, 2);
    g.Ring();
    g.Ring();
    g.game->HitObsticle(ObsticleType::Lava, 1);
    g.game->LimitRings(0);  // a wall cuts the rest
    g.Ring();

    const std::vector<float> p = g.Pitches(GameSounds::kRing);
    // Four rings, then two after the ground hit, then one after the wall: 4 + 2 + 1 = 7 plays, at
    // p[0..3], p[4..5] and p[6]. It is an assertion because the indexing around it would otherwise
    // run past the end.
    ASSERT_EQ(p.size(), 7u);
    EXPECT_LT(p[0], p[1]);
    EXPECT_LT(p[1], p[2]);
    EXPECT_LT(p[2], p[3]);
    EXPECT_EQ(p[4], p[0]) << "after a hit the ladder starts again";
    EXPECT_LT(p[4], p[5]);
    EXPECT_EQ(p[6], p[0]) << "after a wall cut too";
    // One cue for each kind of report: the ground hit, the lava and the wall count separately, so
    // the lava must not add a second plain hit sound.
    EXPECT_EQ(g.sounds.Plays(GameSounds::kHit).size(), 1u);
    EXPECT_EQ(g.sounds.Plays(GameSounds::kBurn).size(), 1u);
    EXPECT_EQ(g.sounds.Plays(GameSounds::kWallCut).size(), 1u);

    // A wall with nothing to cut, a red gate, a diamond, two ribbons one step apart.
    g.game->LimitRings(5);
    g.game->HitObsticle(ObsticleType::Gate, 3);
    g.game->DiamondCollected(g.w.Create("Diamond"));
    g.game->MultiplicatorHit(2);
    g.game->MultiplicatorHit(3);
    // Still one: the wall cut counted earlier is the only one, as a limit that removes no ring
    // makes no sound.
    EXPECT_EQ(g.sounds.Plays(GameSounds::kWallCut).size(), 1u);
    EXPECT_EQ(g.sounds.Plays(GameSounds::kGateMinus).size(), 1u);
    EXPECT_EQ(g.sounds.Plays(GameSounds::kDiamond).size(), 1u);
    // The pitch follows the multiplier reached, so the x2 ribbon sounds lower than the x3 one.
    const std::vector<float> zones = g.Pitches(GameSounds::kRibbon);
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_LT(zones[0], zones[1]);
}

TEST(GameSounds, TheWinPlaysAFanfareTheMusicDucksUnderAndTheCoinsTickUp) {
    SoundGame g;
    for (int i = 0; i < 3; ++i) g.game->DiamondCollected(g.w.Create("Diamond"));
    g.game->MultiplicatorHit(2);
    ASSERT_TRUE(AudioSystem::Current().MusicPlaying());
    g.game->LevelEnd(true);
    EXPECT_EQ(g.sounds.Plays(GameSounds::kWin).size(), 1u);
    // The duck is recorded inside LevelEnd itself, before another frame runs, so it begins
    // together with the fanfare.
    EXPECT_EQ(g.Count(Kind::Duck), 1u);
    g.w.Simulate(0.3);
    // MusicDuck is a factor on the music where 1 means full level. It must be below one half 0.3 s
    // after the win and nearly restored at 0.3 + 2.5 = 2.8 s.
    EXPECT_LT(AudioSystem::Current().GetMixer().MusicDuck(), 0.5f) << "the music is down under the fanfare";
    g.w.Simulate(2.5);
    EXPECT_EQ(g.sounds.Plays(GameSounds::kCoinTick).size(), 6u) << "3 diamonds x2";
    EXPECT_GT(AudioSystem::Current().GetMixer().MusicDuck(), 0.95f) << "and back up after it";

    g.game->LevelEnd(false);
    EXPECT_EQ(g.sounds.Plays(GameSounds::kLose).size(), 1u);
}

TEST(GameSounds, WithTheSwitchOffNothingReachesTheDeviceAndSwitchingOnBringsTheMusicBack) {
    // The save record is JSON stored as a string inside the outer JSON object, hence the escaped
    // quotes. The raw literal passes the backslashes through unchanged.
    SoundGame g(R"({"Data": "{\"Settings\":{\"SoundEnabled\":{\"Value\":false}}}"})");
    // Guards the rest of the test: if the record were not read, the switch would not be off and
    // the silence below would be tested under the wrong setting.
    ASSERT_FALSE(SLS::Data().Settings.SoundEnabled.Value());
    g.Ring();
    g.game->DiamondCollected(g.w.Create("Diamond"));
    g.game->HitObsticle(ObsticleType::Ground, 1);
    g.w.Create("Button")->AddComponent<engine::ui::Button>()->Click();
    g.game->LevelEnd(true);
    g.w.Simulate(1);
    // Without a cue name Plays() covers every cue, so this one check answers for the ring, the
    // diamond, the hit, the button click and the win together.
    EXPECT_TRUE(g.sounds.Plays().empty());
    EXPECT_EQ(g.Count(Kind::MusicStart), 0u);
    EXPECT_EQ(g.sounds.Peak(), 0.0f) << "not a sample of sound";

    // Mid-level the player turns sound on: the music comes back, and cues play again.
    g.game->RestartLevel();
    g.w.Step();
    SLS::Data().Settings.SoundEnabled.SetValue(true);
    // Checked with no frame in between: the front end reacts to the setting's change at once, not
    // on its next update.
    EXPECT_TRUE(AudioSystem::Current().MusicPlaying());
    EXPECT_EQ(g.Count(Kind::MusicStart), 1u);
    // The sample count marks a place in the recording. Peak(on) then measures only what is mixed
    // after the switch, leaving out the silence before it.
    const size_t on = g.sounds.Samples().size();
    g.w.Step(10);
    EXPECT_GT(g.sounds.Peak(on), 0.05f);
    g.Ring();
    // One, not two: the ring collected while the sound was off was dropped and is not played late.
    EXPECT_EQ(g.sounds.Plays(GameSounds::kRing).size(), 1u);

    // And off again: silence from this very frame on.
    SLS::Data().Settings.SoundEnabled.SetValue(false);
    EXPECT_FALSE(AudioSystem::Current().MusicPlaying());
    const size_t off = g.sounds.Samples().size();
    g.w.Step(10);
    // The ring cue just played lasts 12 frames and only 10 are measured, so exact zero shows that
    // a cue already under way is cut as well as the music.
    EXPECT_EQ(g.sounds.Peak(off), 0.0f);
    EXPECT_TRUE(g.sounds.Violations().empty());
}

TEST(GameSounds, APauseSilencesEverythingAndAResumeRestoresIt) {
    SoundGame g;
    g.Ring();
    // A single frame leaves most of the 0.2 s ring tone unplayed when the pause comes, so the
    // silence must cover running cues too.
    g.w.Step();
    g.w.World().SendApplicationPause(true);
    const size_t paused = g.sounds.Samples().size();
    g.Ring();  // refused while paused
    g.w.Step(30);
    EXPECT_EQ(g.sounds.Peak(paused), 0.0f);
    EXPECT_EQ(g.sounds.Plays(GameSounds::kRing).size(), 1u);

    g.w.World().SendApplicationPause(false);
    const size_t resumed = g.sounds.Samples().size();
    g.w.Step(10);
    EXPECT_GT(g.sounds.Peak(resumed), 0.05f) << "the music goes on";
    EXPECT_TRUE(AudioSystem::Current().MusicPlaying());
    g.Ring();
    // The first ring and this one. The ring refused during the pause is not kept back and played
    // on resuming.
    EXPECT_EQ(g.sounds.Plays(GameSounds::kRing).size(), 2u);
    // One hold matched by one release: a pause must not stack holds, or a single resume would
    // leave the game mute.
    EXPECT_EQ(g.Count(Kind::Hold), 1u);
    EXPECT_EQ(g.Count(Kind::Release), 1u);
    EXPECT_TRUE(g.sounds.Violations().empty());
}

TEST(GameSounds, AFullScreenAdMutesTheGameWhileItShows) {
    ServicesScene s;
    // ServicesScene has already built its own scene, so the cues and the device are installed
    // here, before the second BuildScene adds the sound front end that uses them.
    RecordingDevice& sounds = RecordSounds(s.w.World());
    engine::sdk::AdOverlay::Create();
    s.w.BuildScene([&] { s.w.Create("GameSounds")->AddComponent<GameSounds>(); });
    s.RunTo(31);
    // Establishes that there is music to silence; without it the zero peak during the ad would
    // prove nothing.
    ASSERT_TRUE(AudioSystem::Current().MusicPlaying());
    s.game->NextLevel();  // the level start shows an interstitial
    s.w.Step();
    ASSERT_TRUE(s.Ads().IsInterstitialShowing());
    // Holds are kept by reason. This asks for the ad's own hold, while the check after closing
    // uses Held(), which must find no reason left at all.
    EXPECT_TRUE(AudioSystem::Current().HeldFor(AudioSystem::Hold::Ad));
    const size_t shown = sounds.Samples().size();
    // Frames here are a quarter of a second, so 8 of them cover 2 s of the ad.
    s.w.Step(8);
    EXPECT_EQ(sounds.Peak(shown), 0.0f);

    ASSERT_TRUE(engine::ui::EventSystem::ClickByName("AdCloseButton"));
    s.w.Step(2);
    EXPECT_FALSE(AudioSystem::Current().Held());
    const size_t closed = sounds.Samples().size();
    s.w.Step(4);
    EXPECT_GT(sounds.Peak(closed), 0.05f) << "the music is back";
    EXPECT_TRUE(sounds.Violations().empty());
}

}  // namespace
