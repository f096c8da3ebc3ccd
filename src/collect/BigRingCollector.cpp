/*
 * Lays out a neck of n rings through the NeckRings helpers and remembers n in showedRings, the
 * count the next layout is compared with. Start has to fill the pool first, since rings are found
 * in it by index. Contacts and damage bursts go straight to the shared helpers.
 */
#include "collect/BigRingCollector.h"

#include <algorithm>

#include "collect/NeckRings.h"
#include "game/GameC.h"

void BigRingCollector::Start() {
    rings = NeckRings::ChildrenOf(ringsHolder.Get());
    showedRings = 0;
}

void BigRingCollector::MakeNeckWithRings(int ringsToShow) {
    const int n = std::max(ringsToShow, 0);
    NeckRings::Grow(rings, n, neckRingsPrefab.Get(), ringsHolder.Get());
    NeckRings::ShowOrHide(rings, showedRings, n, ringScaleAnimationCurve, scaleFactor);
    showedRings = n;
    // One ring gives weight 0 and three give twice the factor; the clamp stops an empty neck from
    // going negative.
    const float weight = std::max(0.0f, neckBlendShapeFactor * static_cast<float>(n - 1));

    NeckRings::FitHeadCollider(
        headCollider.Get(),
        std::max(kMinColliderHeight,
                 static_cast<float>(n) * NeckRings::kColliderStepPerRing + kColliderBaseHeight));

    // A look without a body or hair mesh has nothing to stretch.
    NeckRings::StretchNeck(PlayerSkinController.Get(), kBlendShapeIndex, weight);

    // The pool stays shorter than n when the prefab or holder is missing, hence the second bound.
    for (int i = 0; i < n && i < static_cast<int>(rings.size()); ++i) {
        engine::Transform* ring = rings[i].Get();
        if (!ring) continue;
        engine::Vec3 p = ring->LocalPosition();
        p.y = static_cast<float>(i) * ringOffcet;
        ring->SetLocalPosition(p);
        ring->SetLocalScale(NeckRings::RingScale(ringScaleAnimationCurve, scaleFactor, i, n));
    }

    NeckRings::MoveSparkleToTop(GoodiesCollectEffect.Get(), rings, n);
}

void BigRingCollector::SpawnDamageEffect(int ringCount) {
    NeckRings::SpawnBurst(damaggeEffectPrefab.Get(), particleSpawnPoint.Get(), ringCount);
}

void BigRingCollector::OnTriggerEnter(engine::Collider* other) {
    NeckRings::CollectPickup(other, GoodiesCollectEffect.Get());
}
