/*
 * Turns game events into sound cues and pitches them by progress. Static reports go to the one
 * claimed instance and are dropped without one, while Start subscribes that instance to level
 * events, the sound switch and button clicks. Two counters carry the state between calls: the ring
 * step climbs until damage or a wall cut resets it, the zone step until the next level start. A
 * win also schedules delayed coin ticks, whose handles are kept so that they can be cancelled.
 */
#include "services/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/Button.h"
#include "game/GameC.h"
#include "save/SaveLoadSystem.h"
#include "util/CoroutineTemplate.h"

using engine::audio::AudioSystem;

namespace {

// Semitones of the ladder's steps: a major scale from the cue's own note.
constexpr std::array<int, 11> kLadder{0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17};

// Pitch factor for a shift of n semitones, where 12 double the frequency: 0 gives 1.0, 7 gives
// about 1.498.
float Semitones(int n) {
    return std::exp2(static_cast<float>(n) / 12.0f);
}

// Null when there is no save system or it has no record; callers then skip the switch.
StoredValue<bool>* SoundSwitch() {
    SaveLoadSystem* save = SaveLoadSystem::Instance();
    SaveLoadData* data = save ? save->Data() : nullptr;
    return data ? &data->Settings.SoundEnabled : nullptr;
}

}  // namespace

// Out-of-range steps are clamped to the ends of the table. Step 3 reads 5 semitones, a factor of
// about 1.335; step 10 and everything above it read 17, about 2.67.
float GameSounds::LadderPitch(int step) {
    const size_t i = static_cast<size_t>(std::clamp(step, 0, static_cast<int>(kLadder.size()) - 1));
    return Semitones(kLadder[i]);
}

void GameSounds::RingCollected(bool fromGate) {
    if (GameSounds* s = Instance()) s->OnRing(fromGate);
}
void GameSounds::DiamondCollected() {
    if (Instance()) AudioSystem::Current().Play(kDiamond);
}
void GameSounds::ObsticleHit(ObsticleType obsticleType, int damage) {
    if (GameSounds* s = Instance()) s->OnHit(obsticleType, damage);
}
void GameSounds::WallCut(int ringsCut) {
    if (GameSounds* s = Instance()) s->OnWallCut(ringsCut);
}
void GameSounds::MultiplierReached(int multiplicatorValue) {
    if (GameSounds* s = Instance()) s->OnMultiplier(multiplicatorValue);
}

void GameSounds::Awake() {
    instance_.Claim(this);
}

void GameSounds::Start() {
    // An extra GameSounds that does not hold the slot subscribes to nothing; otherwise each event
    // would sound twice.
    if (Instance() != this) return;
    if (GameC* game = GameC::Instance()) {
        game->OnLevelStart.Add(this, &GameSounds::Instance_OnLevelStart);
        game->OnLevelEnd.Add(this, &GameSounds::Instance_OnLevelEnd);
    }
    // The saved value is applied at once, because the event only tells of later changes.
    if (StoredValue<bool>* sound = SoundSwitch()) {
        sound->OnValueChanged.Add(this, &GameSounds::SoundEnabled_OnValueChanged);
        AudioSystem::Current().SetEnabled(sound->Value());
    }
    engine::ui::Button::OnAnyClick.Add(this, &GameSounds::Button_OnAnyClick);
    subscribed_ = true;
}

void GameSounds::OnDestroy() {
    Unsubscribe();
}

// The flag makes this harmless for an instance that never subscribed and on a repeated call. The
// controller and the save record are looked up again, since either may be gone by teardown.
void GameSounds::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (GameC* game = GameC::Instance()) {
        game->OnLevelStart.Remove(this, &GameSounds::Instance_OnLevelStart);
        game->OnLevelEnd.Remove(this, &GameSounds::Instance_OnLevelEnd);
    }
    if (StoredValue<bool>* sound = SoundSwitch())
        sound->OnValueChanged.Remove(this, &GameSounds::SoundEnabled_OnValueChanged);
    engine::ui::Button::OnAnyClick.Remove(this, &GameSounds::Button_OnAnyClick);
}

void GameSounds::Update() {
    const engine::sdk::AdMediation& ads = engine::sdk::SdkHost::Current().Ads();
    const bool fullScreenAd = ads.IsInterstitialShowing() || ads.IsRewardedVideoShowing();
    AudioSystem& audio = AudioSystem::Current();
    // The hold is set only when the ad state differs from it, not on every frame.
    if (audio.HeldFor(AudioSystem::Hold::Ad) != fullScreenAd)
        audio.SetHold(AudioSystem::Hold::Ad, fullScreenAd);
}

void GameSounds::OnApplicationPause(bool paused) {
    AudioSystem::Current().SetHold(AudioSystem::Hold::Paused, paused);
}

// Both ladders restart with the level, and coin ticks still pending from the last win are dropped.
// The music flag keeps later levels from starting the track over.
void GameSounds::Instance_OnLevelStart(int /*level*/) {
    ringStep_ = 0;
    zoneStep_ = 0;
    StopCoinTicks();
    if (!musicStarted_) {
        musicStarted_ = true;
        AudioSystem::Current().PlayMusic(kMusic);
    }
}

void GameSounds::Instance_OnLevelEnd(bool playerWin) {
    AudioSystem& audio = AudioSystem::Current();
    if (!playerWin) {
        audio.Play(kLose);
        audio.DuckMusic(0.4f, 1.0f);
        return;
    }
    audio.Play(kWin);
    audio.DuckMusic(fanfareDuck, fanfareSeconds);
    // Clears earlier handles first, so a second win report cannot overlap two count-ups.
    StopCoinTicks();
    GameC* game = GameC::Instance();
    // With the default tuning, 35 diamonds give 20 ticks; the last one (i = 19) plays 1.93 s after
    // the win at pitch 1.57. Without a controller the count is 0 and nothing is scheduled.
    const int ticks = std::min(game ? game->TotalDiamondsPerLevel() : 0, maxCoinTicks);
    for (int i = 0; i < ticks; ++i) {
        // The count-up climbs a little with every tick.
        const float pitch = 1.0f + 0.03f * static_cast<float>(i);
        coinTicks_.push_back(CoroutineTemplate::WaitAndDoCoroutine(
            this, coinTicksDelay + coinTickInterval * static_cast<float>(i),
            [pitch] { AudioSystem::Current().Play(kCoinTick, pitch); }));
    }
}

void GameSounds::StopCoinTicks() {
    for (CoroutineItem& tick : coinTicks_) tick.Stop();
    coinTicks_.clear();
}

void GameSounds::SoundEnabled_OnValueChanged(bool enabled) {
    AudioSystem::Current().SetEnabled(enabled);
}

void GameSounds::Button_OnAnyClick() {
    AudioSystem::Current().Play(kClick);
}

void GameSounds::OnRing(bool fromGate) {
    // Played before the step moves on, so the first ring sounds at the cue's own pitch.
    AudioSystem::Current().Play(fromGate ? kGateTick : kRing, LadderPitch(ringStep_));
    ++ringStep_;
}

void GameSounds::OnHit(ObsticleType obsticleType, int damage) {
    AudioSystem& audio = AudioSystem::Current();
    switch (obsticleType) {
        case ObsticleType::Ground:
        case ObsticleType::Wall:
            audio.Play(kHit);
            break;
        case ObsticleType::Lava:
            audio.Play(kBurn);
            break;
        case ObsticleType::Gate:
            audio.Play(kGateMinus);
            break;
    }
    // A hit without damage still plays its cue but leaves the ring ladder where it was.
    if (damage > 0) ringStep_ = 0;
}

void GameSounds::OnWallCut(int ringsCut) {
    if (ringsCut <= 0) return;
    AudioSystem::Current().Play(kWallCut);
    ringStep_ = 0;
}

// The pitch follows the number of ribbons cut in this level, not the multiplier's value. The cap
// of 10 is the last index of kLadder and must change with the table's size.
void GameSounds::OnMultiplier(int /*multiplicatorValue*/) {
    AudioSystem::Current().Play(kRibbon, Semitones(kLadder[static_cast<size_t>(std::min(zoneStep_, 10))]));
    ++zoneStep_;
}
