// NeckRings: what the neck builders share (RingCollector, BigRingCollector, LifebuoyCollector):
// the pool of ring objects, the width profile of a neck, showing and hiding the rings between
// two lengths, the head collider that grows with the neck and the burst of lost rings.
#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class CapsuleCollider;
class Collider;
class ParticleSystem;
}  // namespace engine
class GoodiesCollectEffect;
class PlayerSkinController;
class NeckRingBehaviour;

class NeckRings {
public:
    using Pool = std::vector<engine::Ref<engine::Transform>>;

    // The tags of the pickups a collector takes (the levels' rings and diamonds carry them).
    static constexpr std::string_view kRingTag = "Ring";
    static constexpr std::string_view kDiamondTag = "Diamond";
    // Head-collider height added per ring, whatever the rings' spacing.
    static constexpr float kColliderStepPerRing = 0.064128f;
    // The collectors' defaults for a neck (the characters' templates build to them): the
    // height between neighbouring rings, in the holder's local units;
    static constexpr float kRingSpacing = 0.067f;
    // the head collider's height with no rings, also its minimum;
    static constexpr float kStartColliderHeight = 1.858232f;
    // the look-at point's local height with one ring;
    static constexpr float kLookAtStartHeight = 1.705f;
    // the neck-stretch blend weight added per ring beyond the first.
    static constexpr float kBlendWeightPerRing = 5.3375f;
    // Seconds a burst of lost rings lives.
    static constexpr float kBurstLifetime = 2.0f;

    // The local scale of ring `index` in a neck of `count` rings: (c, 1, c) multiplied by
    // scaleFactor^(count - 1), c being `widthCurve` at index / count (0 at the bottom ring).
    static engine::Vec3 RingScale(const engine::AnimationCurve& widthCurve, float scaleFactor, int index,
                                  int count);

    // The children of `holder` in child order (none without a holder): a pool's first rings.
    static Pool ChildrenOf(const engine::Transform* holder);
    // Instantiates `prefab` under `holder` (keeping the template's local placement) until the
    // pool holds `count` rings.
    static void Grow(Pool& pool, int count, engine::GameObject* prefab, engine::Transform* holder);
    // From a neck of `shown` rings to one of `count`: hides rings count .. shown-1, or shows
    // rings shown .. count-1 with their scales for a neck of `count`, in increasing order.
    static void ShowOrHide(const Pool& pool, int shown, int count, const engine::AnimationCurve& widthCurve,
                           float scaleFactor);
    // The ring behaviour of pool entry `index`, or nullptr.
    static NeckRingBehaviour* RingAt(const Pool& pool, int index);

    // Sets the capsule's height, then its centre's y to half the height read back (the capsule
    // keeps standing on the feet), keeping centre x and z.
    static void FitHeadCollider(engine::CapsuleCollider* collider, float height);

    // Sets burst 0 of the `prefab` template itself to `count` particles at time 0 (clamped to
    // the particle count's range 0 .. 65535), spawns the template at `spawnPoint`'s world
    // position and rotation without a parent and destroys the instance kBurstLifetime later.
    static void SpawnBurst(engine::ParticleSystem* prefab, const engine::Transform* spawnPoint, int count);
    // Sets the neck-stretch blend shape on the look's body and hair meshes (either may be absent).
    static void StretchNeck(::PlayerSkinController* skin, int blendShapeIndex, float weight);
    // Puts the gold sparkle on the top ring shown (the bottom ring of the pool when none is).
    // The camera's look-at point for a neck of `count` rings: local height max(0, rise ×
    // (count - 1) + start), local x kept; with a pull-back, local z = -pullBack × (count - 1)
    // (at least 0 rings back), else z kept. The camera keeps its offset from the point, so
    // a point further back brings the camera back and the taller character into view.
    static void PlaceLookAt(engine::Transform* point, int count, float rise, float start, float pullBack);
    static void MoveSparkleToTop(::GoodiesCollectEffect* effect, const Pool& pool, int shown);
    // A collector touched a pickup: a kRingTag or a kDiamondTag goes to the game controller and
    // plays its sparkle (if the character has the effect); anything else is ignored. Returns
    // true for a ring.
    static bool CollectPickup(engine::Collider* other, ::GoodiesCollectEffect* effect);
};
