#include "content/LevelBuilder.h"

#include <cassert>
#include <cmath>
#include <string>

#include "content/Layers.h"
#include "content/LevelLayout.h"
#include "content/LevelObjectKinds.h"
#include "content/SceneNames.h"
#include "content/SceneryClearance.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "levels/LevelPath.h"
#include "track/TrackMovers.h"
#include "track/TrackTriggers.h"

namespace content {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

// The one place the builder makes physics shapes. `size` is the full extent, `center` in the
// object's local space.
void AddBox(GameObject& object, Vec3 size, Vec3 center, bool isTrigger) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = isTrigger;
}

// A parent's pose turned round once for all the objects placed under it: the parent stays
// where it is while they are placed, so each one is set exactly as SetPosition and
// SetEulerAngles would set it, without inverting the parent again.
struct ParentSpace {
    explicit ParentSpace(Transform* parent)
        : parent(parent),
          toLocal(glm::inverse(parent->LocalToWorld())),
          unturn(glm::inverse(parent->Rotation())) {}
    // The turn for a yaw; the objects of one piece share its yaw, so the last one is kept.
    engine::Quat Turn(float yaw) {
        // The same float to the bit: -0 is not 0 here.
        if (!hasTurn || yaw != lastYaw || std::signbit(yaw) != std::signbit(lastYaw)) {
            lastYaw = yaw;
            lastTurn = engine::math::FromEuler({0, yaw, 0});
            hasTurn = true;
        }
        return lastTurn;
    }

    Transform* parent;
    engine::Mat4 toLocal;
    engine::Quat unturn;
    bool hasTurn = false;
    float lastYaw = 0;
    engine::Quat lastTurn{1, 0, 0, 0};
};

GameObject* Place(const std::string& name, ParentSpace& space, Vec3 position, float yaw) {
    GameObject* object = GameObject::Create(name, space.parent);
    Transform* t = object->GetTransform();
    t->SetLocalPosition(Vec3(space.toLocal * engine::Vec4(position, 1)));
    t->SetLocalRotation(space.unturn * space.Turn(yaw));
    return object;
}

GameObject* Place(const std::string& name, Transform* parent, Vec3 position, float yaw) {
    ParentSpace space(parent);
    return Place(name, space, position, yaw);
}

// The ground's look: a unit box whose top is the full colour and whose sides are darker, so a
// track reads clearly against the water and the fog below; one mesh for every piece, so the
// whole track is one draw call.
const std::shared_ptr<const engine::Mesh>& GroundMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        engine::Mesh box = engine::Primitives::Box(Vec3(1));
        box.name = "Ground";
        box.colors.resize(box.vertices.size());
        for (size_t i = 0; i < box.vertices.size(); ++i) {
            const bool top = box.normals[i].y > 0.5f;
            box.colors[i] = top ? engine::Color{1, 1, 1, 1} : engine::Color{0.90f, 0.86f, 0.92f, 1};
        }
        return std::make_shared<const engine::Mesh>(std::move(box));
    }();
    return mesh;
}

std::shared_ptr<engine::Material> GroundMaterial(const char* name, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = color;
    return material;
}

const std::shared_ptr<engine::Material>& TrackMaterial() {
    static const auto material = GroundMaterial("Track", {1.0f, 0.66f, 0.72f, 1});
    return material;
}

const std::shared_ptr<engine::Material>& FinishMaterial() {
    static const auto material = GroundMaterial("Finish", {1.0f, 0.88f, 0.42f, 1});
    return material;
}

// Ground under a frame: a box whose top is the frame's surface, and a child "Surface" that
// shows it (the box scaled to the collider's size; the piece itself is not scaled).
GameObject* Ground(const std::string& name, Transform* parent, const PieceFrame& frame,
                   const std::shared_ptr<engine::Material>& material) {
    GameObject* object = Place(name, parent, frame.GroundCenter(), frame.Yaw());
    const Vec3 size{frame.width, kGroundThickness, frame.length};
    const Vec3 center{0, -kGroundThickness * 0.5f, 0};
    AddBox(*object, size, center, false);
    GameObject* surface = GameObject::Create("Surface", object->GetTransform());
    surface->GetTransform()->SetLocalPosition(center);
    surface->GetTransform()->SetLocalScale(size);
    surface->AddComponent<engine::MeshRenderer>(GroundMesh(), material);
    return object;
}

// A corner's trigger over the far half of its square, so that the character, which turns in
// an arc, comes out of the turn near the middle of the new lane; and the new lane's markers at
// the square's exit.
void BuildCorner(GameObject& corner, const PieceFrame& frame, const TrackPiece& piece) {
    Transform* t = corner.GetTransform();
    GameObject* turn = GameObject::Create("Turn", t);
    turn->GetTransform()->SetLocalPosition({0, 0, frame.length * 0.25f});
    AddBox(*turn, {frame.width, kTriggerHeight, frame.length * 0.5f}, {0, kTriggerHeight * 0.5f, 0}, true);
    auto* trigger = turn->AddComponent<RotationTrigger>();
    trigger->WhoCanInteract = kPlayerMask;
    trigger->isTurnRight = piece.turn == Turn::Right;

    const Heading exitHeading = frame.heading + (piece.turn == Turn::Right ? 1 : -1);
    const Vec3 exit = frame.At(frame.length * 0.5f, 0) + HeadingForward(exitHeading) * (frame.length * 0.5f);
    // Across the new heading lies the old heading's axis.
    const Vec3 across = frame.Forward() * (piece.laneWidth * 0.5f);
    const Vec3 axis = glm::abs(frame.Forward());
    const bool forwardIsLower = glm::dot(exit + across, axis) < glm::dot(exit - across, axis);
    Transform* minClamp = GameObject::Create("MinClamp", t)->GetTransform();
    minClamp->SetPosition(forwardIsLower ? exit + across : exit - across);
    Transform* maxClamp = GameObject::Create("MaxClamp", t)->GetTransform();
    maxClamp->SetPosition(forwardIsLower ? exit - across : exit + across);
    trigger->MinClamp = minClamp;
    trigger->MaxClamp = maxClamp;
}

void BuildFinish(BuiltLevel& built, const FinishDefinition& finish, const PieceFrame& frame) {
    built.finish = Ground(std::string(names::kFinish), built.root->GetTransform(), frame, FinishMaterial());
    Transform* t = built.finish->GetTransform();
    const float start = -frame.length * 0.5f;  // local z of the platform's start
    auto across = [&](const char* name, float z, float height, float depth, bool isTrigger) {
        GameObject* object = GameObject::Create(name, t);
        object->GetTransform()->SetLocalPosition({0, 0, z});
        AddBox(*object, {frame.width, height, depth}, {0, height * 0.5f, 0}, isTrigger);
        return object;
    };
    built.finishEntry =
        across("FinishEntry", start + kFinishTriggerDepth * 0.5f, kTriggerHeight, kFinishTriggerDepth, true);
    built.finishCenter =
        across("FinishCenter", start + finish.center, kTriggerHeight, kFinishTriggerDepth, true);
    built.stopWall =
        across("StopWall", -start - kStopWallDepth * 0.5f, kStopWallHeight, kStopWallDepth, false);
    built.finishEntry->AddComponent<EnterWinGameTrigger>()->PlayerCenterPosition =
        built.finishCenter->GetTransform();
    built.finishCenter->AddComponent<EnterCenterTrigger>();
    built.stopWall->AddComponent<StopWallTrigger>();
}

void BuildFallVolume(BuiltLevel& built, const FallVolumeDefinition& fall, const GroundRect& bounds) {
    const Vec3 center{(bounds.minX + bounds.maxX) * 0.5f, -fall.depth - kFallVolumeThickness * 0.5f,
                      (bounds.minZ + bounds.maxZ) * 0.5f};
    built.fallVolume = Place("FallVolume", built.root->GetTransform(), center, 0);
    const Vec3 size{bounds.maxX - bounds.minX + 2 * fall.margin, kFallVolumeThickness,
                    bounds.maxZ - bounds.minZ + 2 * fall.margin};
    AddBox(*built.fallVolume, size, Vec3{0}, true);
    built.fallVolume->AddComponent<FallDown>();
}

// The centre line from the start to the stop wall's face, through the middle of each corner:
// what the HUD's progress bar measures against.
void BuildPath(BuiltLevel& built, const LevelDefinition& level, const TrackLayout& layout) {
    auto* path = built.root->AddComponent<LevelPath>();
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
        const PieceFrame& piece = layout.pieces[i];
        path->points.push_back(piece.entry);
        // A corner is entered along one heading and left from its middle along the next.
        if (level.track[i].type == PieceType::Corner)
            path->points.push_back(piece.At(piece.length * 0.5f, 0));
    }
    path->points.push_back(layout.finish.entry);
    path->points.push_back(layout.finish.At(layout.finish.length - kStopWallDepth, 0));
}

}  // namespace

BuiltLevel BuildLevel(const LevelDefinition& level, const LevelObjectKinds& kinds) {
    const TrackLayout layout = LayOutTrack(level.track, level.finish);
    BuiltLevel built;
    built.root = GameObject::Create(std::string(names::kLevel));

    Transform* track =
        GameObject::Create(std::string(names::kTrack), built.root->GetTransform())->GetTransform();
    for (size_t i = 0; i < level.track.size(); ++i) {
        GameObject* piece = Ground(std::to_string(i), track, layout.pieces[i], TrackMaterial());
        if (level.track[i].type == PieceType::Corner) BuildCorner(*piece, layout.pieces[i], level.track[i]);
        built.pieces.push_back(piece);
    }
    BuildFallVolume(built, level.fall, layout.bounds);
    BuildFinish(built, level.finish, layout.finish);
    auto* clearance = built.root->AddComponent<SceneryClearance>();
    for (const PieceFrame& piece : layout.pieces) clearance->ground.push_back(piece.Ground());
    clearance->ground.push_back(layout.finish.Ground());
    BuildPath(built, level, layout);

    Transform* objects =
        GameObject::Create(std::string(names::kObjects), built.root->GetTransform())->GetTransform();
    ParentSpace objectSpace(objects);
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const LevelObject& object = level.objects[i];
        const LevelObjectKind* kind = kinds.Find(object.kind);
        assert(kind && "a level is built with the kinds it was read with");
        const PieceFrame& frame = level.OnFinish(object) ? layout.finish : layout.pieces.at(object.piece);
        GameObject* placed =
            Place(std::to_string(i), objectSpace, frame.At(object.at, object.side), frame.Yaw());
        if (kind) kind->build(object, *placed);
        // A group's members stand round it, facing its way; named after the group, so that
        // they keep telling where they came from when a split group hands them to the root.
        for (size_t j = 0; j < object.members.size(); ++j) {
            const LevelObject& member = object.members[j];
            GameObject* child =
                GameObject::Create(std::to_string(i) + "." + std::to_string(j), placed->GetTransform());
            child->GetTransform()->SetLocalPosition({member.side - object.side, 0, member.at - object.at});
            if (member.pinned) {
                child->GetTransform()->SetPosition({0, 0, 0});
                child->AddComponent<DoNotMove>();
            }
            if (member.upright) child->AddComponent<LocalRotationSetZero>();
            if (const LevelObjectKind* memberKind = kinds.Find(member.kind))
                memberKind->build(member, *child);
        }
        built.objects.push_back(placed);
    }
    return built;
}

BuiltLevel BuildLevel(const LevelDefinition& level) {
    return BuildLevel(level, LevelObjectKinds::Builtin());
}

}  // namespace content
