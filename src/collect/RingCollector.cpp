/*
 * Redraws a neck from a plain ring count, which the caller keeps. Start fills the pool, and each
 * MakeNeckWithRings call moves from the previous call's showedRings to the new count, then derives
 * look-at point, collider, blend weight and ring transforms from that count. Pickups go the other
 * way: a trigger contact is passed on through NeckRings::CollectPickup.
 */
#include "collect/RingCollector.h"

#include <algorithm>

#include "collect/NeckRingBehaviour.h"
#include "collect/NeckRings.h"
#include "engine/core/Log.h"
#include "game/GameC.h"

void RingCollector::Start() {
    rings = NeckRings::ChildrenOf(ringsHolder.Get());
    showedRings = 0;
}

void RingCollector::MakeNeckWithRings(int ringsToShow) {
    const int n = std::max(ringsToShow, 0);
    NeckRings::Grow(rings, n, neckRingsPrefab.Get(), ringsHolder.Get());
    // The pool is grown first so that the rings to show exist; showedRings changes only
    // afterwards, because the old count tells which rings differ.
    NeckRings::ShowOrHide(rings, showedRings, n, ringScaleAnimationCurve, scaleFactor);
    showedRings = n;

    if (CameraLookAtScript* lookAt = cameraLookAt.Get()) {
        NeckRings::PlaceLookAt(lookAt->GetTransform(), n, lookAtPointOffcet, lookAtStartPosition,
                               lookAtPullBack);
    }

    NeckRings::FitHeadCollider(
        headCollider.Get(),
        std::max(startColliderScaleOffcet,
                 static_cast<float>(n) * NeckRings::kColliderStepPerRing + startColliderScaleOffcet));

    // With no rings n - 1 is -1, so the lower bound keeps the weight at 0; five rings give 5.3375
    // × 4 = 21.35.
    const float weight = std::max(0.0f, neckBlendShapeFactor * static_cast<float>(n - 1));
    NeckRings::StretchNeck(PlayerSkinController.Get(), BlendShapeIndexUse, weight);

    // Rings already on show are rescaled too, since the scale depends on n: going from 2 to 3
    // rings takes the factor from 1.08 to 1.1664.
    for (int i = 0; i < n && i < static_cast<int>(rings.size()); ++i) {
        engine::Transform* ring = rings[i].Get();
        if (!ring) continue;
        engine::Vec3 p = ring->LocalPosition();
        p.y = static_cast<float>(i) * ringOffcet;
        ring->SetLocalPosition(p);
        const engine::Vec3 scale = NeckRings::RingScale(ringScaleAnimationCurve, scaleFactor, i, n);
        ring->SetLocalScale(scale);
        // A show animation started above goes on from this scale at the end of the frame.
        if (NeckRingBehaviour* behaviour = NeckRings::RingAt(rings, i)) behaviour->SetBaseScale(scale);
    }

    NeckRings::MoveSparkleToTop(GoodiesCollectEffect.Get(), rings, n);
}

void RingCollector::SpawnDamageEffect(int ringCount) {
    NeckRings::SpawnBurst(damaggeEffectPrefab.Get(), particleSpawnPoint.Get(), ringCount);
}

void RingCollector::OnTriggerEnter(engine::Collider* other) {
    if (other && other->GetGameObject()->CompareTag(NeckRings::kRingTag)) engine::Debug::Log("R");
    NeckRings::CollectPickup(other, GoodiesCollectEffect.Get());
}
