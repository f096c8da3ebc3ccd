/*
 * Assembles the track's obstacles, gates and multiplier zones from primitive shapes, colliders and
 * game components, and makes the templates for their broken pieces and confetti. A Build function
 * receives an object that is already placed, adds colliders and child visuals to it, and returns
 * the game component with its references filled in, for the caller to set the remaining values.
 * Meshes and materials come from one shared Looks, so copies of a kind use the same assets.
 * Templates are made on first request and kept while they belong to the current world; the broken
 * versions play their animation and dust by themselves when they appear.
 */
#include "content/TrackObjects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "track/Destroyeble.h"
#include "track/Gate.h"
#include "track/GroundObsticle.h"
#include "track/HandSlapObsticle.h"
#include "track/LaserObsticle.h"
#include "track/LavaObsticle.h"
#include "track/MultyScore.h"
#include "track/WallObsticle.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

// --- Looks ---------------------------------------------------------------------------------

std::shared_ptr<const engine::Mesh> UnitMesh(engine::Mesh mesh, const char* name) {
    // The mesh is taken by value so that it can be named before it is locked behind a pointer to
    // const; after that it can be shared freely.
    mesh.name = name;
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

std::shared_ptr<engine::Material> Paint(const char* name, Color color, bool lit = true,
                                        bool transparent = false) {
    // The result is shared by all objects that show this paint. Changing its colour at run time
    // would recolour every one of them, so objects that need another look are given another
    // material instead.
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = color;
    material->lit = lit;
    material->transparent = transparent;
    return material;
}

// Unit shapes scaled by the objects that show them, and the paints of the track objects: one
// mesh and one material for all of a kind, so each kind batches into few draw calls.
struct Looks {
    std::shared_ptr<const engine::Mesh> box = UnitMesh(engine::Primitives::Box(Vec3(1)), "TrackBox");
    // Radius 0.5 and height 1 make the cylinder one unit wide and one high, so the scale given to
    // Show is directly its width and height: {0.14, h, 0.14} is a post 0.14 thick. The ball
    // follows the same rule.
    std::shared_ptr<const engine::Mesh> cylinder =
        UnitMesh(engine::Primitives::Cylinder(0.5f, 1, 10), "TrackCylinder");
    std::shared_ptr<const engine::Mesh> ball = UnitMesh(engine::Primitives::Sphere(0.5f, 5, 8), "TrackBall");
    std::shared_ptr<const engine::Mesh> plane = UnitMesh(engine::Primitives::Plane(1, 1), "TrackPlane");

    std::shared_ptr<engine::Material> block = Paint("Obstacle", {0.93f, 0.33f, 0.30f, 1});
    std::shared_ptr<engine::Material> post = Paint("Post", {0.55f, 0.56f, 0.64f, 1});
    std::shared_ptr<engine::Material> arm = Paint("Arm", {0.98f, 0.76f, 0.26f, 1});
    std::shared_ptr<engine::Material> glove = Paint("Glove", {0.90f, 0.20f, 0.26f, 1});
    std::shared_ptr<engine::Material> emitter = Paint("Emitter", {1.0f, 0.22f, 0.22f, 1}, false);
    std::shared_ptr<engine::Material> lava = Paint("Lava", {1.0f, 0.45f, 0.10f, 1}, false);
    // The hot look: a bright core, bubbles, a crust at the rim and a haze of heat over it all.
    std::shared_ptr<engine::Material> lavaCore = Paint("Lava core", {1.0f, 0.78f, 0.22f, 1}, false);
    std::shared_ptr<engine::Material> lavaBubble = Paint("Lava bubble", {1.0f, 0.93f, 0.55f, 1}, false);
    std::shared_ptr<engine::Material> lavaCrust = Paint("Lava crust", {0.55f, 0.10f, 0.04f, 1}, false);
    std::shared_ptr<engine::Material> lavaHaze = Paint("Lava haze", {1.0f, 0.35f, 0.05f, 0.4f}, false, true);
    // The beam: a hot core (the line) in a red glow.
    std::shared_ptr<engine::Material> laserGlow = Paint("Laser glow", {1.0f, 0.1f, 0.1f, 0.5f}, false, true);
    std::shared_ptr<engine::Material> damageRed = Paint("Damage", {1.0f, 0.25f, 0.25f, 1}, false);
    std::shared_ptr<engine::Material> glass = Paint("Glass", {0.62f, 0.86f, 1.0f, 0.45f}, true, true);
    std::shared_ptr<engine::Material> white = Paint("White", {0.98f, 0.98f, 0.98f, 1});
    std::shared_ptr<engine::Material> positive =
        Paint("Gate positive", {0.30f, 0.66f, 1.0f, 0.55f}, true, true);
    std::shared_ptr<engine::Material> negative =
        Paint("Gate negative", {1.0f, 0.30f, 0.36f, 0.55f}, true, true);
    std::shared_ptr<engine::Material> ribbon = Paint("Ribbon", {0.92f, 0.14f, 0.22f, 1});
    std::shared_ptr<engine::Material> zoneWall = Paint("Zone wall", {1.0f, 0.84f, 0.30f, 0.5f}, true, true);
};

const Looks& Look() {
    // Built on the first call and kept until the program ends, so the meshes and materials outlast
    // any one world, unlike the templates below.
    static const Looks looks;
    return looks;
}

// A child of `parent` showing `mesh`, placed and scaled in the parent's space.
GameObject* Show(Transform* parent, const char* name, const std::shared_ptr<const engine::Mesh>& mesh,
                 const std::shared_ptr<engine::Material>& material, Vec3 position, Vec3 scale,
                 Vec3 euler = Vec3(0)) {
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(position);
    object->GetTransform()->SetLocalEulerAngles(euler);
    object->GetTransform()->SetLocalScale(scale);
    object->AddComponent<engine::MeshRenderer>(mesh, material);
    return object;
}

engine::BoxCollider* AddBox(GameObject& object, Vec3 size, Vec3 center, bool isTrigger) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = isTrigger;
    return box;
}

// Obstacles stay where they are put; the body lets their colliders move with them (a spinning
// arm, a mover).
void AddKinematicBody(GameObject& object) {
    auto* body = object.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
}

// The text is left unset; the caller writes it through the returned pointer or hands the label to
// a game component.
engine::TextMesh* AddLabel(Transform* parent, Vec3 position, float size, Color color) {
    GameObject* object = GameObject::Create("Label", parent);
    object->GetTransform()->SetLocalPosition(position);
    auto* text = object->AddComponent<engine::TextMesh>();
    text->size = size;
    text->color = color;
    return text;
}

// --- Templates -----------------------------------------------------------------------------

// The template in `slot` if it belongs to the current world, else a new one from `build`.
GameObject* CachedTemplate(engine::Ref<GameObject>& slot, GameObject* (*build)()) {
    // The slots are static and outlive a world. A reference can be empty, or can still lead to an
    // object in another world's store; in both cases a new template is built. The null test has to
    // come before GetScene.
    const engine::Scene* store = engine::World::Current().Scenes().TemplateStore();
    if (GameObject* existing = slot.Get(); existing && existing->GetScene() == store) return existing;
    GameObject* made = build();
    slot = made;
    return made;
}

// A fixed scatter in [-1, 1] for shard `i`, component `k`: the same pieces fly the same way
// every time.
float Scatter(int i, int k) {
    // The fraction of a large multiple of a sine looks random but depends only on i and k. It lies
    // in [0, 1) and is stretched to [-1, 1): Scatter(0, 0) has a sine of 0 and gives exactly -1.
    const float s = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(k) * 78.233f) * 43758.547f;
    return (s - std::floor(s)) * 2 - 1;
}

engine::AnimationCurve Ease(float from, float to, float length) {
    return engine::AnimationCurve({{0, from, 0, 0}, {length, to, 0, 0}});
}

// The pieces of something `size` big (its base on the ground), a grid of columns × rows
// shards that burst outwards and come to rest on the ground over 0.6 s, and a puff of dust in
// the pieces' colour.
GameObject* BuildBroken(const char* name, const std::shared_ptr<engine::Material>& material, Vec3 size,
                        int columns, int rows) {
    constexpr float kLength = 0.6f;
    GameObject* root = engine::CreateTemplate(name);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Break";
    // For the hand slap, 0.6 by 1.2 in 2 columns and 3 rows gives pieces of 0.3 by 0.4, as deep as
    // the whole.
    const Vec3 piece{size.x / static_cast<float>(columns), size.y / static_cast<float>(rows), size.z};
    int index = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column, ++index) {
            // The clip finds a shard by this name, so the child and its track must use the same
            // string. `index` runs on across the rows, which keeps the names unique.
            const std::string shard = "Shard" + std::to_string(index);
            const Vec3 start{(static_cast<float>(column) + 0.5f) * piece.x - size.x / 2,
                             (static_cast<float>(row) + 0.5f) * piece.y, 0};
            // A tenth smaller than its cell, so the cracks show from the first frame.
            const Vec3 scale = piece * 0.9f;
            Show(root->GetTransform(), shard.c_str(), Look().box, material, start, scale);
            // Pieces spread to 1.8 times their distance from the middle, plus up to 0.3 of
            // scatter. The height is half the shorter side, so a tumbled piece lies near the
            // ground: 0.27 by 0.36 rests at 0.135. In depth they end between -0.3 and 0.7.
            const Vec3 rest{start.x * 1.8f + Scatter(index, 0) * 0.3f, std::min(scale.x, scale.y) * 0.5f,
                            Scatter(index, 1) * 0.5f + 0.2f};
            engine::AnimationTrack& track = clip->Track(shard);
            track.localPosition.x = Ease(start.x, rest.x, kLength);
            // A hop of 0.3 that peaks at 0.18 s before the fall; the other axes go straight to
            // their end values.
            track.localPosition.y = engine::AnimationCurve(
                {{0, start.y, 0, 0}, {kLength * 0.3f, start.y + 0.3f, 0, 0}, {kLength, rest.y, 0, 0}});
            track.localPosition.z = Ease(0, rest.z, kLength);
            track.localEulerAngles.x = Ease(0, Scatter(index, 2) * 50, kLength);
            track.localEulerAngles.y = Ease(0, Scatter(index, 3) * 80, kLength);
            // Shards left of the middle turn by 70 degrees and the others by -70, so the two sides
            // tumble in opposite directions.
            track.localEulerAngles.z = Ease(0, (start.x < 0 ? 1.0f : -1.0f) * 70, kLength);
        }
    }
    clip->length = kLength;
    auto* animation = root->AddComponent<engine::Animation>();
    animation->clip = std::move(clip);
    // Together with the dust's playOnAwake, this lets whoever places a copy do nothing more: the
    // pieces fly and the dust puffs at once.
    animation->playAutomatically = true;

    auto* dust = root->AddComponent<engine::ParticleSystem>();
    dust->bursts = {{0, 14}};
    dust->startLifetime = 0.7f;
    dust->startSpeed = 2.5f;
    dust->startSize = 0.12f;
    dust->gravityModifier = 0.4f;
    dust->coneAngle = 70;
    // The dust ranges from the colour of the broken material to white, so it matches whichever
    // obstacle burst.
    dust->startColorA = material->color;
    dust->startColorB = {1, 1, 1, 1};
    dust->playOnAwake = true;
    return root;
}

GameObject* MakeBrokenBlock() {
    // The same size constants as the intact block, so the pieces fill exactly the space it had
    // when one replaces the other.
    return BuildBroken("BrokenBlock", Look().block, {kBlockWidth, kBlockHeight, kBlockDepth}, 3, 2);
}
GameObject* MakeBrokenHandSlap() {
    return BuildBroken("BrokenHandSlap", Look().glove, {0.6f, 1.2f, 0.3f}, 2, 3);
}
GameObject* MakeBrokenWall() {
    return BuildBroken("BrokenWall", Look().glass, {3.6f, kWallHeight, 0.08f}, 4, 3);
}

GameObject* MakeConfetti() {
    GameObject* root = engine::CreateTemplate("Confetti");
    auto* burst = root->AddComponent<engine::ParticleSystem>();
    burst->bursts = {{0, 40}};
    burst->startLifetime = 1.2f;
    burst->startSpeed = 5;
    burst->startSize = 0.09f;
    burst->gravityModifier = 0.5f;
    burst->coneAngle = 30;
    burst->startColorA = {1.0f, 0.35f, 0.55f, 1};
    burst->startColorB = {0.35f, 0.75f, 1.0f, 1};
    burst->playOnAwake = true;
    return root;
}

// --- The ribbon's cuts ---------------------------------------------------------------------

constexpr const char* kLeftHalf = "LeftAnchor/Left";
constexpr const char* kRightHalf = "RightAnchor/Right";

std::shared_ptr<const engine::AnimationClip> SwingClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "cut_anim1";
    // The halves reach inwards from their posts, the left one towards +x and the right one towards
    // -x. Opposite turns about z therefore swing both free ends down, to 10 degrees short of
    // vertical.
    clip->Track(kLeftHalf).localEulerAngles.z = Ease(0, -80, 0.5f);
    clip->Track(kRightHalf).localEulerAngles.z = Ease(0, 80, 0.5f);
    clip->FitLengthToKeys();
    return clip;
}

std::shared_ptr<const engine::AnimationClip> DropClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "cut_anim2";
    for (const float side : {-1.0f, 1.0f}) {
        engine::AnimationTrack& track = clip->Track(side < 0 ? kLeftHalf : kRightHalf);
        track.localPosition.x = Ease(0, side * 0.25f, 0.45f);
        // Keys are relative to the anchor, which hangs at kRibbonHeight. Falling by that height
        // less 0.05 leaves the strip 0.05 above the ground, whatever the constant is.
        track.localPosition.y = Ease(0, 0.05f - kRibbonHeight, 0.45f);
        track.localEulerAngles.y = Ease(0, -side * 25, 0.45f);
    }
    clip->FitLengthToKeys();
    return clip;
}

}  // namespace

// --- Obstacles -----------------------------------------------------------------------------

GroundObsticle* BuildGroundObstacle(GameObject& object) {
    // The object's origin is on the ground, so the collider and the body are both raised by half
    // the height.
    const Vec3 size{kBlockWidth, kBlockHeight, kBlockDepth};
    AddKinematicBody(object);
    AddBox(object, size, {0, size.y / 2, 0}, false);
    Show(object.GetTransform(), "Body", Look().box, Look().block, {0, size.y / 2, 0}, size);
    object.AddComponent<Destroyeble>()->destroyedVersion = BrokenBlockTemplate();
    return object.AddComponent<GroundObsticle>();
}

HandSlapObsticle* BuildHandSlap(GameObject& object) {
    // The post rises 0.3 above the arm's pivot, so the arm turns on the post and not on its tip.
    constexpr float kPostHeight = kHandSlapHeight + 0.3f;
    AddKinematicBody(object);
    Transform* t = object.GetTransform();
    GameObject* post =
        Show(t, "Post", Look().cylinder, Look().post, {0, kPostHeight / 2, 0}, {0.2f, kPostHeight, 0.2f});
    AddBox(*post, Vec3(1), Vec3(0), false);  // the post's own scale sizes it
    // The arm is an empty pivot without scale of its own, at the post's axis. Beam, hand and
    // collider are its children or components, so turning this one object sweeps all of them
    // round.
    GameObject* arm = GameObject::Create("Arm", t);
    arm->GetTransform()->SetLocalPosition({0, kHandSlapHeight, 0});
    const float hand = 0.35f;
    // The beam covers 0 to reach - 0.35 along x and the hand the last 0.35, so they meet without
    // overlap and end exactly at kHandSlapReach.
    Show(arm->GetTransform(), "Beam", Look().box, Look().arm, {(kHandSlapReach - hand) / 2, 0, 0},
         {kHandSlapReach - hand, 0.12f, 0.12f});
    Show(arm->GetTransform(), "Hand", Look().box, Look().glove, {kHandSlapReach - hand / 2, 0, 0},
         {hand, 0.45f, 0.16f});
    // One box over the full reach, as tall as the hand and 0.3 deep, thicker than what is drawn.
    AddBox(*arm, {kHandSlapReach, 0.45f, 0.3f}, {kHandSlapReach / 2, 0, 0}, false);
    object.AddComponent<Destroyeble>()->destroyedVersion = BrokenHandSlapTemplate();
    return object.AddComponent<HandSlapObsticle>();
}

LaserObsticle* BuildLaser(GameObject& object, float width) {
    AddKinematicBody(object);
    Transform* t = object.GetTransform();
    // Sized to the beam at start; only its x changes.
    engine::BoxCollider* beam = AddBox(object, {width, 0.12f, 0.12f}, {0, kLaserHeight, 0}, false);
    auto* line = object.AddComponent<engine::LineRenderer>();
    line->width = 0.07f;
    line->color = {1.0f, 0.80f, 0.80f, 1};
    // Only a look, wider than the 0.12 collider: the glow itself hits nothing.
    Show(t, "Glow", Look().box, Look().laserGlow, {0, kLaserHeight, 0}, {width, 0.3f, 0.3f});
    auto* laser = object.AddComponent<LaserObsticle>();
    Transform* points[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* point = GameObject::Create(i == 0 ? "FirstShootPoint" : "SecondShootPoint", t);
        // The ends sit half a width to either side at beam height. The stand hangs below its point
        // by half of that height, so it reaches from the ground up to the emitter.
        point->GetTransform()->SetLocalPosition({(i == 0 ? -0.5f : 0.5f) * width, kLaserHeight, 0});
        Show(point->GetTransform(), "Stand", Look().cylinder, Look().post, {0, -kLaserHeight / 2, 0},
             {0.14f, kLaserHeight, 0.14f});
        Show(point->GetTransform(), "Emitter", Look().ball, Look().emitter, Vec3(0), Vec3(0.22f));
        points[i] = point->GetTransform();
    }
    // The component gets the end points, the collider and the label as references, so it does not
    // have to search for children by name.
    laser->firstShootPoint = points[0];
    laser->secondShootPoint = points[1];
    laser->laserCollider = beam;
    laser->ringDamageText =
        AddLabel(t, {0, kLaserHeight + 0.55f, 0}, kDamageLabelSize, Look().damageRed->color);
    return laser;
}

void AddMinusSign(engine::TextMesh& label, int damage) {
    // Digits of the game's font are 0.546 of the line height wide; the sign sits a little
    // apart, left of the centred number, on the digits' middle.
    if (damage <= 0) return;  // a harmless beam shows a plain 0
    // With size 1 and damage 25, the two digits reach 0.546 left of the centre. Adding the 0.08
    // gap and half of the 0.42 bar puts the sign at x = -0.836, spanning -1.046 to -0.626. More
    // digits push it further out, and all parts scale with the label.
    const float size = label.size;
    const float digits = static_cast<float>(std::to_string(damage).size());
    const float bar = 0.42f * size;
    const float x = -(digits * 0.546f * size * 0.5f + 0.08f * size + bar * 0.5f);
    // A child of the label, so the sign follows wherever the label is moved or turned.
    Show(label.GetTransform(), "Minus", Look().box, Look().damageRed, {x, 0.02f * size, 0},
         {bar, 0.09f * size, 0.01f});
}

void AddDamageLabel(GameObject& object, Vec3 position, int damage) {
    engine::TextMesh* label =
        AddLabel(object.GetTransform(), position, kDamageLabelSize, Look().damageRed->color);
    label->SetText(std::to_string(damage));
    AddMinusSign(*label, damage);
}

LavaObsticle* BuildLava(GameObject& object, float length, float width) {
    AddKinematicBody(object);
    // Its top is the ground's, so the character walks onto it and stands in it.
    AddBox(object, {width, 0.2f, length}, {0, -0.1f, 0}, false);
    Transform* t = object.GetTransform();
    // Surface, crust and core are boxes of equal thickness whose tops lie at 0.015, 0.018 and
    // 0.020. The small steps decide which one shows; at equal heights they would flicker against
    // each other.
    Show(t, "Surface", Look().box, Look().lava, {0, 0.005f, 0}, {width, 0.02f, length});
    // The rim cools to a crust; the middle glows brighter, with bubbles coming up.
    const float rim = std::min(0.12f, 0.1f * std::min(width, length));
    // The rim is at most 0.12 and shrinks on patches narrower than 1.2, so the crust never takes
    // over a small one. Moving each strip in by half its own width keeps its outer edge on the
    // patch's edge: for a width of 3.6 it is centred at 1.74 and ends at 1.80.
    for (const float side : {-0.5f, 0.5f}) {
        Show(t, "Crust", Look().box, Look().lavaCrust, {side * (width - rim), 0.008f, 0},
             {rim, 0.02f, length});
        Show(t, "Crust", Look().box, Look().lavaCrust, {0, 0.008f, side * (length - rim)},
             {width, 0.02f, rim});
    }
    Show(t, "Core", Look().box, Look().lavaCore, {0, 0.01f, 0}, {width * 0.55f, 0.02f, length * 0.55f});
    // Bubbles at fixed spots spread over the patch, so every patch of a size looks the same.
    const engine::Vec2 kBubbles[] = {
        {-0.30f, -0.25f}, {0.22f, 0.30f}, {0.05f, -0.05f}, {-0.12f, 0.36f}, {0.33f, -0.32f}};
    // Spots are fractions of the patch, measured from its centre, so they spread with its size.
    // The bubbles themselves do not grow: their widths depend only on the spot, 0.12 for the
    // middle one and 0.175 for the first.
    for (const engine::Vec2 at : kBubbles) {
        const float r = 0.12f + 0.1f * std::abs(at.x + at.y);
        Show(t, "Bubble", Look().ball, Look().lavaBubble, {at.x * width, 0.012f, at.y * length},
             {r, r * 0.45f, r});
    }
    // The heat over it: a haze that tints what is behind.
    Show(t, "Haze", Look().box, Look().lavaHaze, {0, 0.3f, 0}, {width, 0.6f, length});
    return object.AddComponent<LavaObsticle>();
}

WallObsticle* BuildWall(GameObject& object, float width, int ringsLimit, bool solid) {
    AddKinematicBody(object);
    // A wall that is not solid becomes a trigger: it still reports contact but lets the character
    // through. A solid one blocks.
    AddBox(object, {width, kWallHeight, 0.3f}, {0, kWallHeight / 2, 0}, !solid);
    Show(object.GetTransform(), "Panel", Look().box, Look().glass, {0, kWallHeight / 2, 0},
         {width, kWallHeight, 0.08f});
    // The panel is 0.08 deep, so its front is at z = -0.04 and the text floats 0.02 before it, on
    // the side the character comes from.
    AddLabel(object.GetTransform(), {0, kWallHeight - 0.5f, -0.06f}, 0.6f, {1, 1, 1, 1})
        ->SetText("MAX " + std::to_string(ringsLimit));
    object.AddComponent<Destroyeble>()->destroyedVersion = BrokenWallTemplate();
    auto* wall = object.AddComponent<WallObsticle>();
    wall->RingsLimit = ringsLimit;
    return wall;
}

// --- Gate and multiplier zone --------------------------------------------------------------

Gate* BuildGate(GameObject& object, float width) {
    Transform* t = object.GetTransform();
    // A trigger as wide and high as the opening, so passing through is noticed without being
    // stopped.
    AddBox(object, {width, kGateHeight, 0.4f}, {0, kGateHeight / 2, 0}, true);
    for (const float side : {-0.5f, 0.5f}) {
        Show(t, side < 0 ? "PostLeft" : "PostRight", Look().cylinder, Look().white,
             {side * width, kGateHeight / 2, 0}, {0.14f, kGateHeight, 0.14f});
    }
    // Frame and plane both start with the positive material; the gate is given both renderers and
    // both materials, so it can switch them to the negative look. The plane's z scale holds the
    // gate's height because the plane lies flat until it is turned upright.
    GameObject* frame =
        Show(t, "Frame", Look().box, Look().positive, {0, kGateHeight, 0}, {width + 0.14f, 0.16f, 0.16f});
    // The plane faces the character: turned from facing up to facing -z.
    GameObject* plane = Show(t, "Plane", Look().plane, Look().positive, {0, kGateHeight / 2, 0},
                             {width, 1, kGateHeight}, {-90, 0, 0});
    auto* gate = object.AddComponent<Gate>();
    // The layer mask and the tag limit the gate to the player, so other colliders on the track
    // should not set it off.
    gate->WhoCanInterract = kPlayerMask;
    gate->TagRequirement = "Player";
    gate->TextMesh = AddLabel(t, {0, kGateHeight + 0.55f, 0}, 0.75f, {1, 1, 1, 1});
    gate->PlaneRenderer = plane->GetComponent<engine::MeshRenderer>();
    gate->GateRenderer = frame->GetComponent<engine::MeshRenderer>();
    gate->PositiveColor = Look().positive;
    gate->NegativeColor = Look().negative;
    return gate;
}

MultyScore* BuildMultiplierZone(GameObject& object, float width) {
    Transform* t = object.GetTransform();
    AddBox(object, {width, 2.0f, 0.5f}, {0, 1.0f, 0}, true);
    auto* zone = object.AddComponent<MultyScore>();
    for (const float side : {-0.5f, 0.5f}) {
        // The posts stand 1.6 times as high as the ribbon hangs, and the confetti points sit on
        // their tops.
        Show(t, side < 0 ? "PostLeft" : "PostRight", Look().cylinder, Look().white,
             {side * width, kRibbonHeight * 0.8f, 0}, {0.12f, kRibbonHeight * 1.6f, 0.12f});
        GameObject* point = GameObject::Create(side < 0 ? "ConfettiLeft" : "ConfettiRight", t);
        point->GetTransform()->SetLocalPosition({side * width, kRibbonHeight * 1.6f, 0});
        zone->confettiSpawnPoints.push_back(point->GetTransform());
    }

    // Two halves of the ribbon, each hanging from its post, so a cut swings them apart.
    GameObject* ribbon = GameObject::Create("Ribbon", t);
    for (const float side : {-0.5f, 0.5f}) {
        GameObject* anchor =
            GameObject::Create(side < 0 ? "LeftAnchor" : "RightAnchor", ribbon->GetTransform());
        // The anchor carries the offset to the post and the half below it stays at zero. The clips
        // animate the half from zero, so an offset put on the half itself would jump away when a
        // cut starts.
        anchor->GetTransform()->SetLocalPosition({side * width, kRibbonHeight, 0});
        GameObject* half = GameObject::Create(side < 0 ? "Left" : "Right", anchor->GetTransform());
        // Shifted inwards from its anchor: with a width of 8 the left anchor is at -4 and its
        // strip, 4 long, is centred at -2. It ends at 0, where it meets the right one.
        Show(half->GetTransform(), "Strip", Look().box, Look().ribbon, {-side * width / 2, 0, 0},
             {width / 2, 0.14f, 0.03f});
    }
    // The animator sits on the ribbon object because the clip paths start from there.
    zone->lentaAnimator = ribbon->AddComponent<engine::Animator>(RibbonController());

    constexpr float kWallDepth = 0.2f;
    GameObject* wall = GameObject::Create("Wall", t);
    // Half the depth is added so that the wall's front face, not its middle, is kZoneWallDistance
    // from the zone's origin.
    wall->GetTransform()->SetLocalPosition({0, 0, kZoneWallDistance + kWallDepth / 2});
    // Not a trigger, unlike the zone's own box: as long as the wall is there, it stops what runs
    // into it.
    AddBox(*wall, {width, 2.5f, kWallDepth}, {0, 1.25f, 0}, false);
    Show(wall->GetTransform(), "Panel", Look().box, Look().zoneWall, {0, 1.25f, 0},
         {width, 2.5f, kWallDepth});
    // On the wall, so it goes with it.
    zone->MultyText = AddLabel(wall->GetTransform(), {0, 1.9f, -kWallDepth / 2 - 0.02f}, 0.8f, {1, 1, 1, 1});
    zone->wall = wall;
    zone->confetti = ConfettiTemplate();
    return zone;
}

// --- Templates -----------------------------------------------------------------------------

GameObject* BrokenBlockTemplate() {
    // Each template function has a static slot of its own, so the templates are cached and renewed
    // independently.
    static engine::Ref<GameObject> slot;
    return CachedTemplate(slot, &MakeBrokenBlock);
}

GameObject* BrokenHandSlapTemplate() {
    static engine::Ref<GameObject> slot;
    return CachedTemplate(slot, &MakeBrokenHandSlap);
}

GameObject* BrokenWallTemplate() {
    static engine::Ref<GameObject> slot;
    return CachedTemplate(slot, &MakeBrokenWall);
}

GameObject* ConfettiTemplate() {
    static engine::Ref<GameObject> slot;
    return CachedTemplate(slot, &MakeConfetti);
}

std::shared_ptr<const engine::AnimatorController> RibbonController() {
    // Made once and shared by all ribbons. No check of the world is needed as for the templates,
    // because a controller is plain data and belongs to no scene.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto made = std::make_shared<engine::AnimatorController>();
        made->name = "Ribbon";
        // A state without a clip, so an uncut ribbon keeps the pose in which it was built. The two
        // cut states carry the same names as their clips.
        made->AddState("Idle");
        made->AddState("cut_anim1", SwingClip());
        made->AddState("cut_anim2", DropClip());
        return made;
    }();
    return controller;
}

}  // namespace content
