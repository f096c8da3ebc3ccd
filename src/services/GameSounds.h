// GameSounds: the game's sound front end. It listens where the game reports what happens (the
// game controller's reports and events, the buttons, the sound switch of the save record, the
// application's pause and the full-screen ads) and plays the cues of engine/audio for them:
//   - a ring onto the neck, a step higher for every ring since the last hit (a blue gate's
//     rings tick one by one on the same ladder); a diamond;
//   - a red gate, an obstacle hit, lava burning, a wall cutting the neck;
//   - a multiplier ribbon cut, a step higher for each zone of the level;
//   - the win (a fanfare that the music ducks under, then the coins counting up) and the loss;
//   - every button press;
//   - the music, from the first level on.
// The sound switch (Settings.SoundEnabled) governs all of it: off, nothing plays and the music
// stops at once; on again, the music comes back. A pause or a full-screen ad holds the sound;
// its end gives it back.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "track/ObsticleType.h"
#include "util/CoroutineItem.h"

class GameSounds : public engine::Behaviour {
public:
    // The cue names (content/Sounds.cpp makes the sounds).
    static constexpr const char* kRing = "ring";
    static constexpr const char* kGateTick = "gate_tick";
    static constexpr const char* kGateMinus = "gate_minus";
    static constexpr const char* kDiamond = "diamond";
    static constexpr const char* kHit = "hit";
    static constexpr const char* kBurn = "burn";
    static constexpr const char* kWallCut = "wall_cut";
    static constexpr const char* kRibbon = "ribbon";
    static constexpr const char* kWin = "win";
    static constexpr const char* kCoinTick = "coin_tick";
    static constexpr const char* kLose = "lose";
    static constexpr const char* kClick = "click";
    static constexpr const char* kMusic = "music";

    // The first GameSounds created.
    static GameSounds* Instance() { return instance_.Get(); }

    // Reports of the game controller, passed to the instance (nothing happens without one).
    // A ring was counted: from a blue gate (no pickup, not a giant ring) it ticks.
    static void RingCollected(bool fromGate);
    static void DiamondCollected();
    // An obstacle or red gate hit, before its rings come off.
    static void ObsticleHit(ObsticleType obsticleType, int damage);
    // A wall takes `ringsCut` rings off the neck (nothing sounds for 0).
    static void WallCut(int ringsCut);
    static void MultiplierReached(int multiplicatorValue);

    // Editor-set tuning.
    float fanfareDuck = 0.25f;    // the music's level under the fanfare
    float fanfareSeconds = 1.4f;  // how long it stays down
    float coinTicksDelay = 0.6f;  // seconds after the win before the coins count up
    float coinTickInterval = 0.07f;
    int maxCoinTicks = 20;  // at most this many ticks, however many coins

    // Rings since the last hit (the pickup ladder's step); zones cut in this level.
    int RingStep() const { return ringStep_; }
    int ZoneStep() const { return zoneStep_; }
    // The pitch of step `step` of the ladder: up a major scale, then held at the top.
    static float LadderPitch(int step);

    void Awake() override;
    void Start() override;
    // Follows the full-screen ads (which hold the game still, so this runs at time scale 0 too).
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Instance_OnLevelStart(int level);
    void Instance_OnLevelEnd(bool playerWin);
    void SoundEnabled_OnValueChanged(bool enabled);
    void Button_OnAnyClick();
    void OnRing(bool fromGate);
    void OnHit(ObsticleType obsticleType, int damage);
    void OnWallCut(int ringsCut);
    void OnMultiplier(int multiplicatorValue);
    void StopCoinTicks();
    void Unsubscribe();

    static inline engine::SingletonSlot<GameSounds> instance_;
    int ringStep_ = 0;
    int zoneStep_ = 0;
    bool musicStarted_ = false;
    bool subscribed_ = false;
    std::vector<CoroutineItem> coinTicks_;
};
