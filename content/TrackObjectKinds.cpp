/*
 * Defines the level-file kinds for things on the track, each as a pair of functions: one reads and
 * checks the members of a level object into a json of plain values, the other turns those values
 * into components on the placed object. The readers write every key their builder looks up, with a
 * default or placeholder where the level gives nothing usable, so the builders index without
 * checking. Obstacle kinds are put together by ObstacleKind, which adds the shared damage and
 * movement members to the kind's own. Groups share the movement part; gates, multipliers and win
 * volumes stand alone. AddTrackObjectKinds registers them all.
 */
#include "content/TrackObjectKinds.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/TrackObjects.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Ease.h"
#include "track/Gate.h"
#include "track/GroundObsticle.h"
#include "track/HandSlapObsticle.h"
#include "track/LaserObsticle.h"
#include "track/LavaObsticle.h"
#include "track/MultyScore.h"
#include "track/Spliter.h"
#include "track/TrackMovers.h"
#include "track/TrackTriggers.h"
#include "track/WallObsticle.h"

namespace content {

using nlohmann::json;

namespace {

constexpr int kMaxCount = 1000;        // rings, damage, limits, multipliers
constexpr float kMaxTurn = 100000.0f;  // degrees

// An optional whole number from `low` to `high`.
int OptionalInteger(LevelMembers& m, std::string_view member, int low, int high, int fallback) {
    // Integer is asked only when the member is present. The fallback therefore serves two cases:
    // the member is absent, or it is there but gives no number in range.
    if (!m.Optional(member)) return fallback;
    return m.Integer(member, low, high).value_or(fallback);
}

// --- What every obstacle takes ---------------------------------------------------------------

void ReadHit(LevelMembers& m, json& values) {
    // Zero is allowed and means a harmless obstacle; AddMinusSign then leaves out the sign.
    values["damage"] = OptionalInteger(m, "damage", 0, kMaxCount, 2);
    values["destroyAfterHit"] = m.Flag("destroyAfterHit", true);
}

// "rotate": {"by": [x, y, z], "seconds": s, "ease": "linear", "loop": false}. It is read with
// a reader of its own, whose problems are reported at their paths below the object.
json ReadRotate(LevelMembers& m) {
    const json* rotate = m.Optional("rotate");
    // Null marks "no rotation". BuildMovers tells it from a real rotation with is_object, so the
    // key is there either way.
    if (!rotate) return nullptr;
    std::vector<LevelError> problems;
    LevelMembers r(*rotate, "rotate", problems);
    json values;
    // Stays in place unless all three elements pass, so BuildMovers can index 0 to 2 whatever the
    // level file held.
    values["by"] = {0, 0, 0};
    if (const json* by = r.Array("by")) {
        // The place and the real reason: the count, or the element that is wrong.
        bool ok = by->size() == 3;
        if (!ok) {
            r.Error("by", "must be three numbers, the degrees about x, y and z, not " +
                              std::to_string(by->size()) + (by->size() == 1 ? " element" : " elements"));
        }
        // `ok` in the condition ends the loop at the first bad element: [0, "a", "b"] reports
        // by[1] and nothing about by[2]. With a wrong count the loop does not run at all.
        for (size_t i = 0; ok && i < by->size(); ++i) {
            const json& degrees = (*by)[i];
            const std::string at = "by[" + std::to_string(i) + "]";
            if (!degrees.is_number()) {
                r.Error(at, "must be a number of degrees, not " + Quote(degrees));
                ok = false;
            } else if (!(std::abs(degrees.get<double>()) <= kMaxTurn)) {
                // The test above is written as a negated <= so that a NaN, for which every
                // comparison is false, lands here as well.
                r.Error(at, "must be a number from -100000 to 100000 (degrees), not " + degrees.dump());
                ok = false;
            }
        }
        if (ok) values["by"] = *by;
    }
    // Must be above zero, since it is the time a turn takes; 1 stands in when no valid number
    // comes back.
    values["seconds"] = r.Number("seconds", NumberRule::Above(0)).value_or(1);
    std::vector<std::string_view> eases;
    // The accepted names come from the tween library itself, so an ease added there can be used in
    // levels without a change here. Choice answers with an index into this same list.
    for (engine::tween::Ease ease : engine::tween::AllEases()) eases.push_back(engine::tween::EaseName(ease));
    values["ease"] = "linear";
    if (r.Optional("ease")) {
        if (const std::optional<int> ease = r.Choice("ease", eases)) values["ease"] = eases[*ease];
    }
    values["loop"] = r.Flag("loop", false);
    r.RejectUnknown();
    // Problems found by the inner reader sit in the local list and would be lost on return; this
    // hands them to the object's own reader with their paths.
    for (const LevelError& problem : problems) m.Error(problem.path, problem.reason);
    return values;
}

void ReadMovers(LevelMembers& m, json& values) {
    values["rotate"] = ReadRotate(m);
    // Zero, the default, means the object does not slide: BuildMovers adds a MoveBack only for a
    // speed above zero.
    values["moveBack"] = m.Number("moveBack", 0, NumberRule::Between(0, 100));
}

void BuildHit(const json& values, Obstacle& obstacle) {
    obstacle.damage = values["damage"].get<int>();
    obstacle.IsDestroyedAfterHit = values["destroyAfterHit"].get<bool>();
}

void BuildMovers(const json& values, engine::GameObject& placed) {
    // `values` is const here, and operator[] on a const json must not be given a missing key.
    // ReadMovers keeps to that by writing both "rotate" and "moveBack" even when the level names
    // neither.
    if (const json& rotate = values["rotate"]; rotate.is_object()) {
        auto* control = placed.AddComponent<ObjectRotateControl>();
        const json& by = rotate["by"];
        control->_rotateValue = {by[0].get<float>(), by[1].get<float>(), by[2].get<float>()};
        control->_rotateSpeed = rotate["seconds"].get<float>();
        // The name was taken from EaseName when the level was read, so the Linear fallback only
        // matters if the lookup back to an ease fails.
        control->_rotateEaseType = engine::tween::EaseFromName(rotate["ease"].get<std::string>())
                                       .value_or(engine::tween::Ease::Linear);
        control->_isLoop = rotate["loop"].get<bool>();
    }
    if (const float speed = values["moveBack"].get<float>(); speed > 0) {
        placed.AddComponent<MoveBack>()->speed = speed;
    }
    // Whatever moves carries the marker, for tools that look for the moving things of a level.
    if (placed.GetComponent<ObjectRotateControl>() || placed.GetComponent<MoveBack>())
        placed.AddComponent<Mover>();
}

// An obstacle kind: its own members, then the hit and the movers every obstacle takes.
LevelObjectKind ObstacleKind(std::string name, void (*read)(LevelMembers&, json&),
                             Obstacle* (*build)(const json&, engine::GameObject&)) {
    // The lambdas copy the two function pointers, so the kind can be kept and used long after this
    // call has returned. A capture by reference would dangle.
    return {std::move(name),
            [read](LevelMembers& m) {
                json values = json::object();
                read(m, values);
                ReadHit(m, values);
                ReadMovers(m, values);
                return values;
            },
            [build](const LevelObject& object, engine::GameObject& placed) {
                // The kind's own builder goes first because it creates the obstacle component that
                // BuildHit fills in. The movers need only the placed object, so they work the same
                // for each obstacle kind.
                Obstacle* obstacle = build(object.values, placed);
                BuildHit(object.values, *obstacle);
                BuildMovers(object.values, placed);
            }};
}

// --- The kinds -------------------------------------------------------------------------------

void ReadBlock(LevelMembers& m, json& values) {
    values["scale"] = m.Number("scale", 1, NumberRule::Between(0.2, 5));
}
Obstacle* BuildBlock(const json& values, engine::GameObject& placed) {
    // Scaling the placed object itself enlarges the collider and the visible body together, since
    // both are built in its local space.
    placed.GetTransform()->SetLocalScale(engine::Vec3(values["scale"].get<float>()));
    return BuildGroundObstacle(placed);
}

void ReadHandSlap(LevelMembers& m, json& values) {
    values["rotationForce"] = m.Number("rotationForce", 10, NumberRule::Between(-3600, 3600));
}
Obstacle* BuildHandSlapKind(const json& values, engine::GameObject& placed) {
    HandSlapObsticle* slap = BuildHandSlap(placed);
    slap->rotationForce = values["rotationForce"].get<float>();
    return slap;
}

void ReadLaser(LevelMembers& m, json& values) {
    values["width"] = m.Number("width", 1.8f, NumberRule::Above(0));
}
Obstacle* BuildLaserKind(const json& values, engine::GameObject& placed) {
    LaserObsticle* laser = BuildLaser(placed, values["width"].get<float>());
    // BuildLaser does not know the damage, so the sign is added here, where the value is at hand.
    // The label's text is not set in this step.
    if (engine::TextMesh* label = laser->ringDamageText.Get())
        AddMinusSign(*label, values["damage"].get<int>());
    return laser;
}

void ReadLava(LevelMembers& m, json& values) {
    values["length"] = m.Number("length", 2, NumberRule::Above(0));
    values["width"] = m.Number("width", 3.6f, NumberRule::Above(0));
    values["burnInterval"] = m.Number("burnInterval", 0.5f, NumberRule::Above(0, 60));
}
Obstacle* BuildLavaKind(const json& values, engine::GameObject& placed) {
    LavaObsticle* lava = BuildLava(placed, values["length"].get<float>(), values["width"].get<float>());
    // The label floats 1.2 above the patch, clear of the haze, whose top is at 0.6.
    AddDamageLabel(placed, {0, 1.2f, 0}, values["damage"].get<int>());
    lava->timeToTakeDamage = values["burnInterval"].get<float>();
    return lava;
}

void ReadWall(LevelMembers& m, json& values) {
    // Read with Integer directly, not through OptionalInteger: a wall has no default limit. The 0
    // only keeps the values complete when no number comes back.
    values["ringsLimit"] = m.Integer("ringsLimit", 0, kMaxCount).value_or(0);
    values["width"] = m.Number("width", 3.6f, NumberRule::Above(0));
    values["solid"] = m.Flag("solid", false);
}
Obstacle* BuildWallKind(const json& values, engine::GameObject& placed) {
    return BuildWall(placed, values["width"].get<float>(), values["ringsLimit"].get<int>(),
                     values["solid"].get<bool>());
}

LevelObjectKind GateKind() {
    return {"gate",
            [](LevelMembers& m) {
                json values = json::object();
                // The range runs through zero because one kind covers both the gates that give
                // rings and those that take them; BuildGate supplies a material for each sign.
                values["ringCount"] = m.Integer("ringCount", -kMaxCount, kMaxCount).value_or(0);
                values["width"] = m.Number("width", 1.8f, NumberRule::Above(0));
                values["delay"] = m.Number("delay", 0.02f, NumberRule::Between(0, 10));
                return values;
            },
            [](const LevelObject& object, engine::GameObject& placed) {
                Gate* gate = BuildGate(placed, object.values["width"].get<float>());
                gate->ringCount = object.values["ringCount"].get<int>();
                gate->DelayBetweenRingAdd = object.values["delay"].get<float>();
            }};
}

LevelObjectKind MultiplierKind() {
    return {"multiplier",
            [](LevelMembers& m) {
                json values = json::object();
                values["value"] = m.Integer("value", 1, kMaxCount).value_or(1);
                values["width"] = m.Number("width", 8, NumberRule::Above(0));
                return values;
            },
            [](const LevelObject& object, engine::GameObject& placed) {
                MultyScore* zone = BuildMultiplierZone(placed, object.values["width"].get<float>());
                zone->multiplicatorValue = object.values["value"].get<int>();
            }};
}

// A trigger across the track, 2 high and 1 deep: reaching it wins the level there and then,
// with the character's dance or without it.
LevelObjectKind WinKind() {
    return {"win",
            [](LevelMembers& m) {
                json values = json::object();
                values["width"] = m.Number("width", 8, NumberRule::Above(0));
                values["dance"] = m.Flag("dance", false);
                return values;
            },
            [](const LevelObject& object, engine::GameObject& placed) {
                auto* box = placed.AddComponent<engine::BoxCollider>();
                box->size = {object.values["width"].get<float>(), 2, 1};
                // Half the height, so the box stands on the ground and spans y from 0 to 2.
                box->center = {0, 1, 0};
                box->isTrigger = true;
                placed.AddComponent<WinLevel>()->IsDance = object.values["dance"].get<bool>();
            }};
}

// A group lays out its members round its spot (the level reader and builder see to them). It
// turns or slides like an obstacle, carrying them along; a split one hands them over to the
// scene root as the level starts, where each stands on its own.
LevelObjectKind GroupKind() {
    LevelObjectKind kind{"group",
                         [](LevelMembers& m) {
                             json values = json::object();
                             values["split"] = m.Flag("split", false);
                             ReadMovers(m, values);
                             // Checked after ReadMovers, which has filled in both keys. Any rotate
                             // object counts, even one with no turn in it, while "moveBack": 0 is
                             // the same as leaving it out and passes.
                             if (values["split"].get<bool>() &&
                                 (values["rotate"].is_object() || values["moveBack"].get<float>() > 0)) {
                                 m.Error(
                                     "split",
                                     "a split group hands its members to the scene root as the level "
                                     "starts, so it cannot turn or slide them; give the members their own "
                                     "rotate or moveBack");
                             }
                             return values;
                         },
                         [](const LevelObject& object, engine::GameObject& placed) {
                             BuildMovers(object.values, placed);
                             if (object.values["split"].get<bool>()) placed.AddComponent<Spliter>();
                         }};
    // Marks the kind as one that holds members. The initializer above sets only the name and the
    // two functions, so the flag has to be set afterwards.
    kind.group = true;
    return kind;
}

}  // namespace

void AddTrackObjectKinds(LevelObjectKinds& kinds) {
    kinds.Add(ObstacleKind("obstacle", &ReadBlock, &BuildBlock));
    kinds.Add(ObstacleKind("handSlap", &ReadHandSlap, &BuildHandSlapKind));
    kinds.Add(ObstacleKind("laser", &ReadLaser, &BuildLaserKind));
    kinds.Add(ObstacleKind("lava", &ReadLava, &BuildLavaKind));
    kinds.Add(ObstacleKind("wall", &ReadWall, &BuildWallKind));
    kinds.Add(GateKind());
    kinds.Add(MultiplierKind());
    kinds.Add(WinKind());
    kinds.Add(GroupKind());
}

}  // namespace content
