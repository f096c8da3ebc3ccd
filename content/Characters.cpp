// Sections: bones and ragdoll limbs; the body animation; the meshes of the looks (bodies,
// hairs, limbs); the looks; the neck (rings, lifebuoys, sparkles, the lost-rings burst);
// assembling a template; finding the parts.
#include "content/Characters.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "collect/BigRingCollector.h"
#include "collect/GoodiesCollectEffect.h"
#include "collect/LifebuoyCollector.h"
#include "collect/NeckRingBehaviour.h"
#include "collect/RingCollector.h"
#include "content/CameraRig.h"
#include "content/Layers.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoneOffsets.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "player/CameraLookAtScript.h"
#include "player/PlayerMovementController.h"
#include "player/PlayerSkinController.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Primitives;
using engine::Transform;
using engine::Vec3;

// ---- Bones and ragdoll limbs ------------------------------------------------------------

// Standing, the root at the feet: hips 0.95 up, chest 1.27, neck base 1.46, head top 1.85.
struct Bone {
    std::string_view name;
    std::string_view path;
    Vec3 localPosition;
};
constexpr std::array kBones = {
    Bone{"Hips", kHips, {0, 0.95f, 0}},
    Bone{"Spine", kSpine, {0, 0.10f, 0}},
    Bone{"Chest", kChest, {0, 0.22f, 0}},
    Bone{"Neck", kNeck, {0, 0.17f, 0}},
    Bone{"Head", kHead, {0, 0.13f, 0}},
    Bone{"UpperArm.L", "Armature/Hips/Spine/Chest/UpperArm.L", {-0.23f, 0.12f, 0}},
    Bone{"LowerArm.L", "Armature/Hips/Spine/Chest/UpperArm.L/LowerArm.L", {0, -0.27f, 0}},
    Bone{"Hand.L", "Armature/Hips/Spine/Chest/UpperArm.L/LowerArm.L/Hand.L", {0, -0.25f, 0}},
    Bone{"UpperArm.R", "Armature/Hips/Spine/Chest/UpperArm.R", {0.23f, 0.12f, 0}},
    Bone{"LowerArm.R", "Armature/Hips/Spine/Chest/UpperArm.R/LowerArm.R", {0, -0.27f, 0}},
    Bone{"Hand.R", "Armature/Hips/Spine/Chest/UpperArm.R/LowerArm.R/Hand.R", {0, -0.25f, 0}},
    Bone{"UpperLeg.L", "Armature/Hips/UpperLeg.L", {-0.095f, -0.06f, 0}},
    Bone{"LowerLeg.L", "Armature/Hips/UpperLeg.L/LowerLeg.L", {0, -0.42f, 0}},
    Bone{"Foot.L", "Armature/Hips/UpperLeg.L/LowerLeg.L/Foot.L", {0, -0.40f, 0}},
    Bone{"UpperLeg.R", "Armature/Hips/UpperLeg.R", {0.095f, -0.06f, 0}},
    Bone{"LowerLeg.R", "Armature/Hips/UpperLeg.R/LowerLeg.R", {0, -0.42f, 0}},
    Bone{"Foot.R", "Armature/Hips/UpperLeg.R/LowerLeg.R/Foot.R", {0, -0.40f, 0}},
};

// Height in the chest's space above which the neck stretches: the foot of the neck, where
// RingsHolder sits (neck 0.17 + 0.02).
constexpr float kNeckCut = 0.19f;
constexpr Vec3 kRingsHolderPosition{0, kNeckCut - 0.17f, 0};

// The limbs that fall as a ragdoll. Bodies never turn, so the shapes are laid out with small
// gaps between neighbours: limbs that start apart do not shove each other when they go free.
struct Limb {
    std::string_view bone;
    bool box;
    Vec3 size;  // a box's size; a capsule's (radius, height, 0)
    Vec3 center;
};
constexpr std::array kLimbs = {
    Limb{"Hips", true, {0.30f, 0.13f, 0.20f}, {0, 0.015f, 0}},      // 0.90 .. 1.03
    Limb{"Chest", true, {0.34f, 0.81f, 0.24f}, {0, 0.175f, 0}},     // 1.04 .. 1.85, head included
    Limb{"UpperArm.L", false, {0.05f, 0.26f, 0}, {0, -0.135f, 0}},  // 1.125 .. 1.385
    Limb{"LowerArm.L", false, {0.05f, 0.33f, 0}, {0, -0.17f, 0}},   // 0.785 .. 1.115, hand included
    Limb{"UpperArm.R", false, {0.05f, 0.26f, 0}, {0, -0.135f, 0}},
    Limb{"LowerArm.R", false, {0.05f, 0.33f, 0}, {0, -0.17f, 0}},
    Limb{"UpperLeg.L", false, {0.07f, 0.40f, 0}, {0, -0.21f, 0}},     // 0.48 .. 0.88
    Limb{"LowerLeg.L", false, {0.06f, 0.455f, 0}, {0, -0.2325f, 0}},  // 0.01 .. 0.465, foot included
    Limb{"UpperLeg.R", false, {0.07f, 0.40f, 0}, {0, -0.21f, 0}},
    Limb{"LowerLeg.R", false, {0.06f, 0.455f, 0}, {0, -0.2325f, 0}},
};

// ---- The body animation ------------------------------------------------------------------

// The bones the clips turn. Every clip keys all of them (at rest where it does not move them),
// so switching states never leaves a limb where the previous clip had put it.
constexpr std::array<std::string_view, 13> kAnimatedBones = {
    "Hips",       "Spine",      "Chest",  "UpperArm.L", "LowerArm.L", "UpperArm.R", "LowerArm.R",
    "UpperLeg.L", "LowerLeg.L", "Foot.L", "UpperLeg.R", "LowerLeg.R", "Foot.R",
};
constexpr float kHipsHeight = 0.95f;

// A looping curve through `values` spread evenly over `length` (the first value again at the
// end), with tangents that run smoothly through every key and across the loop.
engine::AnimationCurve LoopCurve(const std::vector<float>& values, float length) {
    const size_t n = values.size();
    if (n == 1) return engine::AnimationCurve({{0, values[0], 0, 0}});
    const float step = length / static_cast<float>(n);
    engine::AnimationCurve curve;
    for (size_t i = 0; i <= n; ++i) {
        const float before = values[(i + n - 1) % n];
        const float after = values[(i + 1) % n];
        const float slope = (after - before) / (2 * step);
        curve.AddKey({step * static_cast<float>(i), values[i % n], slope, slope});
    }
    return curve;
}

// Keys a bone's local Euler angles (degrees) at even steps through the clip.
void Turn(engine::AnimationClip& clip, std::string_view bone, const std::vector<Vec3>& poses) {
    std::vector<float> x, y, z;
    for (const Vec3& p : poses) {
        x.push_back(p.x);
        y.push_back(p.y);
        z.push_back(p.z);
    }
    const std::string_view path = BonePath(bone);
    // An empty path would turn the whole character.
    assert(!path.empty() && "the clip names a bone the skeleton does not have");
    engine::Vec3Curve& euler = clip.Track(path).localEulerAngles;
    euler.x = LoopCurve(x, clip.length);
    euler.y = LoopCurve(y, clip.length);
    euler.z = LoopCurve(z, clip.length);
}

// Keys the hips' height (the bounce of the steps); x and z stay as built.
void Bounce(engine::AnimationClip& clip, const std::vector<float>& heights) {
    clip.Track(kHips).localPosition.y = LoopCurve(heights, clip.length);
}

void KeepTheRestAtRest(engine::AnimationClip& clip) {
    for (std::string_view bone : kAnimatedBones) {
        if (!clip.Track(BonePath(bone)).localEulerAngles.Animated()) Turn(clip, bone, {Vec3(0)});
    }
    if (clip.Track(kHips).localPosition.y.Length() == 0) Bounce(clip, {kHipsHeight});
}

std::shared_ptr<engine::AnimationClip> NewClip(std::string name, float length) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = true;
    return clip;
}

// Breathing and arms that hang a little out.
std::shared_ptr<const engine::AnimationClip> IdleClip() {
    auto clip = NewClip("Idle", 2.0f);
    Turn(*clip, "Spine", {{0, 0, 0}, {2, 0, 0}});
    Turn(*clip, "Chest", {{0, 0, 0}, {-2, 0, 0}});
    Turn(*clip, "UpperArm.L", {{0, 0, -4}, {0, 0, -6}});
    Turn(*clip, "UpperArm.R", {{0, 0, 4}, {0, 0, 6}});
    Turn(*clip, "LowerArm.L", {{-8, 0, 0}, {-10, 0, 0}});
    Turn(*clip, "LowerArm.R", {{-8, 0, 0}, {-10, 0, 0}});
    KeepTheRestAtRest(*clip);
    return clip;
}

// Two steps in 0.8 s (1.6 units at the walking speed of 2). Five poses a quarter step apart:
// left foot forward, passing, right foot forward, passing. A positive x turn swings a limb
// backwards, so the arms swing against the legs of their side.
std::shared_ptr<const engine::AnimationClip> WalkClip() {
    auto clip = NewClip("Walk", 0.8f);
    Bounce(*clip, {0.91f, 0.95f, 0.91f, 0.95f});
    Turn(*clip, "Hips", {{0, 5, 0}, {0, 0, 0}, {0, -5, 0}, {0, 0, 0}});
    Turn(*clip, "Spine", {{3, 0, 0}});
    Turn(*clip, "Chest", {{0, -6, 0}, {0, 0, 0}, {0, 6, 0}, {0, 0, 0}});
    Turn(*clip, "UpperLeg.L", {{-25, 0, 0}, {0, 0, 0}, {25, 0, 0}, {0, 0, 0}});
    Turn(*clip, "LowerLeg.L", {{5, 0, 0}, {10, 0, 0}, {20, 0, 0}, {50, 0, 0}});
    Turn(*clip, "Foot.L", {{-10, 0, 0}, {0, 0, 0}, {20, 0, 0}, {10, 0, 0}});
    Turn(*clip, "UpperLeg.R", {{25, 0, 0}, {0, 0, 0}, {-25, 0, 0}, {0, 0, 0}});
    Turn(*clip, "LowerLeg.R", {{20, 0, 0}, {50, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    Turn(*clip, "Foot.R", {{20, 0, 0}, {10, 0, 0}, {-10, 0, 0}, {0, 0, 0}});
    Turn(*clip, "UpperArm.L", {{25, 0, -6}, {0, 0, -6}, {-25, 0, -6}, {0, 0, -6}});
    Turn(*clip, "LowerArm.L", {{-15, 0, 0}, {-25, 0, 0}, {-40, 0, 0}, {-25, 0, 0}});
    Turn(*clip, "UpperArm.R", {{-25, 0, 6}, {0, 0, 6}, {25, 0, 6}, {0, 0, 6}});
    Turn(*clip, "LowerArm.R", {{-40, 0, 0}, {-25, 0, 0}, {-15, 0, 0}, {-25, 0, 0}});
    KeepTheRestAtRest(*clip);
    return clip;
}

// The win dance: arms up and waving, hips swaying to a bounce, a knee lifted on each beat.
std::shared_ptr<const engine::AnimationClip> DanceClip() {
    auto clip = NewClip("dance1", 1.2f);
    Bounce(*clip, {0.95f, 0.92f, 0.95f, 0.92f});
    Turn(*clip, "Hips", {{0, 0, 0}, {0, 20, 5}, {0, 0, 0}, {0, -20, -5}});
    Turn(*clip, "Spine", {{0, 0, 0}, {0, 0, -8}, {0, 0, 0}, {0, 0, 8}});
    Turn(*clip, "Chest", {{0, 0, 0}, {0, -10, 0}, {0, 0, 0}, {0, 10, 0}});
    Turn(*clip, "UpperArm.L", {{0, 0, -150}, {-20, 0, -130}, {0, 0, -150}, {20, 0, -130}});
    Turn(*clip, "LowerArm.L", {{0, 0, -20}, {0, 0, -40}, {0, 0, -20}, {0, 0, -40}});
    Turn(*clip, "UpperArm.R", {{0, 0, 150}, {-20, 0, 130}, {0, 0, 150}, {20, 0, 130}});
    Turn(*clip, "LowerArm.R", {{0, 0, 20}, {0, 0, 40}, {0, 0, 20}, {0, 0, 40}});
    Turn(*clip, "UpperLeg.L", {{0, 0, 0}, {-35, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    Turn(*clip, "LowerLeg.L", {{0, 0, 0}, {50, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    Turn(*clip, "UpperLeg.R", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {-35, 0, 0}});
    Turn(*clip, "LowerLeg.R", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {50, 0, 0}});
    KeepTheRestAtRest(*clip);
    return clip;
}

// ---- The meshes of the looks -------------------------------------------------------------

enum class BodyStyle { Tee, Tank, Hoodie, Dress, Overalls };
enum class HairStyle { Bob, Ponytail, Bun, Spiky, Cap, Mohawk, Afro };

struct BodyLook {
    BodyStyle style;
    Color main, accent;
};
struct HairLook {
    HairStyle style;
    Color main, accent;
};

constexpr Color kEyes{0.10f, 0.08f, 0.09f, 1};
constexpr Color kMouth{0.72f, 0.28f, 0.30f, 1};

Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

void Add(Mesh& mesh, const Mesh& piece, Vec3 position, Color color, Vec3 scale = Vec3(1),
         Vec3 euler = Vec3(0)) {
    Primitives::Append(mesh, piece, Primitives::Place(position, euler, scale), color);
}

// Neck and head in the chest's space, the face towards +z (the head's top at 0.58).
void AddHead(Mesh& m, Color skin) {
    Add(m, Primitives::Cylinder(0.055f, 0.18f, 6), {0, 0.21f, 0}, skin);
    Add(m, Primitives::Sphere(0.15f, 5, 8), {0, 0.43f, 0}, skin);
    Add(m, Primitives::Box({0.03f, 0.04f, 0.02f}), {-0.055f, 0.45f, 0.135f}, kEyes);
    Add(m, Primitives::Box({0.03f, 0.04f, 0.02f}), {0.055f, 0.45f, 0.135f}, kEyes);
    Add(m, Primitives::Octahedron(0.025f), {0, 0.41f, 0.15f}, Shade(skin, 0.9f));
    Add(m, Primitives::Box({0.05f, 0.012f, 0.02f}), {0, 0.37f, 0.13f}, kMouth);
}

// The torso in the chest's space (the neck's foot at kNeckCut), with the neck and head unless
// the head rides on a bone of its own, and the neck stretch.
std::shared_ptr<Mesh> BodyMesh(const std::string& name, const BodyLook& look, Color skin, bool withHead) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    Mesh& m = *mesh;
    Color shoulders = look.main;
    switch (look.style) {
        case BodyStyle::Tee:
            Add(m, Primitives::Box({0.34f, 0.40f, 0.20f}), {0, -0.06f, 0}, look.main);
            Add(m, Primitives::Cylinder(0.075f, 0.03f, 8), {0, 0.145f, 0}, look.accent);
            break;
        case BodyStyle::Tank:
            Add(m, Primitives::Box({0.30f, 0.40f, 0.19f}), {0, -0.06f, 0}, look.main);
            Add(m, Primitives::Box({0.04f, 0.05f, 0.19f}), {-0.09f, 0.16f, 0}, look.main);
            Add(m, Primitives::Box({0.04f, 0.05f, 0.19f}), {0.09f, 0.16f, 0}, look.main);
            shoulders = skin;
            break;
        case BodyStyle::Hoodie:
            Add(m, Primitives::Box({0.38f, 0.42f, 0.24f}), {0, -0.07f, 0}, look.main);
            Add(m, Primitives::Torus(0.10f, 0.04f, 10, 6), {0, 0.13f, -0.02f}, look.main);
            Add(m, Primitives::Box({0.20f, 0.08f, 0.02f}), {0, -0.19f, 0.125f}, look.accent);
            Add(m, Primitives::Box({0.01f, 0.10f, 0.01f}), {-0.04f, 0.06f, 0.125f}, look.accent);
            Add(m, Primitives::Box({0.01f, 0.10f, 0.01f}), {0.04f, 0.06f, 0.125f}, look.accent);
            break;
        case BodyStyle::Dress:
            Add(m, Primitives::Box({0.32f, 0.30f, 0.19f}), {0, 0.0f, 0}, look.main);
            Add(m, Primitives::Cylinder(0.22f, 0.30f, 8), {0, -0.28f, 0}, look.main);
            Add(m, Primitives::Cylinder(0.17f, 0.04f, 8), {0, -0.14f, 0}, look.accent);
            break;
        case BodyStyle::Overalls:
            Add(m, Primitives::Box({0.34f, 0.40f, 0.20f}), {0, -0.06f, 0}, look.main);
            Add(m, Primitives::Box({0.24f, 0.20f, 0.02f}), {0, -0.11f, 0.105f}, look.accent);
            Add(m, Primitives::Box({0.35f, 0.14f, 0.21f}), {0, -0.20f, 0}, look.accent);
            Add(m, Primitives::Box({0.03f, 0.14f, 0.02f}), {-0.08f, 0.06f, 0.105f}, look.accent);
            Add(m, Primitives::Box({0.03f, 0.14f, 0.02f}), {0.08f, 0.06f, 0.105f}, look.accent);
            break;
    }
    Add(m, Primitives::Sphere(0.06f, 3, 6), {-0.2f, 0.10f, 0}, shoulders);
    Add(m, Primitives::Sphere(0.06f, 3, 6), {0.2f, 0.10f, 0}, shoulders);
    if (withHead) AddHead(m, skin);
    Primitives::AddStretchBlendShape(m, std::string(kNeckStretchShape), engine::math::kUp, kNeckCut,
                                     kNeckStretchLength);
    return mesh;
}

// The hair, in the chest's space like the head (all of it above the neck's foot, so it rides
// up with the head).
std::shared_ptr<Mesh> HairMesh(const std::string& name, const HairLook& look) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    Mesh& m = *mesh;
    // Covers the top and back of the head and leaves the face free.
    auto cap = [&](Color color) {
        Add(m, Primitives::Sphere(0.16f, 5, 8), {0, 0.48f, -0.025f}, color, {1.04f, 0.8f, 1.04f});
    };
    switch (look.style) {
        case HairStyle::Bob:
            cap(look.main);
            Add(m, Primitives::Box({0.05f, 0.17f, 0.15f}), {-0.145f, 0.39f, -0.02f}, look.main);
            Add(m, Primitives::Box({0.05f, 0.17f, 0.15f}), {0.145f, 0.39f, -0.02f}, look.main);
            Add(m, Primitives::Box({0.22f, 0.05f, 0.05f}), {0, 0.54f, 0.11f}, look.main);
            break;
        case HairStyle::Ponytail:
            cap(look.main);
            Add(m, Primitives::Capsule(0.05f, 0.26f, 6), {0, 0.37f, -0.19f}, look.main, Vec3(1), {20, 0, 0});
            Add(m, Primitives::Torus(0.05f, 0.015f, 8, 4), {0, 0.47f, -0.17f}, look.accent, Vec3(1),
                {70, 0, 0});
            break;
        case HairStyle::Bun:
            cap(look.main);
            Add(m, Primitives::Sphere(0.075f, 4, 8), {0, 0.63f, -0.05f}, look.main);
            Add(m, Primitives::Torus(0.06f, 0.012f, 8, 4), {0, 0.58f, -0.045f}, look.accent);
            break;
        case HairStyle::Spiky: {
            cap(look.main);
            constexpr std::array<Vec3, 5> spikes = {Vec3{0, 0.64f, 0.03f}, Vec3{-0.08f, 0.61f, -0.02f},
                                                    Vec3{0.08f, 0.61f, -0.02f}, Vec3{-0.05f, 0.59f, -0.11f},
                                                    Vec3{0.05f, 0.59f, -0.11f}};
            for (const Vec3& at : spikes) {
                Add(m, Primitives::Octahedron(0.06f), at, look.main, {0.8f, 1.8f, 0.8f},
                    {at.z * 150, 0, at.x * -200});
            }
            break;
        }
        case HairStyle::Cap:
            Add(m, Primitives::Sphere(0.16f, 5, 8), {0, 0.49f, -0.015f}, look.main, {1.05f, 0.75f, 1.05f});
            Add(m, Primitives::Box({0.20f, 0.02f, 0.13f}), {0, 0.50f, 0.16f}, look.accent);
            Add(m, Primitives::Sphere(0.02f, 3, 6), {0, 0.61f, -0.015f}, look.accent);
            break;
        case HairStyle::Mohawk:
            Add(m, Primitives::Sphere(0.155f, 5, 8), {0, 0.49f, -0.03f}, look.accent, {1.02f, 0.7f, 1.02f});
            for (int k = 0; k < 4; ++k) {
                const float t = static_cast<float>(k);
                Add(m, Primitives::Box({0.04f, 0.10f, 0.07f}), {0, 0.61f - 0.015f * t, 0.07f - 0.07f * t},
                    look.main, Vec3(1), {-15.0f * t, 0, 0});
            }
            break;
        case HairStyle::Afro:
            Add(m, Primitives::Sphere(0.21f, 5, 10), {0, 0.54f, -0.07f}, look.main);
            break;
    }
    Primitives::AddStretchBlendShape(m, std::string(kNeckStretchShape), engine::math::kUp, kNeckCut,
                                     kNeckStretchLength);
    return mesh;
}

// ---- The looks ---------------------------------------------------------------------------

// What the neck is made of: gold rings stretching the neck mesh, big rings (collected by the
// big-ring collector, drawn by a ring collector), or lifebuoys under a head that rides up on
// its own bone.
enum class NeckStyle { Rings, BigRings, Lifebuoys };

struct Look {
    std::string_view name;
    NeckStyle neck;
    Color skin, sleeves, legs, shoes;
    std::vector<HairLook> hairs;
    std::vector<BodyLook> bodies;
};

std::vector<Look> Looks() {
    constexpr Color white{0.95f, 0.95f, 0.95f, 1};
    const Color light{1.0f, 0.84f, 0.72f, 1}, tan{0.87f, 0.66f, 0.50f, 1}, dark{0.55f, 0.38f, 0.27f, 1};
    return {
        {"CharacterSporty",
         NeckStyle::Rings,
         light,
         light,
         {0.16f, 0.20f, 0.38f, 1},
         white,
         {{HairStyle::Ponytail, {0.62f, 0.27f, 0.12f, 1}, {0.95f, 0.35f, 0.55f, 1}},
          {HairStyle::Bun, {0.95f, 0.82f, 0.45f, 1}, {0.30f, 0.60f, 0.95f, 1}},
          {HairStyle::Bob, {0.12f, 0.10f, 0.10f, 1}, {0.12f, 0.10f, 0.10f, 1}}},
         {{BodyStyle::Tee, {1.0f, 0.45f, 0.38f, 1}, white},
          {BodyStyle::Hoodie, {0.18f, 0.65f, 0.62f, 1}, white},
          {BodyStyle::Dress, {0.58f, 0.35f, 0.80f, 1}, {0.98f, 0.85f, 0.30f, 1}}}},
        {"CharacterStreet",
         NeckStyle::Rings,
         tan,
         {0.25f, 0.25f, 0.28f, 1},
         {0.25f, 0.40f, 0.65f, 1},
         {0.85f, 0.18f, 0.18f, 1},
         {{HairStyle::Spiky, {0.10f, 0.09f, 0.09f, 1}, {0.10f, 0.09f, 0.09f, 1}},
          {HairStyle::Cap, {0.85f, 0.15f, 0.15f, 1}, {0.15f, 0.15f, 0.15f, 1}},
          {HairStyle::Mohawk, {0.20f, 0.80f, 0.35f, 1}, {0.20f, 0.15f, 0.12f, 1}}},
         {{BodyStyle::Hoodie, {0.30f, 0.30f, 0.34f, 1}, {1.0f, 0.55f, 0.10f, 1}},
          {BodyStyle::Tee, {0.45f, 0.72f, 0.95f, 1}, white},
          {BodyStyle::Overalls, {0.92f, 0.92f, 0.90f, 1}, {0.25f, 0.40f, 0.65f, 1}}}},
        {"CharacterBeach",
         NeckStyle::Rings,
         dark,
         dark,
         {0.78f, 0.70f, 0.50f, 1},
         {0.45f, 0.30f, 0.18f, 1},
         {{HairStyle::Afro, {0.18f, 0.11f, 0.07f, 1}, {0.18f, 0.11f, 0.07f, 1}},
          {HairStyle::Bob, {0.98f, 0.55f, 0.72f, 1}, {0.98f, 0.55f, 0.72f, 1}},
          {HairStyle::Cap, white, {0.20f, 0.45f, 0.90f, 1}}},
         {{BodyStyle::Tank, {1.0f, 0.80f, 0.20f, 1}, {1.0f, 0.80f, 0.20f, 1}},
          {BodyStyle::Dress, {0.55f, 0.90f, 0.75f, 1}, white},
          {BodyStyle::Tee, white, {0.90f, 0.25f, 0.25f, 1}}}},
        // Swimwear, and swimming caps among the hair.
        {"CharacterSwimmer",
         NeckStyle::Lifebuoys,
         tan,
         tan,
         tan,
         {0.20f, 0.55f, 0.85f, 1},
         {{HairStyle::Cap, {0.95f, 0.30f, 0.25f, 1}, white},
          {HairStyle::Ponytail, {0.30f, 0.20f, 0.12f, 1}, {0.25f, 0.75f, 0.95f, 1}},
          {HairStyle::Spiky, {0.98f, 0.85f, 0.50f, 1}, {0.98f, 0.85f, 0.50f, 1}}},
         {{BodyStyle::Tank, {0.15f, 0.45f, 0.90f, 1}, {0.15f, 0.45f, 0.90f, 1}},
          {BodyStyle::Dress, {0.98f, 0.45f, 0.30f, 1}, {0.98f, 0.90f, 0.35f, 1}},
          {BodyStyle::Tank, {0.20f, 0.70f, 0.45f, 1}, white}}},
        // Dressed up to wear big gold rings.
        {"CharacterRoyal",
         NeckStyle::BigRings,
         dark,
         {0.45f, 0.15f, 0.50f, 1},
         {0.20f, 0.12f, 0.30f, 1},
         {0.85f, 0.65f, 0.20f, 1},
         {{HairStyle::Bun, {0.10f, 0.08f, 0.08f, 1}, {0.95f, 0.75f, 0.20f, 1}},
          {HairStyle::Afro, {0.25f, 0.14f, 0.08f, 1}, {0.25f, 0.14f, 0.08f, 1}},
          {HairStyle::Bob, {0.55f, 0.20f, 0.60f, 1}, {0.55f, 0.20f, 0.60f, 1}}},
         {{BodyStyle::Dress, {0.55f, 0.15f, 0.55f, 1}, {0.95f, 0.75f, 0.20f, 1}},
          {BodyStyle::Overalls, {0.95f, 0.92f, 0.85f, 1}, {0.40f, 0.12f, 0.45f, 1}},
          {BodyStyle::Hoodie, {0.80f, 0.20f, 0.25f, 1}, {0.95f, 0.75f, 0.20f, 1}}}},
    };
}

// The mesh each limb bone draws, in the bone's space (it hangs down from the joint).
struct LimbPiece {
    std::string bone;
    Mesh mesh;
    Vec3 position;
    Color Look::*color;
};

std::vector<LimbPiece> LimbPieces() {
    std::vector<LimbPiece> pieces = {
        {"Hips", Primitives::Box({0.31f, 0.17f, 0.21f}), {0, 0, 0}, &Look::legs}};
    for (const std::string side : {".L", ".R"}) {
        pieces.push_back(
            {"UpperArm" + side, Primitives::Capsule(0.045f, 0.30f, 6), {0, -0.135f, 0}, &Look::sleeves});
        pieces.push_back(
            {"LowerArm" + side, Primitives::Capsule(0.04f, 0.28f, 6), {0, -0.125f, 0}, &Look::skin});
        pieces.push_back(
            {"Hand" + side, Primitives::Box({0.06f, 0.09f, 0.05f}), {0, -0.045f, 0}, &Look::skin});
        pieces.push_back(
            {"UpperLeg" + side, Primitives::Capsule(0.065f, 0.48f, 6), {0, -0.21f, 0}, &Look::legs});
        pieces.push_back(
            {"LowerLeg" + side, Primitives::Capsule(0.055f, 0.46f, 6), {0, -0.20f, 0}, &Look::legs});
        pieces.push_back(
            {"Foot" + side, Primitives::Box({0.10f, 0.07f, 0.20f}), {0, -0.035f, 0.04f}, &Look::shoes});
    }
    return pieces;
}

// ---- The neck ----------------------------------------------------------------------------

// The templates every character's neck is made from (one set per world).
struct NeckAssets {
    GameObject* ring = nullptr;
    GameObject* bigRing = nullptr;
    GameObject* lifebuoy = nullptr;
    engine::ParticleSystem* lostRings = nullptr;
};

constexpr Color kRingGold{1.0f, 0.80f, 0.22f, 1};
constexpr Color kBigRingGold{1.0f, 0.62f, 0.15f, 1};
constexpr Color kBuoyRed{0.92f, 0.18f, 0.15f, 1};
constexpr Color kBuoyWhite{0.97f, 0.97f, 0.95f, 1};

// Lifebuoys sit further apart than rings: the head rises by one lifebuoy per lifebuoy.
constexpr float kLifebuoySpacing = 0.085f;
// The neck's rings grow gently with its length, so a long neck stays slender.
constexpr float kNeckScaleFactor = 1.015f;

// A neck ring pops in a little wider than its size and settles; it flattens and widens as it
// goes. Both curves of a pair reach their end value before p = 0.85, the last step of a
// 0.15 s animation at 60 frames a second being p = 0.89.
void Animate(NeckRingBehaviour& ring) {
    ring.addRingXZAnimationCurve =
        engine::AnimationCurve({{0, 0.3f, 0, 0}, {0.55f, 1.2f, 0, 0}, {0.85f, 1, 0, 0}});
    ring.addRingYAnimationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.6f, 1, 0, 0}});
    ring.removeRingXZAnimationCurve =
        engine::AnimationCurve({{0, 1, 0, 0}, {0.4f, 1.4f, 0, 0}, {1, 0, 0, 0}});
    ring.removeRingYAnimationCurve = engine::AnimationCurve({{0, 1, 0, 0}, {1, 0, 0, 0}});
}

// A neck ring template: its mesh round the neck (in the holder's xz plane) and its animations;
// inactive until its collector shows it.
GameObject* NeckRingTemplate(const char* name, Mesh mesh, const std::shared_ptr<engine::Material>& material) {
    GameObject* ring = engine::CreateTemplate(name);
    mesh.name = name;
    ring->AddComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), material);
    Animate(*ring->AddComponent<NeckRingBehaviour>());
    ring->SetActive(false);
    return ring;
}

Mesh Ring(float radius, float tube, Color color) {
    Mesh ring;
    Primitives::Append(ring, Primitives::Torus(radius, tube, 16, 6), Primitives::Place(Vec3(0)), color);
    return ring;
}

// A lifebuoy in red and white quarters.
Mesh Lifebuoy() {
    Mesh buoy = Ring(0.115f, 0.042f, kBuoyWhite);
    for (size_t t = 0; t + 2 < buoy.indices.size(); t += 3) {
        Vec3 centre(0);
        for (size_t k = 0; k < 3; ++k) centre += buoy.vertices[buoy.indices[t + k]];
        const float turn = std::atan2(centre.z, centre.x) + engine::math::kPi;  // 0 .. 2 pi
        const bool red = static_cast<int>(turn / (engine::math::kPi / 4)) % 2 == 0;
        for (size_t k = 0; k < 3; ++k) buoy.colors[buoy.indices[t + k]] = red ? kBuoyRed : kBuoyWhite;
    }
    return buoy;
}

engine::ParticleSystem* Sparkle(std::string name, Transform* parent, Vec3 position, Color a, Color b,
                                uint16_t count) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->GetTransform()->SetLocalPosition(position);
    auto* sparkle = object->AddComponent<engine::ParticleSystem>();
    sparkle->bursts = {{0, count}};
    sparkle->startLifetime = 0.5f;
    sparkle->startSpeed = 1.6f;
    sparkle->startSize = 0.06f;
    sparkle->gravityModifier = 0.2f;
    sparkle->coneAngle = 70;
    sparkle->startColorA = a;
    sparkle->startColorB = b;
    // The sparkle travels with the character.
    sparkle->simulateInWorldSpace = false;
    return sparkle;
}

NeckAssets BuildNeckAssets(const std::shared_ptr<engine::Material>& material) {
    NeckAssets assets;
    assets.ring = NeckRingTemplate("NeckRing", Ring(0.10f, 0.032f, kRingGold), material);
    assets.bigRing = NeckRingTemplate("BigNeckRing", Ring(0.17f, 0.034f, kBigRingGold), material);
    assets.lifebuoy = NeckRingTemplate("Lifebuoy", Lifebuoy(), material);
    // Rings flying off in every direction and falling, where the character was hit.
    GameObject* burst = engine::CreateTemplate("LostRings");
    assets.lostRings = burst->AddComponent<engine::ParticleSystem>();
    assets.lostRings->playOnAwake = true;
    assets.lostRings->startLifetime = 1.2f;
    assets.lostRings->startSpeed = 4.5f;
    assets.lostRings->startSize = 0.14f;
    assets.lostRings->coneAngle = 75;
    assets.lostRings->startColorA = kRingGold;
    assets.lostRings->startColorB = kBigRingGold;
    return assets;
}

// Where the neck's parts of a template are.
struct NeckParts {
    Transform* holder;
    engine::CapsuleCollider* head;
    CameraLookAtScript* lookAt;
    PlayerSkinController* skin;
    GoodiesCollectEffect* effect;
    Transform* spawnPoint;
    Transform* headLift;  // lifebuoy looks only
};

// The camera follows the look-at point at a fixed offset: 7 back and 5 up, looking down 25°
// with a 60° view. For a head that rises `headRise` per ring, the point rises half of that
// (the camera's aim stays on the middle of the character) and moves back along the line of
// sight, which brings the camera back without moving its aim: 0.75 of the rise back per
// ring widens the view faster than the character grows, so feet and head stay in view at any
// neck the levels allow (at 30 rings the camera is 1.5 further back, at 150 rings 8).
float LookAtPullBack(float headRise) {
    return 0.75f * headRise;
}
float LookAtRise(float headRise) {
    return 0.5f * headRise + LookAtPullBack(headRise) * std::tan(glm::radians(kCameraPitch));
}

// The ring collector's values for a neck of `prefab` rings.
RingCollector* AddRingCollector(GameObject& on, const NeckParts& neck, GameObject* prefab,
                                const NeckAssets& assets) {
    auto* collector = on.AddComponent<RingCollector>();
    collector->cameraLookAt = neck.lookAt;
    collector->BlendShapeIndexUse = kNeckStretchShapeIndex;
    collector->neckBlendShapeFactor = kNeckStretchPerRing;
    collector->PlayerSkinController = neck.skin;
    collector->ringOffcet = kRingSpacing;
    collector->ringsHolder = neck.holder;
    collector->scaleFactor = kNeckScaleFactor;
    collector->lookAtPointOffcet = LookAtRise(kRingSpacing);
    collector->lookAtStartPosition = kLookAtHeight;
    collector->lookAtPullBack = LookAtPullBack(kRingSpacing);
    collector->startColliderScaleOffcet = kRootColliderHeight;
    collector->neckRingsPrefab = prefab;
    collector->damaggeEffectPrefab = assets.lostRings;
    collector->particleSpawnPoint = neck.spawnPoint;
    collector->headCollider = neck.head;
    collector->GoodiesCollectEffect = neck.effect;
    // A little narrower towards the head.
    collector->ringScaleAnimationCurve =
        engine::AnimationCurve({{0, 1.1f, -0.25f, -0.25f}, {1, 0.85f, -0.25f, -0.25f}});
    return collector;
}

// The collector the game drives, and for big rings the one that takes the pickups.
ICollector* AddCollectors(GameObject& root, NeckStyle style, const NeckParts& neck,
                          const NeckAssets& assets) {
    switch (style) {
        case NeckStyle::Rings:
            return AddRingCollector(root, neck, assets.ring, assets);
        case NeckStyle::BigRings: {
            // The pickups reach the root, where the big-ring collector takes them; the neck is
            // drawn by a ring collector on the holder, which has no collider and so hears of no
            // contact: every pickup counts once.
            auto* big = root.AddComponent<BigRingCollector>();
            big->PlayerSkinController = neck.skin;
            big->ringOffcet = kRingSpacing;
            big->neckBlendShapeFactor = kNeckStretchPerRing;
            big->ringsHolder = neck.holder;
            big->scaleFactor = kNeckScaleFactor;
            big->neckRingsPrefab = assets.bigRing;
            big->damaggeEffectPrefab = assets.lostRings;
            big->particleSpawnPoint = neck.spawnPoint;
            big->headCollider = neck.head;
            big->GoodiesCollectEffect = neck.effect;
            return AddRingCollector(*neck.holder->GetGameObject(), neck, assets.bigRing, assets);
        }
        case NeckStyle::Lifebuoys: {
            auto* collector = root.AddComponent<LifebuoyCollector>();
            collector->cameraLookAt = neck.lookAt;
            collector->LifebuoyOffcet = kLifebuoySpacing;
            collector->SpineBone = neck.headLift;
            collector->SpineFactor = kLifebuoySpacing;
            collector->lookAtPointOffcet = LookAtRise(kLifebuoySpacing);
            collector->lookAtStartPosition = kLookAtHeight;
            collector->lookAtPullBack = LookAtPullBack(kLifebuoySpacing);
            collector->startColliderScaleOffcet = kRootColliderHeight;
            collector->LifeBuoyHolder = neck.holder;
            collector->scaleFactor = kNeckScaleFactor;
            collector->neckRingsPrefab = assets.lifebuoy;
            collector->damaggeEffectPrefab = assets.lostRings;
            collector->particleSpawnPoint = neck.spawnPoint;
            collector->headCollider = neck.head;
            collector->GoodiesCollectEffect = neck.effect;
            return collector;
        }
    }
    return nullptr;
}

// ---- Assembling a template ---------------------------------------------------------------

GameObject* Child(GameObject* parent, std::string_view path) {
    Transform* t = parent->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

GameObject* BuildCharacter(const Look& look,
                           const std::shared_ptr<const engine::AnimatorController>& controller,
                           const std::shared_ptr<engine::Material>& material, const NeckAssets& assets) {
    GameObject* root = engine::CreateTemplate(std::string(look.name));
    root->SetTag("Player");
    root->SetLayer(kPlayerLayer);

    // The skeleton, parents before children.
    GameObject::Create(std::string(kArmature), root->GetTransform());
    for (const Bone& bone : kBones) {
        const std::string_view path = bone.path;
        GameObject* parent = Child(root, path.substr(0, path.rfind('/')));
        GameObject* object = GameObject::Create(std::string(bone.name), parent->GetTransform());
        object->GetTransform()->SetLocalPosition(bone.localPosition);
    }
    GameObject* chest = Child(root, kChest);
    GameObject* holder = GameObject::Create("RingsHolder", Child(root, kNeck)->GetTransform());
    holder->GetTransform()->SetLocalPosition(kRingsHolderPosition);
    // Lifebuoys lift the head on a bone of its own, at the neck's origin while the neck is short.
    // The hair (and for lifebuoys the face) is built in the chest's space; "ChestSpace" on the
    // lift puts that space back where the chest has it.
    Transform* headLift = nullptr;
    Transform* headSpace = chest->GetTransform();
    if (look.neck == NeckStyle::Lifebuoys) {
        headLift = GameObject::Create("HeadLift", Child(root, kNeck)->GetTransform())->GetTransform();
        headSpace = GameObject::Create("ChestSpace", headLift)->GetTransform();
        headSpace->SetLocalPosition(-headLift->Parent()->LocalPosition());
    }

    // The ragdoll: still and without contacts until the movement controller lets it go.
    for (const Limb& limb : kLimbs) {
        GameObject* bone = Child(root, BonePath(limb.bone));
        auto* body = bone->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->detectCollisions = false;
        engine::Collider* collider = nullptr;
        if (limb.box) {
            auto* box = bone->AddComponent<engine::BoxCollider>();
            box->size = limb.size;
            collider = box;
        } else {
            auto* capsule = bone->AddComponent<engine::CapsuleCollider>();
            capsule->radius = limb.size.x;
            capsule->height = limb.size.y;
            collider = capsule;
        }
        collider->center = limb.center;
        collider->SetEnabled(false);
    }

    // The walking character's physics: a body that falls onto the track and a capsule on the
    // feet; the capsule also grows with the neck.
    auto* rootBody = root->AddComponent<engine::Rigidbody>();
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->radius = kRootColliderRadius;
    capsule->height = kRootColliderHeight;
    capsule->center = {0, kRootColliderHeight / 2, 0};

    auto* animator = root->AddComponent<engine::Animator>(controller);
    auto* offsets = root->AddComponent<engine::BoneOffsets>();
    offsets->offsets.push_back({Child(root, kSpine)->GetTransform(), Vec3(0)});

    // The limbs' own meshes.
    for (LimbPiece& piece : LimbPieces()) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = std::string(look.name) + "/" + piece.bone;
        Primitives::Append(*mesh, piece.mesh, Primitives::Place(piece.position), look.*piece.color);
        Child(root, BonePath(piece.bone))->AddComponent<engine::MeshRenderer>(mesh, material);
    }

    // The looks: every variant is in the template, the skin controller shows one of each.
    auto* skin = root->AddComponent<PlayerSkinController>();
    for (size_t i = 0; i < look.bodies.size(); ++i) {
        const std::string name = "Body_" + std::to_string(i);
        GameObject* object = GameObject::Create(name, chest->GetTransform());
        auto mesh = BodyMesh(std::string(look.name) + "/" + name, look.bodies[i], look.skin,
                             look.neck != NeckStyle::Lifebuoys);
        skin->bodys.push_back(object->AddComponent<engine::SkinnedMeshRenderer>(mesh));
        object->SetActive(i == 0);
    }
    for (size_t i = 0; i < look.hairs.size(); ++i) {
        const std::string name = "Hair_" + std::to_string(i);
        GameObject* object = GameObject::Create(name, headSpace);
        auto mesh = HairMesh(std::string(look.name) + "/" + name, look.hairs[i]);
        skin->hairs.push_back(object->AddComponent<engine::SkinnedMeshRenderer>(mesh));
        object->SetActive(i == 0);
    }

    if (headLift) {
        // The head of these bodies rides on the lift, in the chest's space like the hair.
        Mesh face;
        AddHead(face, look.skin);
        face.name = std::string(look.name) + "/Face";
        GameObject::Create("Face", headSpace)
            ->AddComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(face)), material);
    }

    GameObject* lookAt = GameObject::Create(std::string(kCameraLookAt), root->GetTransform());
    lookAt->GetTransform()->SetLocalPosition({0, kLookAtHeight, 0});
    auto* lookAtScript = lookAt->AddComponent<CameraLookAtScript>();

    // The neck: the pickup sparkles, where lost rings fly from, and the collectors.
    auto* effect = root->AddComponent<GoodiesCollectEffect>();
    effect->Gold = Sparkle("GoldSparkle", root->GetTransform(), {0, 1.5f, 0}, kRingGold, {1, 1, 0.7f, 1}, 14);
    effect->Diamond = Sparkle("DiamondSparkle", root->GetTransform(), {0, 1.9f, 0}, {0.35f, 0.85f, 1, 1},
                              {0.9f, 0.98f, 1, 1}, 18);
    GameObject* spawnPoint = GameObject::Create("LostRingsPoint", root->GetTransform());
    spawnPoint->GetTransform()->SetLocalPosition({0, 1.6f, 0});
    const NeckParts neck{holder->GetTransform(),     capsule, lookAtScript, skin, effect,
                         spawnPoint->GetTransform(), headLift};
    ICollector* collector = AddCollectors(*root, look.neck, neck, assets);

    // The movement: one bone-offset component carries the lean and goes off with the ragdoll.
    auto* movement = root->AddComponent<PlayerMovementController>();
    movement->bodyOffset = offsets;
    movement->FKOffset = offsets;
    movement->BodyAnimator = animator;
    for (const Limb& limb : kLimbs) {
        GameObject* bone = Child(root, BonePath(limb.bone));
        movement->ragdollRigidbodies.push_back(bone->GetComponent<engine::Rigidbody>());
        movement->ragdollColliders.push_back(bone->GetComponent<engine::Collider>());
    }
    movement->actualRigidbody = rootBody;
    movement->actualCollider = capsule;
    // A drag across half the screen's width (360 reference pixels) carries the character
    // across the spawn lane (3.6 wide): 0.6 × 1/60 × 360.
    movement->stroedSideSpeedScale = kSideSpeedScale;
    // The spawn lane (start puts it back anyway).
    movement->MinClamp = {-1.8f, 1.8f, 0};
    movement->MaxClamp = {1.8f, 1.8f, 0};
    movement->collector = collector;
    return root;
}

template <class T>
T* ComponentAt(GameObject& root, std::string_view path) {
    GameObject* object = Child(&root, path);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

std::string_view BonePath(std::string_view bone) {
    for (const Bone& b : kBones) {
        if (b.name == bone) return b.path;
    }
    return {};
}

std::shared_ptr<const engine::AnimatorController> CharacterAnimatorController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Character";
    controller->AddBool(std::string(kWalkParameter));
    controller->AddState(std::string(kIdleState), IdleClip());
    controller->AddState(std::string(kWalkState), WalkClip());
    controller->AddState(std::string(kDanceState), DanceClip());
    controller->AddTransition(kIdleState, kWalkState, {{std::string(kWalkParameter), true}});
    controller->AddTransition(kWalkState, kIdleState, {{std::string(kWalkParameter), false}});
    controller->SetDefaultState(kIdleState);
    return controller;
}

std::vector<GameObject*> BuildCharacterTemplates() {
    const auto controller = CharacterAnimatorController();
    // White and lit: the meshes' own colours show.
    auto material = std::make_shared<engine::Material>();
    material->name = "Character";
    std::vector<GameObject*> templates;
    const NeckAssets assets = BuildNeckAssets(material);
    for (const Look& look : Looks()) templates.push_back(BuildCharacter(look, controller, material, assets));
    return templates;
}

CharacterParts FindCharacterParts(GameObject& root) {
    CharacterParts parts;
    parts.root = &root;
    Transform* t = root.GetTransform();
    parts.hips = t->Find(kHips);
    parts.spine = t->Find(kSpine);
    parts.chest = t->Find(kChest);
    parts.neck = t->Find(kNeck);
    parts.head = t->Find(kHead);
    parts.ringsHolder = t->Find(kRingsHolder);
    parts.animator = root.GetComponent<engine::Animator>();
    parts.boneOffsets = root.GetComponent<engine::BoneOffsets>();
    parts.rootBody = root.GetComponent<engine::Rigidbody>();
    parts.rootCollider = root.GetComponent<engine::CapsuleCollider>();
    parts.cameraLookAt = ComponentAt<CameraLookAtScript>(root, kCameraLookAt);
    parts.skin = root.GetComponent<PlayerSkinController>();
    parts.movement = root.GetComponent<PlayerMovementController>();
    // With big rings the collector the game drives sits on the holder.
    parts.collector = root.GetComponentInChildren<ICollector>(true);
    parts.bigRingCollector = root.GetComponent<BigRingCollector>();
    parts.collectEffect = root.GetComponent<GoodiesCollectEffect>();
    parts.headLift = t->Find(kHeadLift);
    for (const Limb& limb : kLimbs) {
        parts.ragdollBodies.push_back(ComponentAt<engine::Rigidbody>(root, BonePath(limb.bone)));
        parts.ragdollColliders.push_back(ComponentAt<engine::Collider>(root, BonePath(limb.bone)));
    }
    if (parts.skin) {
        for (const auto& hair : parts.skin->hairs) parts.hairs.push_back(hair.Get());
        for (const auto& body : parts.skin->bodys) parts.bodies.push_back(body.Get());
    }
    return parts;
}

}  // namespace content
