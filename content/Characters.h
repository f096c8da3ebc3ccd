// The player characters: humanoid templates with a skeleton, looks made of procedural meshes,
// the body animation, ragdoll limbs, the neck that carries the rings and the physics that
// carries them along the track.
//
// Every template has the same hierarchy (names are what code and clips look up):
//
//   <template root>       tagged "Player", layer kPlayerLayer, its origin at the feet:
//                         Rigidbody (gravity), CapsuleCollider (from the feet up; also the head
//                         collider that grows with the neck), Animator, BoneOffsets (entry 0
//                         leans Spine), PlayerSkinController, GoodiesCollectEffect, the
//                         collector (below), PlayerMovementController
//   ├── Armature
//   │   └── Hips                          ragdoll limb
//   │       ├── Spine                     the lean turns it
//   │       │   └── Chest                 ragdoll limb (torso and head)
//   │       │       ├── Neck
//   │       │       │   ├── Head
//   │       │       │   ├── RingsHolder   neck rings stack up from here, kRingSpacing apart
//   │       │       │   └── HeadLift      lifebuoy looks only: the head and hair ride on it
//   │       │       │       └── ChestSpace  (the chest's space again) Face, Hair_0 .. Hair_n
//   │       │       ├── UpperArm.L        ragdoll limb
//   │       │       │   └── LowerArm.L    ragdoll limb
//   │       │       │       └── Hand.L
//   │       │       ├── UpperArm.R ...    the same on the right (+x)
//   │       │       ├── Body_0 .. Body_n  the body looks: torso, neck and head in one mesh
//   │       │       │                     (lifebuoy looks: the torso only)
//   │       │       └── Hair_0 .. Hair_n  the hair looks (lifebuoy looks: under HeadLift)
//   │       ├── UpperLeg.L                ragdoll limb
//   │       │   └── LowerLeg.L            ragdoll limb
//   │       │       └── Foot.L
//   │       └── UpperLeg.R ...
//   ├── CameraLookAt                      CameraLookAtScript, at the head
//   ├── GoldSparkle, DiamondSparkle       the pickup sparkles (particle systems)
//   └── LostRingsPoint                    where the burst of lost rings flies from
//
// The collector, by look: a RingCollector on the root (gold rings, the neck mesh stretching);
// a LifebuoyCollector on the root (lifebuoys, HeadLift rising by one lifebuoy per lifebuoy);
// or, for big rings, a BigRingCollector on the root, which takes the pickups, and the
// RingCollector the game drives on RingsHolder, where no contact reaches it.
//
// The character faces +z; its left (.L) is -x. Body and hair meshes carry the blend shape
// kNeckStretchShape (index 0): at weight w the head and hair rise by w / 100 · kNeckStretchLength,
// so kNeckStretchPerRing (the collector's weight per ring) lifts them by one ring spacing per ring.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "collect/NeckRings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class BoneOffsets;
class CapsuleCollider;
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine
class BigRingCollector;
class CameraLookAtScript;
class GoodiesCollectEffect;
class ICollector;
class PlayerMovementController;
class PlayerSkinController;

namespace content {

// Names of the body animation.
inline constexpr std::string_view kWalkParameter = "walk";
inline constexpr std::string_view kIdleState = "Idle";
inline constexpr std::string_view kWalkState = "Walk";
inline constexpr std::string_view kDanceState = "Armature|dance1 0";

// The neck's blend shape on every body and hair mesh, and what it does at full weight (100).
inline constexpr std::string_view kNeckStretchShape = "NeckStretch";
inline constexpr int kNeckStretchShapeIndex = 0;
// Height between neighbouring neck rings in RingsHolder's units (world units: nothing above
// the root is scaled): the collectors' spacing.
inline constexpr float kRingSpacing = NeckRings::kRingSpacing;
// Blend weight the collectors add per ring beyond the first (the collectors' default).
inline constexpr float kNeckStretchPerRing = NeckRings::kBlendWeightPerRing;
inline constexpr float kNeckStretchLength = kRingSpacing * 100.0f / kNeckStretchPerRing;

// Sideways world units per reference pixel of drag per second of the 60 fps frame time: half
// the screen's width (360 reference pixels) carries the character across the spawn lane.
inline constexpr float kSideSpeedScale = 0.6f;

// The root capsule: standing on the root's origin, its height grows with the neck from the
// collectors' height for no rings.
inline constexpr float kRootColliderRadius = 0.3f;
inline constexpr float kRootColliderHeight = NeckRings::kStartColliderHeight;
// Local height of the camera's look-at point with one ring on the neck (the collectors').
inline constexpr float kLookAtHeight = NeckRings::kLookAtStartHeight;

// Paths of the bones below the template root.
inline constexpr std::string_view kArmature = "Armature";
inline constexpr std::string_view kHips = "Armature/Hips";
inline constexpr std::string_view kSpine = "Armature/Hips/Spine";
inline constexpr std::string_view kChest = "Armature/Hips/Spine/Chest";
inline constexpr std::string_view kNeck = "Armature/Hips/Spine/Chest/Neck";
inline constexpr std::string_view kHead = "Armature/Hips/Spine/Chest/Neck/Head";
inline constexpr std::string_view kRingsHolder = "Armature/Hips/Spine/Chest/Neck/RingsHolder";
inline constexpr std::string_view kHeadLift = "Armature/Hips/Spine/Chest/Neck/HeadLift";
inline constexpr std::string_view kCameraLookAt = "CameraLookAt";

// The parts of one character (a template or an instance), found by name. Pointers are valid
// while the character exists; anything missing is nullptr (or an empty list).
struct CharacterParts {
    engine::GameObject* root = nullptr;
    engine::Transform* hips = nullptr;
    engine::Transform* spine = nullptr;
    engine::Transform* chest = nullptr;
    engine::Transform* neck = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* ringsHolder = nullptr;
    engine::Animator* animator = nullptr;
    // Entry 0 is the lean, on Spine.
    engine::BoneOffsets* boneOffsets = nullptr;
    engine::Rigidbody* rootBody = nullptr;
    // The root's capsule: the walking character's collider and the head collider in one.
    engine::CapsuleCollider* rootCollider = nullptr;
    CameraLookAtScript* cameraLookAt = nullptr;
    PlayerSkinController* skin = nullptr;
    PlayerMovementController* movement = nullptr;
    // The collector the game drives (the movement controller's): on the root, or on
    // RingsHolder for big rings.
    ICollector* collector = nullptr;
    // Big-ring looks: the component on the root that takes the pickups.
    BigRingCollector* bigRingCollector = nullptr;
    GoodiesCollectEffect* collectEffect = nullptr;
    // Lifebuoy looks: the bone the head rides on.
    engine::Transform* headLift = nullptr;
    // The ragdoll limbs, paired by index: Hips, Chest, UpperArm.L, LowerArm.L, UpperArm.R,
    // LowerArm.R, UpperLeg.L, LowerLeg.L, UpperLeg.R, LowerLeg.R.
    std::vector<engine::Rigidbody*> ragdollBodies;
    std::vector<engine::Collider*> ragdollColliders;
    // The looks, in the skin controller's order.
    std::vector<engine::SkinnedMeshRenderer*> hairs;
    std::vector<engine::SkinnedMeshRenderer*> bodies;
};

// The parts of the character whose root is `root`; templates (inactive) included.
CharacterParts FindCharacterParts(engine::GameObject& root);

// A bone's path below the template root by its name ("UpperLeg.L"); empty for an unknown name.
std::string_view BonePath(std::string_view bone);

// The body animation: "Idle" (default), "Walk" while "walk" is true, and the win dance
// "Armature|dance1 0", which is only entered by Play and then stays. Shared by every character.
std::shared_ptr<const engine::AnimatorController> CharacterAnimatorController();

// Builds the character templates in the template store of the current world: five looks, each
// with its own hair and body sets (a random one of each per spawn), and the templates of their
// necks (rings, big rings, lifebuoys, the lost-rings burst). Names: "CharacterSporty",
// "CharacterStreet", "CharacterBeach" (gold rings), "CharacterSwimmer" (lifebuoys),
// "CharacterRoyal" (big rings).
std::vector<engine::GameObject*> BuildCharacterTemplates();

}  // namespace content
