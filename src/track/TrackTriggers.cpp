/*
 * Passes contacts with the track's volumes on to GameC, which carries out the turn, win or fall.
 * Most handlers react to the "Player" tag and keep no state, so each new contact reports again;
 * RotationTrigger filters by layer instead and switches itself off after one turn.
 */
#include "track/TrackTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameC.h"

namespace {

bool IsPlayer(const engine::Collider* other) {
    return other && other->GetGameObject()->CompareTag("Player");
}

}  // namespace

void EnterCenterTrigger::OnTriggerEnter(engine::Collider* other) {
    if (IsPlayer(other)) GameC::Instance()->MakePlayerLookInFront();
}

void EnterWinGameTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    GameC::Instance()->RunCameraWinAnimation();
    GameC::Instance()->PlayeMoveToCenterPosition(PlayerCenterPosition.Get());
}

void RotationTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !isTurnedOn) return;
    const int layerBit = 1 << other->GetGameObject()->Layer();
    // An object has one layer, so the masked result is either its bit or 0.
    if ((WhoCanInteract & layerBit) != layerBit) return;
    GameC::Instance()->TurnPlayerAndCamera(isTurnRight, MaxClamp.Get(), MinClamp.Get());
    // Cleared only after a qualifying collider, so others passing earlier do not use up the
    // corner.
    isTurnedOn = false;
}

void StopWallTrigger::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Player"))
        GameC::Instance()->HitWinGame(true);
}

void WinLevel::OnTriggerEnter(engine::Collider* other) {
    if (IsPlayer(other)) GameC::Instance()->HitWinGame(IsDance);
}

void FallDown::OnTriggerEnter(engine::Collider* other) {
    if (IsPlayer(other)) GameC::Instance()->PlayerFallDown();
}
