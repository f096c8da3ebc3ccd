/*
 * Defines three placeable kinds, each pairing a reader that turns the file's members into JSON
 * values with a builder that gives the placed object a trigger, a behaviour and a visible mesh.
 * Ring and diamond go through one builder and differ only in tag and mesh; the giant ring has its
 * own, fed by the values its reader stored. Meshes and the material are made on first use and
 * shared by the pickups built afterwards.
 */
#include "content/PickupKinds.h"

#include <memory>
#include <string>
#include <string_view>

#include "collect/GiantRingBehaviour.h"
#include "collect/GoddiesPickupBehaviour.h"
#include "collect/NeckRings.h"
#include "content/Layers.h"
#include "content/LevelObjectKinds.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Primitives;
using engine::Vec3;

constexpr engine::Color kGold{1.0f, 0.80f, 0.22f, 1};
constexpr engine::Color kDiamondBlue{0.35f, 0.85f, 1.0f, 1};

// Takes the mesh by value so a caller can move its finished one in; the pointer to const lets many
// renderers share it without changing it.
std::shared_ptr<const engine::Mesh> Shared(engine::Mesh mesh, const char* name) {
    mesh.name = name;
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

// Rings stand upright across the track, so the character runs through them.
const std::shared_ptr<const engine::Mesh>& RingMesh() {
    static const auto mesh = [] {
        engine::Mesh ring;
        // The quarter turn about x is part of the mesh, so the object that shows it needs no
        // rotation of its own.
        Primitives::Append(ring, Primitives::Torus(0.32f, 0.07f, 16, 6),
                           Primitives::Place(Vec3(0), {90, 0, 0}), kGold);
        return Shared(std::move(ring), "RingPickup");
    }();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& DiamondMesh() {
    static const auto mesh = [] {
        engine::Mesh gem;
        // The uneven scale makes the gem taller than wide: 0.25 becomes 0.2 in x and z and 0.325
        // in y.
        Primitives::Append(gem, Primitives::Octahedron(0.25f),
                           Primitives::Place(Vec3(0), Vec3(0), {0.8f, 1.3f, 0.8f}), kDiamondBlue);
        return Shared(std::move(gem), "DiamondPickup");
    }();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& GiantRingMesh() {
    static const auto mesh = [] {
        engine::Mesh ring;
        // Shown at kGiantRingHeight, a radius of 1.25 puts the lowest point of the circle 1.45 -
        // 1.25 = 0.2 above the ground, before the tube's own thickness.
        Primitives::Append(ring, Primitives::Torus(kGiantRingRadius, 0.14f, 40, 8),
                           Primitives::Place(Vec3(0), {90, 0, 0}), kGold);
        return Shared(std::move(ring), "GiantRing");
    }();
    return mesh;
}

// Shiny and lit: the mesh colours show.
const std::shared_ptr<engine::Material>& PickupMaterial() {
    // One instance serves the pickups and it is not const, so a change made through any of them
    // shows on the others.
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>();
        m->name = "Pickup";
        return m;
    }();
    return material;
}

engine::MeshRenderer* Show(GameObject& placed, const std::shared_ptr<const engine::Mesh>& mesh,
                           float height) {
    // The mesh sits on a child so it can be raised while `placed` itself stays on the ground. The
    // renderer is returned for a behaviour that needs to hold it.
    GameObject* look = GameObject::Create("Mesh", placed.GetTransform());
    look->GetTransform()->SetLocalPosition({0, height, 0});
    return look->AddComponent<engine::MeshRenderer>(mesh, PickupMaterial());
}

// A ring or diamond: tagged for the collectors, a trigger, and its pickup component waiting,
// switched off, for the game controller to mark it taken.
void BuildPickup(GameObject& placed, std::string_view tag, const std::shared_ptr<const engine::Mesh>& mesh) {
    placed.SetTag(std::string(tag));
    auto* trigger = placed.AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = kPickupTriggerRadius;
    // Same height as the mesh, so the trigger surrounds what the player sees: 0.9 with a radius of
    // 0.4 spans 0.5 to 1.3 above the ground.
    trigger->center = {0, kPickupHeight, 0};
    placed.AddComponent<GoddiesPickupBehaviour>()->SetEnabled(false);
    Show(placed, mesh, kPickupHeight);
}

LevelObjectKind RingKind() {
    // Has no members of its own, so the reader returns an empty object and the builder ignores its
    // LevelObject.
    return {
        "ring", [](LevelMembers&) { return nlohmann::json::object(); },
        [](const LevelObject&, GameObject& placed) { BuildPickup(placed, NeckRings::kRingTag, RingMesh()); }};
}

LevelObjectKind DiamondKind() {
    return {"diamond", [](LevelMembers&) { return nlohmann::json::object(); },
            [](const LevelObject&, GameObject& placed) {
                BuildPickup(placed, NeckRings::kDiamondTag, DiamondMesh());
            }};
}

LevelObjectKind GiantRingKind() {
    return {"giantRing",
            [](LevelMembers& m) {
                nlohmann::json values;
                // Both keys are written whatever the file holds, because the builder looks them up
                // in a const json object, where a missing key is not allowed. A count that is not
                // given is stored as 0.
                values["ringCount"] = m.Integer("ringCount", 0, kMaxGiantRingCount).value_or(0);
                values["delay"] = m.Number("delay", 0, NumberRule::Between(0, 10));
                return values;
            },
            [](const LevelObject& object, GameObject& placed) {
                // Untagged: the collectors leave it alone, only its own trigger counts.
                auto* trigger = placed.AddComponent<engine::BoxCollider>();
                trigger->isTrigger = true;
                trigger->size = kGiantRingTriggerSize;
                // With the full extents above, the box reaches from 0.15 to 2.75 over the ground,
                // 1.1 to either side and 0.25 before and behind.
                trigger->center = {0, kGiantRingHeight, 0};
                auto* giant = placed.AddComponent<GiantRingBehaviour>();
                // The renderer lives on the child object, so the behaviour on `placed` is handed
                // it here.
                giant->ringMesh = Show(placed, GiantRingMesh(), kGiantRingHeight);
                giant->RingCount = object.values["ringCount"].get<int>();
                giant->deleyBetweenCollect = object.values["delay"].get<float>();
                giant->WhoCanCollect = kPlayerMask;
            }};
}

}  // namespace

void AddPickupKinds(LevelObjectKinds& kinds) {
    // Names must be unique across all families in the list, not just among these three, since Add
    // asserts on a repeat.
    kinds.Add(RingKind());
    kinds.Add(DiamondKind());
    kinds.Add(GiantRingKind());
}

}  // namespace content
