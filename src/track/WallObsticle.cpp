/*
 * Limits the rings on trigger entry, while solid contact keeps the inherited hit; both end in
 * DestroyAfterHit.
 */
#include "track/WallObsticle.h"

#include "engine/core/GameObject.h"
#include "game/GameC.h"

void WallObsticle::Start() {
    // Finds the Destroyeble that DestroyAfterHit needs.
    Obstacle::Start();
    SetObsticleType(::ObsticleType::Wall);
}

void WallObsticle::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->GetGameObject()->CompareTag("Player")) return;
    if (GameC* game = GameC::Instance()) game->LimitRings(RingsLimit);
    DestroyAfterHit();
}
