/*
 * Shows a neck of n lifebuoys by growing the pool, switching the difference on or off and then
 * placing the look-at point, collider, lifebuoys and sparkle to match. The bone takes a separate
 * path: the layout only stores its height, and LateUpdate writes it each frame. Start must have
 * filled the pool before the first layout.
 */
#include "collect/LifebuoyCollector.h"

#include <algorithm>

#include "collect/NeckRings.h"
#include "game/GameC.h"

void LifebuoyCollector::Start() {
    Lifebuoys = NeckRings::ChildrenOf(LifeBuoyHolder.Get());
    showedLifebuoy = 0;
}

void LifebuoyCollector::LateUpdate() {
    if (engine::Transform* bone = SpineBone.Get()) {
        engine::Vec3 p = bone->LocalPosition();
        // Only the height is replaced; x and z keep the values the bone already has.
        p.y = targetYOffcet;
        bone->SetLocalPosition(p);
    }
}

void LifebuoyCollector::MakeNeckWithRings(int ringsToShow) {
    const int n = std::max(ringsToShow, 0);
    NeckRings::Grow(Lifebuoys, n, neckRingsPrefab.Get(), LifeBuoyHolder.Get());
    // Needs the old showedLifebuoy to tell which lifebuoys change, so the field is updated only
    // afterwards.
    NeckRings::ShowOrHide(Lifebuoys, showedLifebuoy, n, ringScaleAnimationCurve, scaleFactor);
    showedLifebuoy = n;
    // At the default factor three lifebuoys give 10.675; none would give -5.3375, which is raised
    // to 0.
    const float boneHeight = std::max(0.0f, SpineFactor * static_cast<float>(n - 1));

    if (CameraLookAtScript* lookAt = cameraLookAt.Get()) {
        NeckRings::PlaceLookAt(lookAt->GetTransform(), n, lookAtPointOffcet, lookAtStartPosition,
                               lookAtPullBack);
    }

    NeckRings::FitHeadCollider(
        headCollider.Get(),
        std::max(startColliderScaleOffcet,
                 static_cast<float>(n) * NeckRings::kColliderStepPerRing + startColliderScaleOffcet));

    // Applied from the next after-update pass on.
    if (SpineBone) targetYOffcet = boneHeight;

    for (int i = 0; i < n && i < static_cast<int>(Lifebuoys.size()); ++i) {
        engine::Transform* lifebuoy = Lifebuoys[i].Get();
        if (!lifebuoy) continue;
        engine::Vec3 p = lifebuoy->LocalPosition();
        p.y = static_cast<float>(i) * LifebuoyOffcet;
        lifebuoy->SetLocalPosition(p);
        // The base scale stays the one each lifebuoy was shown with.
        lifebuoy->SetLocalScale(NeckRings::RingScale(ringScaleAnimationCurve, scaleFactor, i, n));
    }

    // An empty neck also uses index 0, so the sparkle rests at the bottom lifebuoy. This runs
    // after the loop above because it reads the final world position.
    const int top = std::max(n - 1, 0);
    if (::GoodiesCollectEffect* effect = GoodiesCollectEffect.Get();
        effect && top < static_cast<int>(Lifebuoys.size())) {
        if (engine::Transform* lifebuoy = Lifebuoys[top].Get())
            effect->MoveGoldPositionTo(lifebuoy->Position());
    }
}

void LifebuoyCollector::SpawnDamageEffect(int ringCount) {
    NeckRings::SpawnBurst(damaggeEffectPrefab.Get(), particleSpawnPoint.Get(), ringCount);
}

void LifebuoyCollector::OnTriggerEnter(engine::Collider* other) {
    NeckRings::CollectPickup(other, GoodiesCollectEffect.Get());
}
