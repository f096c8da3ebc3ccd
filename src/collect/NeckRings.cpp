/*
 * Holds the neck-building steps that the collectors share, working on a pool of ring transforms
 * ordered from the bottom up. A layout grows the pool, shows or hides the difference from the
 * previous count, then fits the collider, mesh and sparkle. The pool and the shown count belong to
 * the caller, which passes them in. Absent objects make a step do nothing, so a character may lack
 * some of them.
 */
#include "collect/NeckRings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "collect/GoodiesCollectEffect.h"
#include "collect/NeckRingBehaviour.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameC.h"
#include "player/PlayerSkinController.h"

// The whole neck swells with its length, while the curve shapes only x and z. With factor 1.08,
// ring 1 of 3 samples the curve at 1/3 and grows by 1.08 squared, 1.1664. The count must be above
// 0, as it divides the index.
engine::Vec3 NeckRings::RingScale(const engine::AnimationCurve& widthCurve, float scaleFactor, int index,
                                  int count) {
    const float c = widthCurve.Evaluate(static_cast<float>(index) / static_cast<float>(count));
    const float growth = std::pow(scaleFactor, static_cast<float>(count - 1));
    return engine::Vec3(c, 1, c) * growth;
}

NeckRings::Pool NeckRings::ChildrenOf(const engine::Transform* holder) {
    Pool pool;
    if (!holder) return pool;
    for (engine::Transform* child : holder->Children()) pool.emplace_back(child);
    return pool;
}

void NeckRings::Grow(Pool& pool, int count, engine::GameObject* prefab, engine::Transform* holder) {
    if (!prefab || !holder) return;
    // New rings go at the end, so the indices of existing ones stay valid.
    while (static_cast<int>(pool.size()) < count) {
        pool.emplace_back(engine::Instantiate(prefab, holder)->GetTransform());
    }
}

NeckRingBehaviour* NeckRings::RingAt(const Pool& pool, int index) {
    if (index < 0 || index >= static_cast<int>(pool.size())) return nullptr;
    engine::Transform* ring = pool[index].Get();
    return ring ? ring->GetGameObject()->GetComponent<NeckRingBehaviour>() : nullptr;
}

void NeckRings::ShowOrHide(const Pool& pool, int shown, int count, const engine::AnimationCurve& widthCurve,
                           float scaleFactor) {
    // At most one of the two loops runs: going from 5 to 3 hides rings 3 and 4, going from 3 to 5
    // shows them. Rings shown before and after are not touched here; their new scale comes from
    // the caller.
    for (int i = count; i < shown; ++i) {
        if (NeckRingBehaviour* ring = RingAt(pool, i)) ring->HideRing();
    }
    for (int i = shown; i < count; ++i) {
        if (NeckRingBehaviour* ring = RingAt(pool, i))
            ring->ShowRing(RingScale(widthCurve, scaleFactor, i, count));
    }
}

void NeckRings::FitHeadCollider(engine::CapsuleCollider* collider, float height) {
    if (!collider) return;
    collider->height = height;
    // Centring at half the height keeps the foot of an upright capsule at local y 0, so it
    // lengthens upward only.
    collider->center.y = collider->height / 2;
}

void NeckRings::SpawnBurst(engine::ParticleSystem* prefab, const engine::Transform* spawnPoint, int count) {
    if (!prefab || !spawnPoint) return;
    // The particle count is 16 bits: a larger loss shows the most particles a burst can have.
    const int particles = std::clamp(count, 0, static_cast<int>(std::numeric_limits<uint16_t>::max()));
    // Set on the template before it is instantiated, so the copy starts with this count; the
    // template keeps it until the next burst.
    prefab->SetBurst(0, {0, static_cast<uint16_t>(particles)});
    engine::GameObject* burst =
        engine::Instantiate(prefab->GetGameObject(), spawnPoint->Position(), spawnPoint->Rotation());
    engine::Destroy(burst, kBurstLifetime);
}

// Returns true for a ring only; a diamond is reported and sparkles too, but gives false.
bool NeckRings::CollectPickup(engine::Collider* other, ::GoodiesCollectEffect* effect) {
    if (!other) return false;
    engine::GameObject* touched = other->GetGameObject();
    GameC* game = GameC::Instance();
    if (touched->CompareTag(kRingTag)) {
        if (game) game->RingCollected(touched, false);
        if (effect) effect->PlayGold();
        return true;
    }
    if (touched->CompareTag(kDiamondTag)) {
        if (game) game->DiamondCollected(touched);
        if (effect) effect->PlayDiamond();
    }
    return false;
}

void NeckRings::StretchNeck(::PlayerSkinController* skin, int blendShapeIndex, float weight) {
    if (!skin) return;
    if (engine::SkinnedMeshRenderer* body = skin->CurrentBodyMesh())
        body->SetBlendShapeWeight(blendShapeIndex, weight);
    if (engine::SkinnedMeshRenderer* hair = skin->CurrentHairMesh())
        hair->SetBlendShapeWeight(blendShapeIndex, weight);
}

void NeckRings::MoveSparkleToTop(::GoodiesCollectEffect* effect, const Pool& pool, int shown) {
    // An empty neck falls back to index 0, the bottom ring.
    const int top = std::max(shown - 1, 0);
    if (!effect || top >= static_cast<int>(pool.size())) return;
    if (engine::Transform* ring = pool[top].Get()) effect->MoveGoldPositionTo(ring->Position());
}

void NeckRings::PlaceLookAt(engine::Transform* point, int count, float rise, float start, float pullBack) {
    if (!point) return;
    engine::Vec3 p = point->LocalPosition();
    // With rise 0.1571429 and start 1.705, three rings give about 2.019; none gives about 1.548,
    // one step below the start.
    p.y = std::max(0.0f, rise * static_cast<float>(count - 1) + start);
    // Sets z outright instead of adding to it, so repeated layouts do not drift: a pull-back of
    // 0.5 with three rings gives -1.
    if (pullBack != 0) p.z = -pullBack * static_cast<float>(std::max(count - 1, 0));
    point->SetLocalPosition(p);
}
