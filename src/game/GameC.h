// GameC: the controller of a run. It starts the first level one frame after it starts, holds
// the state of the current run (the character, the ring count, the level's diamonds and
// multiplier, the turn flag), receives every report from the track objects and the collectors,
// decides win and loss, keeps the coin balance and level number of the save record in step,
// and tells the rest of the game through its three events.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "player/CameraLookAtScript.h"
#include "player/InputSystem.h"
#include "track/ObsticleType.h"
#include "util/CoroutineItem.h"

class ICollector;
class PlayerMovementController;

class GameC : public engine::Behaviour {
public:
    // The first GameC created.
    static GameC* Instance() { return instance_.Get(); }

    // Raised once, one frame after start, when start-up is complete.
    engine::Event<> OnInitComplite;
    // Raised when a level begins, with the stored level number.
    engine::Event<int> OnLevelStart;
    // Raised when a level ends: true for a win.
    engine::Event<bool> OnLevelEnd;

    // The current character's transform; overwritten by InitPlayer.
    engine::Ref<engine::Transform> playerTransform;
    // While true, the camera follows the look-at point every frame.
    bool IsCameraAnimated = true;
    // The current character's movement controller.
    engine::Ref<::PlayerMovementController> PlayerMovementController;
    // Flips at every corner: which world axis sideways drags act along.
    bool isHorrizontalMove = false;
    // Editor-set: rings per visible neck ring (the neck shows ringCount / this).
    int ringPointToShowRing = 1;
    // Highest multiplier zone reached in the level.
    int currentDiamondMultiplicator = 1;
    // Diamonds picked up in the level.
    int diamondsLevelColected = 0;

    ::CameraLookAtScript* CameraLookAtScript() const { return cameraLookAtScript_.Get(); }
    void SetCameraLookAtScript(::CameraLookAtScript* script) { cameraLookAtScript_ = script; }
    bool IsHorrizontalMove() const { return isHorrizontalMove; }
    int Multiplicator() const { return currentDiamondMultiplicator; }
    int Colected() const { return diamondsLevelColected; }
    int TotalDiamondsPerLevel() const { return currentDiamondMultiplicator * diamondsLevelColected; }
    // Rings the character carries (read by the report and tests).
    int RingCount() const { return ringCount; }

    // A newly spawned character hands itself over (its movement controller, at its start).
    void InitPlayer(engine::Transform* playerTransform);
    // A ring was picked up (`ring` is the pickup, or nullptr for rings handed out by gates and
    // giant rings, which always count).
    void RingCollected(engine::GameObject* ring, bool isBigRing);
    void DiamondCollected(engine::GameObject* diamond);
    void HitObsticle(ObsticleType obsticleType, int damage);
    // Every ring above the limit is lost.
    void LimitRings(int ringsLimit);
    void MultiplicatorHit(int multiplicatorValue);
    // A corner: the character and camera turn by 90°; the lane's new bounds are the world
    // positions of the two markers.
    void TurnPlayerAndCamera(bool isTurnRight, engine::Transform* maxClamp, engine::Transform* minClamp);
    // The character enters the finish: steering off, it turns to face the centre point.
    void PlayeMoveToCenterPosition(engine::Transform* playerCenterPosition);
    void RunCameraWinAnimation();
    void MakePlayerLookInFront();
    // The finish is reached; the level ends in a win 2 seconds later.
    void HitWinGame(bool isDance);
    // The character fell off the track; the level ends in a loss 2 seconds later.
    void PlayerFallDown();
    // The win panel's continue: the level's diamonds count multiplied.
    void AddDiamondsToPlayer();
    void NextLevel();
    void RestartLevel();
    void LoadLevel();
    void LevelEnd(bool playerWin);

    // A character has been handed over and its run has not started: the next swipe starts it.
    bool WaitsForFirstSwipe() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RemoveSomeRings(int amount);
    void UnloadLevel(bool nextLvl);
    void On_PlayerWantPlay_Swipe(InputSystem::SwipeDirection direction, float length);
    void RedrawNeck();
    void EndLevelAfterDelay(bool playerWin);
    ::PlayerMovementController* Player() const { return PlayerMovementController.Get(); }
    ICollector* RingCollector() const { return ringCollector_.Get(); }

    static inline engine::SingletonSlot<GameC> instance_;
    engine::Ref<ICollector> ringCollector_;
    engine::Ref<::CameraLookAtScript> cameraLookAtScript_;
    int ringCount = 0;
    // The 2-second ends of a win or fall still to come; a new level start cancels them.
    std::vector<CoroutineItem> pendingEnds_;
};
