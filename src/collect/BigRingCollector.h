// BigRingCollector: the pickup handling of characters that wear big rings, with a neck of its
// own kind. It is not an ICollector, so the game controller never hands it the ring count:
// what acts during play is its trigger entry, which reports rings and diamonds to the game
// controller exactly as the standard collector does. A character that carries it draws its
// neck with a RingCollector that receives no contacts, so no pickup is counted twice.
#pragma once

#include <vector>

#include "collect/GoodiesCollectEffect.h"
#include "collect/NeckRings.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "player/PlayerSkinController.h"

class BigRingCollector : public engine::Behaviour {
public:
    // The neck's blend shape, fixed for this collector.
    static constexpr int kBlendShapeIndex = 1;
    // Head-collider height of a one-ring neck, also kept by an empty one.
    static constexpr float kMinColliderHeight = 1.92236f;
    // Head-collider height the per-ring step starts from.
    static constexpr float kColliderBaseHeight = NeckRings::kStartColliderHeight;

    // Rings shown now.
    int showedRings = 0;
    // Editor-set: source of the current body and hair meshes.
    engine::Ref<::PlayerSkinController> PlayerSkinController;
    // Editor-set: vertical spacing of the rings.
    float ringOffcet = NeckRings::kRingSpacing;
    // Editor-set: blend weight per ring beyond the first.
    float neckBlendShapeFactor = NeckRings::kBlendWeightPerRing;
    // Editor-set: parent of the rings; its children at start open the pool.
    engine::Ref<engine::Transform> ringsHolder;
    // Editor-set: growth base of the ring scale.
    float scaleFactor = 1.08f;
    // Editor-set: one ring, carrying a NeckRingBehaviour.
    engine::Ref<engine::GameObject> neckRingsPrefab;
    // The pool, bottom ring first (filled at start; only grows).
    std::vector<engine::Ref<engine::Transform>> rings;
    // Editor-set, may be absent: the lost-rings burst.
    engine::Ref<engine::ParticleSystem> damaggeEffectPrefab;
    // Editor-set: where the burst is spawned.
    engine::Ref<engine::Transform> particleSpawnPoint;
    // Editor-set: the head's collider.
    engine::Ref<engine::CapsuleCollider> headCollider;
    // Editor-set, may be absent: pickup sparkles.
    engine::Ref<::GoodiesCollectEffect> GoodiesCollectEffect;
    // Editor-set: ring width along the neck; even by default.
    engine::AnimationCurve ringScaleAnimationCurve{{0, 1, 0, 0}};

    void Start() override;
    // Shows exactly `ringsToShow` rings: the standard collector's layout without a look-at
    // point, with a head collider never below kMinColliderHeight, the blend shape at
    // kBlendShapeIndex, and the rings' base scales left as they were shown. Nothing in the
    // game calls it.
    void MakeNeckWithRings(int ringsToShow);
    // The lost-rings burst of `ringCount` rings, when a template is set.
    void SpawnDamageEffect(int ringCount);
    // Physics phase: a collider tagged "Ring" or "Diamond" is reported to the game controller.
    void OnTriggerEnter(engine::Collider* other) override;
};
