/*
 * Carries a run from level start to level end and keeps the saved coins and level number up to
 * date. LoadLevel raises OnLevelStart; a new character then arrives through InitPlayer and stays
 * disabled until the first swipe. Reports from the track change ringCount, which RedrawNeck turns
 * into visible rings, until LevelEnd raises OnLevelEnd, either at once or after a delay. NextLevel
 * and RestartLevel remove the character and go back to LoadLevel.
 */
#include "game/GameC.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "collect/GoddiesPickupBehaviour.h"
#include "collect/ICollector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/Haptics.h"
#include "player/CameraController.h"
#include "player/CameraLookAtScript.h"
#include "player/PlayerMovementController.h"
#include "save/SLS.h"
#include "services/AnalyticsHelper.h"
#include "services/GameSounds.h"
#include "ui/MenuUI.h"
#include "util/CoroutineTemplate.h"
#include "util/Saturated.h"

using engine::sdk::Haptics;

void GameC::Awake() {
    // Claimed in Awake because other components, such as EnvironementController, use Instance() in
    // their Start without a null check.
    instance_.Claim(this);
}

void GameC::Start() {
    engine::Time::SetTargetFrameRate(60);
    OnInitComplite.Add(&AnalyticsHelper::Init);
    MenuUI::Instance()->WinUI()->OnContinueButtonPreased.Add(this, &GameC::AddDiamondsToPlayer);
    // One frame later every other component has started and subscribed.
    CoroutineTemplate::DoAfterNextFrameCoroutine(this, [this] {
        // The order matters: EnvironementController subscribes to OnLevelStart while handling
        // OnInitComplite, so loading first would make it miss the first level.
        OnInitComplite.Raise();
        LoadLevel();
    });
}

void GameC::OnDestroy() {
    if (MenuUI* menu = MenuUI::Instance(); menu && menu->WinUI()) {
        menu->WinUI()->OnContinueButtonPreased.Remove(this, &GameC::AddDiamondsToPlayer);
    }
    if (InputSystem* input = InputSystem::Instance())
        input->OnSwipe.Remove(this, &GameC::On_PlayerWantPlay_Swipe);
}

void GameC::LateUpdate() {
    ::CameraLookAtScript* lookAt = CameraLookAtScript();
    if (!lookAt || !IsCameraAnimated) return;
    if (CameraController* camera = CameraController::Instance()) {
        camera->UpdatePosition(lookAt->GetTransform()->Position());
    }
}

void GameC::LoadLevel() {
    const int level = SLS::Data().Game.Level.Value();
    // A restart within the 2 seconds after a win or fall must not end the new level.
    for (CoroutineItem& end : pendingEnds_) end.Stop();
    pendingEnds_.clear();
    AnalyticsHelper::StartLevel();
    OnLevelStart.Raise(level);
    ringCount = 0;
    IsCameraAnimated = true;
}

void GameC::InitPlayer(engine::Transform* newPlayer) {
    // The old character has to be fetched before the reference is overwritten below, or the new
    // one would be destroyed instead.
    if (::PlayerMovementController* old = Player()) engine::Destroy(old->GetGameObject());
    playerTransform = newPlayer;
    PlayerMovementController = newPlayer->GetGameObject()->GetComponent<::PlayerMovementController>();
    ::PlayerMovementController* player = Player();
    if (!player) {
        engine::Debug::LogWarning("a character without a PlayerMovementController was handed over",
                                  newPlayer);
        return;
    }
    ringCollector_ = player->Collector();
    player->SetEnabled(false);
    cameraLookAtScript_ = RingCollector() ? RingCollector()->CameraLookAt() : nullptr;
    InputSystem* input = InputSystem::Instance();
    // A restart before the first swipe finds the handler still subscribed; the check keeps it to
    // one subscription.
    if (!input->OnSwipe.Contains(this, &GameC::On_PlayerWantPlay_Swipe)) {
        input->OnSwipe.Add(this, &GameC::On_PlayerWantPlay_Swipe);
    }
}

void GameC::On_PlayerWantPlay_Swipe(InputSystem::SwipeDirection, float) {
    // Unsubscribing first makes only one swipe start the run, and from here on WaitsForFirstSwipe
    // returns false.
    InputSystem::Instance()->OnSwipe.Remove(this, &GameC::On_PlayerWantPlay_Swipe);
    ::PlayerMovementController* player = Player();
    if (!player) return;
    player->ChangeWalkingState(true);
    player->SetEnabled(true);
    player->EnableControll();
    MenuUI::Instance()->HideTutorial();
}

void GameC::RedrawNeck() {
    if (ICollector* collector = RingCollector()) {
        // Integer division drops the remainder: 7 rings at 3 per visible ring show 2. A setting of
        // 0 or less shows a bare neck instead of dividing by zero.
        collector->MakeNeckWithRings(ringPointToShowRing > 0 ? ringCount / ringPointToShowRing : 0);
    }
}

void GameC::RingCollected(engine::GameObject* ring, bool isBigRing) {
    auto* pickup = ring ? ring->GetComponent<GoddiesPickupBehaviour>() : nullptr;
    // The pickup's enabled state doubles as its taken mark: it is switched on below once the ring
    // has counted, so a second contact with the same ring adds nothing.
    if (pickup && pickup->Enabled()) return;  // already taken
    ++ringCount;
    RedrawNeck();
    if (pickup) pickup->SetEnabled(true);
    Haptics::LightTap();
    // The argument is true only for a ring without a pickup object that is not a big ring either.
    GameSounds::RingCollected(!ring && !isBigRing);
}

void GameC::RemoveSomeRings(int amount) {
    engine::Debug::Log(std::to_string(amount));
    // Zero must return before the bare-neck test below, otherwise a harmless hit on a character
    // without rings would end the level.
    if (amount == 0) return;
    if (ringCount == 0) {
        // Already bare: this hit ends the level at once.
        if (::PlayerMovementController* player = Player()) player->ChangeRagdollActivity(true);
        LevelEnd(false);
        return;
    }
    // Kept for the burst, which may not show more rings than were carried: a hit of 5 on 3 rings
    // bursts 3 and leaves 0. Losing the last ring does not end the level; the next non-zero hit
    // does.
    const int before = ringCount;
    ringCount -= amount;
    ICollector* collector = RingCollector();
    if (ringCount < 0) {
        if (collector) collector->SpawnDamageEffect(before);
        ringCount = 0;
    } else if (collector) {
        collector->SpawnDamageEffect(amount);
    }
    RedrawNeck();
}

void GameC::HitObsticle(ObsticleType obsticleType, int damage) {
    GameSounds::ObsticleHit(obsticleType, damage);
    switch (obsticleType) {
        case ObsticleType::Ground:
        case ObsticleType::Lava:
        case ObsticleType::Wall:
            RemoveSomeRings(damage);
            Haptics::LightTap();
            break;
        case ObsticleType::Gate:
            engine::Debug::Log(std::to_string(ringCount));
            // Capping at the rings carried means a gate can strip the neck but not end the level:
            // with none left the amount is 0 and RemoveSomeRings returns early.
            RemoveSomeRings(std::min(damage, ringCount));
            break;
        default:
            break;
    }
}

void GameC::LimitRings(int ringsLimit) {
    // Computed in 64 bits so that a negative limit cannot overflow. With 12 rings and a limit of
    // 5, 7 are lost; with a limit of -3 the excess is 15, the sound gets 12 and RemoveSomeRings
    // clears the neck.
    const int64_t excess = static_cast<int64_t>(ringCount) - ringsLimit;
    if (excess > 0) GameSounds::WallCut(static_cast<int>(std::min<int64_t>(excess, ringCount)));
    RemoveSomeRings(static_cast<int>(std::clamp<int64_t>(excess, 0, std::numeric_limits<int32_t>::max())));
}

void GameC::MultiplicatorHit(int multiplicatorValue) {
    GameSounds::MultiplierReached(multiplicatorValue);
    // Only a higher value replaces the stored one, so touching a lower zone later still sounds but
    // changes nothing.
    if (currentDiamondMultiplicator >= multiplicatorValue) return;
    currentDiamondMultiplicator = multiplicatorValue;
    Haptics::LightTap();
}

void GameC::DiamondCollected(engine::GameObject* diamond) {
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    // The coin is saved at once, while diamondsLevelColected remembers the level's share so that
    // it can be multiplied after a win or taken back on a restart.
    coins.SetValue(Saturated(int64_t{coins.Value()} + 1));
    ++diamondsLevelColected;
    GameSounds::DiamondCollected();
    if (auto* pickup = diamond ? diamond->GetComponent<GoddiesPickupBehaviour>() : nullptr)
        pickup->SetEnabled(true);
    Haptics::LightTap();
}

void GameC::AddDiamondsToPlayer() {
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    // Two writes: the plain diamonds out, the multiplied ones in (the counter sees both).
    coins.SetValue(Saturated(int64_t{coins.Value()} - diamondsLevelColected));
    // With 8 diamonds, a multiplier of 3 and a balance of 108, the first write gives 100 and this
    // one 124.
    coins.SetValue(
        Saturated(int64_t{coins.Value()} + int64_t{currentDiamondMultiplicator} * diamondsLevelColected));
    // Clearing both makes a repeated call add nothing and leaves RestartLevel no diamonds to take
    // back.
    currentDiamondMultiplicator = 1;
    diamondsLevelColected = 0;
}

void GameC::TurnPlayerAndCamera(bool isTurnRight, engine::Transform* maxClamp, engine::Transform* minClamp) {
    ::PlayerMovementController* player = Player();
    if (player) player->RotatePlayerTo90Degree(isTurnRight);
    isHorrizontalMove = !isHorrizontalMove;
    // Both markers must be non-null while there is a character, as their positions are read
    // directly.
    if (player) player->SetClampValue(minClamp->Position(), maxClamp->Position());
    if (CameraController* camera = CameraController::Instance()) camera->RotateCameraTo90Degree(isTurnRight);
}

void GameC::RunCameraWinAnimation() {
    if (CameraController* camera = CameraController::Instance()) camera->PlayWinWalkAnimation();
}

void GameC::PlayeMoveToCenterPosition(engine::Transform* playerCenterPosition) {
    engine::Transform* player = playerTransform.Get();
    if (!player) return;
    const engine::Vec3 before = player->EulerAngles();
    if (::PlayerMovementController* movement = Player()) movement->TurnOfPlayerControll();
    if (playerCenterPosition) player->LookAt(playerCenterPosition->Position());
    // Only the heading changes.
    player->SetEulerAngles({before.x, player->EulerAngles().y, before.z});
}

void GameC::MakePlayerLookInFront() {
    if (engine::Transform* player = playerTransform.Get()) player->SetEulerAngles({0, 0, 0});
}

void GameC::EndLevelAfterDelay(bool playerWin) {
    // The handle is stored so that LoadLevel can stop this end before it fires.
    pendingEnds_.push_back(
        CoroutineTemplate::WaitAndDoCoroutine(this, 2.0f, [this, playerWin] { LevelEnd(playerWin); }));
}

void GameC::HitWinGame(bool isDance) {
    ::PlayerMovementController* player = Player();
    if (player && isDance) player->PlayDanceAnimation();
    if (player) player->SetEnabled(false);
    IsCameraAnimated = false;
    EndLevelAfterDelay(true);
}

void GameC::PlayerFallDown() {
    // Stops LateUpdate from moving the camera to the look-at point while the end animation plays.
    IsCameraAnimated = false;
    if (CameraController* camera = CameraController::Instance()) camera->PlayEndAnimation();
    if (::PlayerMovementController* player = Player()) {
        player->ChangeRagdollActivity(true);
        player->SetEnabled(false);
    }
    EndLevelAfterDelay(false);
}

void GameC::LevelEnd(bool playerWin) {
    // Repeated here because a hit on a bare neck comes straight to this method, without the steps
    // of HitWinGame or PlayerFallDown.
    IsCameraAnimated = false;
    if (::PlayerMovementController* player = Player()) player->SetEnabled(false);
    if (playerWin) {
        AnalyticsHelper::CompleteLevel();
    } else {
        AnalyticsHelper::FailLevel();
    }
    OnLevelEnd.Raise(playerWin);
}

void GameC::UnloadLevel(bool nextLvl) {
    if (nextLvl) {
        StoredValue<int>& level = SLS::Data().Game.Level;
        // Has to be stored before NextLevel calls LoadLevel, which reads the level number from the
        // save record.
        level.SetValue(Saturated(int64_t{level.Value()} + 1));
    }
    if (::PlayerMovementController* player = Player()) engine::Destroy(player->GetGameObject());
}

void GameC::NextLevel() {
    UnloadLevel(true);
    LoadLevel();
}

void GameC::RestartLevel() {
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    // Takes back the diamonds credited during the abandoned run: a balance of 108 with 8 collected
    // returns to 100. This must precede the reset of the counter below.
    coins.SetValue(Saturated(int64_t{coins.Value()} - diamondsLevelColected));
    UnloadLevel(false);
    currentDiamondMultiplicator = 1;
    diamondsLevelColected = 0;
    LoadLevel();
    isHorrizontalMove = false;
}

bool GameC::WaitsForFirstSwipe() const {
    const InputSystem* input = InputSystem::Instance();
    // The subscription itself is the state, so no separate flag can get out of step with it. The
    // const_cast only supplies the pointer to compare; nothing is changed.
    return input && input->OnSwipe.Contains(const_cast<GameC*>(this), &GameC::On_PlayerWantPlay_Swipe);
}
