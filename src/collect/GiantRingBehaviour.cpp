/*
 * Turns one accepted trigger contact into a timed series of ring pickups, with isActive cleared
 * first so that later contacts start no second run.
 */
#include "collect/GiantRingBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GameC.h"

void GiantRingBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (!other || !isActive) return;
    const uint32_t layerBit = uint32_t{1} << other->GetGameObject()->Layer();
    // Adding a bit the mask already holds changes nothing: mask 6 accepts layer 1 (6 | 2 = 6) and
    // rejects layer 3 (6 | 8 = 14).
    if ((WhoCanCollect | layerBit) != WhoCanCollect) return;
    isActive = false;
    StartCoroutine(CollectRing());
    if (engine::MeshRenderer* mesh = ringMesh.Get()) mesh->SetEnabled(false);
}

engine::Routine GiantRingBehaviour::CollectRing() {
    for (int c = 0; c <= RingCount; ++c) {
        if (GameC* game = GameC::Instance()) game->RingCollected(nullptr, true);
        co_await engine::WaitForSeconds{deleyBetweenCollect};
    }
}
