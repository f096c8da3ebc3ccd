// LifebuoyCollector: the collector of characters whose neck is a stack of lifebuoys. The game
// controller drives it like the standard collector; instead of stretching the neck mesh it
// raises a bone of the skeleton (the head rides on it), applied every frame after the
// animation has posed the skeleton.
//
// With the defaults a neck of n lifebuoys has its look-at point at 1.705 + 0.1571429 (n - 1),
// a head collider 1.858232 + 0.064128 n high and the bone at 5.3375 (n - 1).
#pragma once

#include <vector>

#include "collect/GoodiesCollectEffect.h"
#include "collect/ICollector.h"
#include "collect/NeckRings.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

class LifebuoyCollector : public ICollector {
public:
    // Editor-set: the character's look-at point.
    using ICollector::cameraLookAt;

    // Lifebuoys shown now: indices 0 .. showedLifebuoy - 1 of `Lifebuoys`.
    int showedLifebuoy = 0;
    // Editor-set: vertical spacing of the lifebuoys in the holder's local units.
    float LifebuoyOffcet = NeckRings::kRingSpacing;
    // Editor-set, may be absent: the bone raised as the neck grows (its local height).
    engine::Ref<engine::Transform> SpineBone;
    // Editor-set: bone height per lifebuoy beyond the first, in its parent's local units.
    float SpineFactor = 5.3375f;
    // Editor-set: parent of all lifebuoys; its children at start open the pool.
    engine::Ref<engine::Transform> LifeBuoyHolder;
    // Editor-set: growth base of the lifebuoy scale.
    float scaleFactor = 1.08f;
    // Editor-set: one lifebuoy; its root carries a NeckRingBehaviour.
    engine::Ref<engine::GameObject> neckRingsPrefab;
    // The pool, bottom lifebuoy first (filled at start; only grows).
    std::vector<engine::Ref<engine::Transform>> Lifebuoys;
    // Editor-set: the lost-rings burst.
    engine::Ref<engine::ParticleSystem> damaggeEffectPrefab;
    // Editor-set: where the burst is spawned.
    engine::Ref<engine::Transform> particleSpawnPoint;
    // Editor-set: the head's collider, lengthened with the neck.
    engine::Ref<engine::CapsuleCollider> headCollider;
    // Editor-set: pickup sparkles.
    engine::Ref<::GoodiesCollectEffect> GoodiesCollectEffect;
    // Editor-set: lifebuoy width along the neck; even by default.
    engine::AnimationCurve ringScaleAnimationCurve{{0, 1, 0, 0}};
    // Editor-set: rise of the look-at point per lifebuoy beyond the first.
    float lookAtPointOffcet = 0.1571429f;
    // Editor-set: look-at height with one lifebuoy.
    float lookAtStartPosition = NeckRings::kLookAtStartHeight;
    // Editor-set: how far the look-at point moves back (local -z) per lifebuoy beyond the first,
    // so that the camera pulls back as the neck grows; 0 leaves the point's z as it is.
    float lookAtPullBack = 0;
    // Editor-set: head-collider height with none, and its minimum.
    float startColliderScaleOffcet = NeckRings::kStartColliderHeight;
    // The bone's local height, applied every frame after the frame updates.
    float targetYOffcet = 0;

    void Start() override;
    // Puts the bone at targetYOffcet, over whatever the animation gave it.
    void LateUpdate() override;
    void MakeNeckWithRings(int ringsToShow) override;
    void SpawnDamageEffect(int ringCount) override;
    // Physics phase: a collider tagged "Ring" or "Diamond" is reported to the game controller.
    void OnTriggerEnter(engine::Collider* other) override;
};
