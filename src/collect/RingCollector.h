// RingCollector: the standard collector. It stacks pooled ring objects on the character's
// neck, stretches the neck of the body and hair meshes through a blend shape, lengthens the
// head's capsule collider and raises the camera's look-at point as the neck grows, plays the
// burst of lost rings, and reports the rings and diamonds the character runs through.
//
// With the defaults a neck of n rings has its look-at point at 1.705 + 0.1571429 (n - 1), a
// head collider 1.858232 + 0.064128 n high, a blend weight of 5.3375 (n - 1) and rings
// 1.08^(n - 1) times their width profile.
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
#include "player/PlayerSkinController.h"

class RingCollector : public ICollector {
public:
    // Editor-set: the character's look-at point.
    using ICollector::cameraLookAt;

    // Editor-set: index of the neck-stretch blend shape on the body and hair meshes.
    int BlendShapeIndexUse = 0;
    // Rings shown now: indices 0 .. showedRings - 1 of `rings`.
    int showedRings = 0;
    // Editor-set: gives the current body and hair meshes (either may be absent).
    engine::Ref<::PlayerSkinController> PlayerSkinController;
    // Editor-set: vertical distance between neighbouring rings, in the holder's local units.
    float ringOffcet = NeckRings::kRingSpacing;
    // Editor-set: blend-shape weight added per ring beyond the first.
    float neckBlendShapeFactor = NeckRings::kBlendWeightPerRing;
    // Editor-set: parent of all neck rings; its children at start open the pool.
    engine::Ref<engine::Transform> ringsHolder;
    // Editor-set: every ring grows by this factor with each ring added to the neck.
    float scaleFactor = 1.08f;
    // Editor-set: the template of one neck ring; its root carries a NeckRingBehaviour.
    engine::Ref<engine::GameObject> neckRingsPrefab;
    // Every ring ever made, the bottom one first; the list only grows (filled at start).
    std::vector<engine::Ref<engine::Transform>> rings;
    // Editor-set: the template of the lost-rings burst.
    engine::Ref<engine::ParticleSystem> damaggeEffectPrefab;
    // Editor-set: where the burst is spawned (position and rotation).
    engine::Ref<engine::Transform> particleSpawnPoint;
    // Editor-set: the head's collider, lengthened with the neck.
    engine::Ref<engine::CapsuleCollider> headCollider;
    // Editor-set: the pickup sparkles.
    engine::Ref<::GoodiesCollectEffect> GoodiesCollectEffect;
    // Editor-set: ring width along the neck, at 0 (bottom) .. just below 1 (top); even by
    // default.
    engine::AnimationCurve ringScaleAnimationCurve{{0, 1, 0, 0}};
    // Editor-set: rise of the look-at point per ring beyond the first.
    float lookAtPointOffcet = 0.1571429f;
    // Editor-set: local height of the look-at point with one ring.
    float lookAtStartPosition = NeckRings::kLookAtStartHeight;
    // Editor-set: how far the look-at point moves back (local -z) per ring beyond the first,
    // so that the camera pulls back as the neck grows; 0 leaves the point's z as it is.
    float lookAtPullBack = 0;
    // Editor-set: head-collider height with no rings, and its minimum.
    float startColliderScaleOffcet = NeckRings::kStartColliderHeight;

    // Opens the pool with the holder's children (they count as not shown).
    void Start() override;
    void MakeNeckWithRings(int ringsToShow) override;
    void SpawnDamageEffect(int ringCount) override;
    // Physics phase: a collider tagged "Ring" or "Diamond" is reported to the game controller.
    void OnTriggerEnter(engine::Collider* other) override;
};
