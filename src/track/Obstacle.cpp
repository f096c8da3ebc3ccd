/*
 * Turns a collision with the player into a hit reported to GameC, followed by the obstacle's
 * removal. Start stores the Destroyeble that DestroyAfterHit later uses, so a subclass replacing
 * Start decides whether a broken version appears.
 */
#include "track/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameC.h"
#include "track/Destroyeble.h"

void Obstacle::Awake() {
    if (GetComponent<engine::Rigidbody>()) return;
    auto* body = GetGameObject()->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
}

void Obstacle::Start() {
    Destruktable = GetComponent<Destroyeble>();
}

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (GameC* game = GameC::Instance()) game->HitObsticle(obsticleType_, damage);
    DestroyAfterHit();
}

void Obstacle::DestroyAfterHit() {
    if (!IsDestroyedAfterHit) return;
    // The broken version copies this object's placement, so it is spawned before the removal.
    if (Destroyeble* broken = Destruktable.Get()) broken->Destroy();
    engine::Destroy(GetGameObject());
}
