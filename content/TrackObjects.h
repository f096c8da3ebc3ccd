// The track objects as a level shows them: the obstacles, the gate, the multiplier zone, and
// the object templates spawned while a level runs (the broken versions and the confetti).
//
// The Build* functions give a placed object (standing on the ground, facing along its track
// piece, the character coming along its +z) the kind's physics, looks and behaviour, with the
// editor-set fields filled in; the caller sets the values a level file gives (damage, ring
// counts, ...) on the returned component before the scene's creation hooks run. Labels face the
// approaching character. Every obstacle carries a kinematic rigid body.
//
// The templates live in the current world's template store, made on first use (and again in a
// new world).
#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class TextMesh;
}  // namespace engine
class Gate;
class GroundObsticle;
class HandSlapObsticle;
class LaserObsticle;
class LavaObsticle;
class MultyScore;
class WallObsticle;

namespace content {

// Sizes, in world units.
inline constexpr float kBlockWidth = 1.0f;  // the ground obstacle's block, at scale 1
inline constexpr float kBlockHeight = 0.8f;
inline constexpr float kBlockDepth = 0.6f;
inline constexpr float kHandSlapHeight = 1.0f;  // of the spinning arm
inline constexpr float kHandSlapReach = 1.75f;  // from the post to the hand's far edge
inline constexpr float kLaserHeight = 1.0f;     // of the beam
inline constexpr float kWallHeight = 2.6f;
inline constexpr float kGateHeight = 2.2f;
inline constexpr float kRibbonHeight = 1.0f;
// How far behind a multiplier zone's trigger its wall stands (the wall's near face).
inline constexpr float kZoneWallDistance = 0.8f;

// A block on the ground, kBlockWidth × kBlockHeight × kBlockDepth, with its broken version.
GroundObsticle* BuildGroundObstacle(engine::GameObject& object);
// A post with an arm that spins round it at kHandSlapHeight, reaching kHandSlapReach.
HandSlapObsticle* BuildHandSlap(engine::GameObject& object);
// Two emitters `width` apart across the track with a beam between them at kLaserHeight.
LaserObsticle* BuildLaser(engine::GameObject& object, float width);
// The height of the damage labels: large enough to read on a phone in portrait (390 pixels
// wide) from the distance the camera shows a hazard coming.
inline constexpr float kDamageLabelSize = 0.8f;
// A minus sign drawn left of a damage label that shows `damage` as a bare number, so that it
// reads "-N" (the sign is a bar: the label keeps its text).
void AddMinusSign(engine::TextMesh& label, int damage);
// A red "-N" label above a hazard that has none of its own (lava).
void AddDamageLabel(engine::GameObject& object, engine::Vec3 position, int damage);
// A glowing patch `length` along the track and `width` across, flush with the ground.
LavaObsticle* BuildLava(engine::GameObject& object, float length, float width);
// A glass wall `width` across showing its limit ("MAX 3"); a trigger unless `solid`.
WallObsticle* BuildWall(engine::GameObject& object, float width, int ringsLimit, bool solid);
// A gate `width` wide for the character (tag "Player", the player's layer).
Gate* BuildGate(engine::GameObject& object, float width);
// A ribbon `width` wide with a wall kZoneWallDistance behind it, confetti at both ends.
MultyScore* BuildMultiplierZone(engine::GameObject& object, float width);

// Templates (the current world's, made on first use).
engine::GameObject* BrokenBlockTemplate();
engine::GameObject* BrokenHandSlapTemplate();
engine::GameObject* BrokenWallTemplate();
engine::GameObject* ConfettiTemplate();

// The ribbon's animation: "Idle" (the default: nothing moves), and the two cuts "cut_anim1"
// (both halves swing down) and "cut_anim2" (both halves drop to the ground), which hold their
// last pose. Shared by every zone.
std::shared_ptr<const engine::AnimatorController> RibbonController();

}  // namespace content
