#include "content/LevelBuilder.h"

#include <cassert>
#include <string>

#include "content/Layers.h"
#include "content/LevelLayout.h"
#include "content/LevelObjectKinds.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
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

GameObject* Place(const std::string& name, Transform* parent, Vec3 position, float yaw) {
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetEulerAngles({0, yaw, 0});
    return object;
}

// Ground under a frame: a box whose top is the frame's surface.
GameObject* Ground(const std::string& name, Transform* parent, const PieceFrame& frame) {
    GameObject* object = Place(name, parent, frame.GroundCenter(), frame.Yaw());
    AddBox(*object, {frame.width, kGroundThickness, frame.length}, {0, -kGroundThickness * 0.5f, 0}, false);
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
    built.finish = Ground("Finish", built.root->GetTransform(), frame);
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
    built.finishEntry->AddComponent<EnterWinGameTrigger>()->PlayerCenterPosition = built.finishCenter->GetTransform();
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

}  // namespace

BuiltLevel BuildLevel(const LevelDefinition& level, const LevelObjectKinds& kinds) {
    const TrackLayout layout = LayOutTrack(level.track, level.finish);
    BuiltLevel built;
    built.root = GameObject::Create("Level");

    Transform* track = GameObject::Create("Track", built.root->GetTransform())->GetTransform();
    for (size_t i = 0; i < level.track.size(); ++i) {
        GameObject* piece = Ground(std::to_string(i), track, layout.pieces[i]);
        if (level.track[i].type == PieceType::Corner) BuildCorner(*piece, layout.pieces[i], level.track[i]);
        built.pieces.push_back(piece);
    }
    BuildFallVolume(built, level.fall, layout.bounds);
    BuildFinish(built, level.finish, layout.finish);

    Transform* objects = GameObject::Create("Objects", built.root->GetTransform())->GetTransform();
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const LevelObject& object = level.objects[i];
        const LevelObjectKind* kind = kinds.Find(object.kind);
        assert(kind && "a level is built with the kinds it was read with");
        const PieceFrame& frame = level.OnFinish(object) ? layout.finish : layout.pieces.at(object.piece);
        GameObject* placed = Place(std::to_string(i), objects, frame.At(object.at, object.side), frame.Yaw());
        if (kind) kind->build(object, *placed);
        built.objects.push_back(placed);
    }
    return built;
}

BuiltLevel BuildLevel(const LevelDefinition& level) {
    return BuildLevel(level, LevelObjectKinds::Builtin());
}

}  // namespace content
