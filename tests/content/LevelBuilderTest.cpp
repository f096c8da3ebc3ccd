// The objects a level definition builds, checked in world space.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "TestWorld.h"
#include "content/LevelBuilder.h"
#include "content/LevelFile.h"
#include "content/LevelLayout.h"
#include "content/Levels.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// The world-space box of an object's box collider, from its transform (independent of the
// physics engine's own bounds).
struct WorldBox {
    // By default the box is a single point at the origin, which is what BoxOf returns for an
    // object without a box collider.
    Vec3 min{0}, max{0};
    bool isTrigger = false;
};

// Moves the eight corners of the collider into world space and takes the smallest box along the
// axes that holds them. Pieces turn by quarter turns only, so this box is the piece's exact
// outline.
WorldBox BoxOf(GameObject* object) {
    auto* box = object->GetComponent<engine::BoxCollider>();
    EXPECT_NE(box, nullptr) << object->Name();
    if (!box) return {};
    // Starts inside out, so the first corner sets both ends.
    WorldBox out{Vec3(1e9f), Vec3(-1e9f), box->isTrigger};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number choose the side on x, y and z. Corner 5 is binary
        // 101 and gives (0.5, -0.5, 0.5); for a box of size (4, 1, 10) that is (2, -0.5, 5) from
        // its centre.
        const Vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
        const Vec3 p = object->GetTransform()->TransformPoint(box->center + box->size * sign);
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

// Room for the rounding that rotated transforms leave in coordinates of a few dozen units.
constexpr float kEps = 1e-4f;

// Each argument is evaluated once, and the do-while makes the macro a single statement. A bare
// braced list would be split at its commas, so fixed values are passed as Vec3(...). The message
// names the axis and the expression that differs.
#define EXPECT_VEC3_NEAR(actual, expected)                \
    do {                                                  \
        const Vec3 a_ = (actual), e_ = (expected);        \
        EXPECT_NEAR(a_.x, e_.x, kEps) << "x of " #actual; \
        EXPECT_NEAR(a_.y, e_.y, kEps) << "y of " #actual; \
        EXPECT_NEAR(a_.z, e_.z, kEps) << "z of " #actual; \
    } while (0)

// Holds one level through its stages: Build turns JSON into a checked definition, builds it in the
// test world and leaves the results in level and built, which the tests then measure.
class LevelBuilder : public ::testing::Test {
protected:
    // Reads and builds a level document.
    void Build(const nlohmann::json& document) {
        // The document is turned into text first, so the tests go through the reading and checking
        // of level text and not only through the builder.
        const content::LevelLoad load = content::LoadLevelText(document.dump(), "test.json", kinds);
        // ASSERT_TRUE can be used only in a function that returns void, so Build hands its results
        // over through the members.
        ASSERT_TRUE(load.level) << (load.errors.empty() ? "" : load.errors[0].Message());
        level = *load.level;
        w.BuildScene([&] { built = content::BuildLevel(level, kinds); });
    }
    // The path may go down several levels, as in "Objects/0". A missing child fails the test under
    // its path and returns null.
    GameObject* Child(GameObject* parent, const std::string& path) {
        engine::Transform* t = parent->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->GetGameObject() : nullptr;
    }

    TestWorld w;
    // The loader and the builder get this same set, so any object the loader accepts has a kind
    // that can build it.
    content::LevelObjectKinds kinds = leveltest::MarkerKinds();
    content::LevelDefinition level;
    content::BuiltLevel built;
};

TEST_F(LevelBuilder, PiecesLieHeadToTailFacingAlongTheTrack) {
    Build(leveltest::BaseLevel());
    struct Expected {
        Vec3 min, max;  // of the ground, y from -1 to 0
        Vec3 forward;
    };
    // The right corner is entered at z = 10 and left at x = 2 along z = 12, so the next straight
    // fills x 2..8. The bridge is 1.2 wide: 12 - 0.5 = 11.5, and 0.6 to each side gives z
    // 10.9..12.1. The left corner is centred on z = 12 again, so a bridge's shift does not carry
    // over to the pieces after it.
    const Expected pieces[] = {
        {{-2, -1, 0}, {2, 0, 10}, {0, 0, 1}},         // straight
        {{-2, -1, 10}, {2, 0, 14}, {0, 0, 1}},        // right corner, entered heading +z
        {{2, -1, 10}, {8, 0, 14}, {1, 0, 0}},         // straight, heading +x
        {{8, -1, 10.9f}, {14, 0, 12.1f}, {1, 0, 0}},  // bridge, 0.5 to the right (-z) of z = 12
        {{14, -1, 10}, {18, 0, 14}, {1, 0, 0}},       // left corner
        {{14, -1, 14}, {18, 0, 20}, {0, 0, 1}},       // straight, heading +z again
    };
    ASSERT_EQ(built.pieces.size(), std::size(pieces));
    GameObject* track = Child(built.root, "Track");
    for (size_t i = 0; i < std::size(pieces); ++i) {
        SCOPED_TRACE(i);
        // Pieces are named by their place in the track, starting at "0", so the hierarchy and
        // built.pieces must agree in order.
        ASSERT_EQ(Child(track, std::to_string(i)), built.pieces[i]);
        const WorldBox box = BoxOf(built.pieces[i]);
        EXPECT_FALSE(box.isTrigger);
        EXPECT_VEC3_NEAR(box.min, pieces[i].min);
        EXPECT_VEC3_NEAR(box.max, pieces[i].max);
        EXPECT_VEC3_NEAR(built.pieces[i]->GetTransform()->Forward(), pieces[i].forward);
    }
    // The bridge is narrower than the lane at spawn.
    const WorldBox bridge = BoxOf(built.pieces[3]);
    EXPECT_LT(bridge.max.z - bridge.min.z, content::kSpawnLaneWidth);
}

TEST_F(LevelBuilder, ACornerTurnsByNinetyDegreesAndMarksTheNewLaneOnTheOtherAxis) {
    // Right, right, left, left: heading +z, +x, -z, +x, +z.
    Build(nlohmann::json::parse(R"({
        "version": 1, "name": "U", "fall": {"depth": 3}, "finish": {"length": 12, "width": 8},
        "track": [
            {"type": "straight", "length": 10, "width": 4}, {"type": "corner", "turn": "right"},
            {"type": "straight", "length": 6, "width": 4}, {"type": "corner", "turn": "right"},
            {"type": "straight", "length": 4, "width": 4}, {"type": "corner", "turn": "left"},
            {"type": "straight", "length": 4, "width": 4}, {"type": "corner", "turn": "left", "laneWidth": 3},
            {"type": "straight", "length": 10, "width": 4}]})"));
    // The expected values for one corner, which is given by its index in the track.
    struct Corner {
        size_t piece;
        Vec3 after;               // the next piece's heading
        Vec3 minClamp, maxClamp;  // at the exit of the square, across the new heading
        Vec3 turnMin, turnMax;    // the trigger: the far half of the square
    };
    // The second corner is the square x 8..12, z 10..14. Entered heading +x, its far half is x
    // 10..12, and it is left at z = 10. Without a laneWidth the clamps lie 1.8 to each side of the
    // middle, here 8.2 and 11.8; the last corner's laneWidth of 3 gives 1.5, so 16.5 and 19.5
    // around x = 18. MinClamp has the smaller coordinate whichever way the track turns.
    const Corner corners[] = {
        {1, {1, 0, 0}, {2, 0, 10.2f}, {2, 0, 13.8f}, {-2, 0, 12}, {2, 2, 14}},
        {3, {0, 0, -1}, {8.2f, 0, 10}, {11.8f, 0, 10}, {10, 0, 10}, {12, 2, 14}},
        {5, {1, 0, 0}, {12, 0, 2.2f}, {12, 0, 5.8f}, {8, 0, 2}, {12, 2, 4}},
        {7, {0, 0, 1}, {16.5f, 0, 6}, {19.5f, 0, 6}, {18, 0, 2}, {20, 2, 6}},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.piece);
        GameObject* corner = built.pieces[c.piece];
        // A corner keeps the heading it is entered with, and the new heading shows on the piece
        // after it.
        const Vec3 before = corner->GetTransform()->Forward();
        const Vec3 after = built.pieces[c.piece + 1]->GetTransform()->Forward();
        EXPECT_VEC3_NEAR(after, c.after);
        EXPECT_NEAR(glm::dot(before, after), 0, kEps);  // a quarter turn
        // The sign comes from the cross product: entering along +z and leaving along +x, a right
        // turn, gives y = +1, and a left turn gives -1.
        const float turn = level.track[c.piece].turn == content::Turn::Right ? 1.0f : -1.0f;
        EXPECT_NEAR(glm::cross(before, after).y, turn, kEps);  // to the named side

        EXPECT_VEC3_NEAR(Child(corner, "MinClamp")->GetTransform()->Position(), c.minClamp);
        EXPECT_VEC3_NEAR(Child(corner, "MaxClamp")->GetTransform()->Position(), c.maxClamp);
        const WorldBox trigger = BoxOf(Child(corner, "Turn"));
        EXPECT_TRUE(trigger.isTrigger);
        EXPECT_VEC3_NEAR(trigger.min, c.turnMin);
        EXPECT_VEC3_NEAR(trigger.max, c.turnMax);
    }
}

TEST_F(LevelBuilder, TheFinishEndsTheTrackAndTheFallVolumeLiesBelowEverything) {
    Build(leveltest::BaseLevel());
    // The finish platform, x 12..20, z 20..32, with its triggers across it.
    EXPECT_EQ(GameObject::Find("Finish"), built.finish);
    // The last straight ends at z = 20 around x = 16. From there the platform runs 12 further and
    // 4 to each side, so it is wider than the track that leads to it.
    const WorldBox finish = BoxOf(built.finish);
    EXPECT_FALSE(finish.isTrigger);
    EXPECT_VEC3_NEAR(finish.min, Vec3(12, -1, 20));
    EXPECT_VEC3_NEAR(finish.max, Vec3(20, 0, 32));
    struct Part {
        const char* name;
        GameObject* object;
        Vec3 min, max;
        bool isTrigger;
    };
    // The entry trigger covers the first unit of the platform and the centre trigger one unit
    // around z = 23. The stop wall covers the last unit, and it alone is solid, so it blocks where
    // the others only report.
    const Part parts[] = {
        {"FinishEntry", built.finishEntry, {12, 0, 20}, {20, 2, 21}, true},
        {"FinishCenter", built.finishCenter, {12, 0, 22.5f}, {20, 2, 23.5f}, true},
        {"StopWall", built.stopWall, {12, 0, 31}, {20, 3, 32}, false},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        EXPECT_EQ(GameObject::Find(part.name), part.object);
        EXPECT_EQ(part.object->GetTransform()->Parent(), built.finish->GetTransform());
        const WorldBox box = BoxOf(part.object);
        EXPECT_EQ(box.isTrigger, part.isTrigger);
        EXPECT_VEC3_NEAR(box.min, part.min);
        EXPECT_VEC3_NEAR(box.max, part.max);
    }
    // The object itself lies on the ground, although its trigger box reaches from 0 up to 2.
    EXPECT_VEC3_NEAR(built.finishCenter->GetTransform()->Position(), Vec3(16, 0, 23));

    // Top 3 below the ground, reaching 10 beyond all of it (x -2..20, z 0..32).
    EXPECT_EQ(GameObject::Find("FallVolume"), built.fallVolume);
    const WorldBox fall = BoxOf(built.fallVolume);
    EXPECT_TRUE(fall.isTrigger);
    // The margin of 10 gives -2 - 10 = -12 and 0 - 10 = -10 at the near ends, and 20 + 10 = 30 and
    // 32 + 10 = 42 at the far ones. The volume is 10 thick, from -3 down to -13.
    EXPECT_VEC3_NEAR(fall.min, Vec3(-12, -13, -10));
    EXPECT_VEC3_NEAR(fall.max, Vec3(30, -3, 42));
    for (GameObject* ground : built.pieces) {
        const WorldBox box = BoxOf(ground);
        // The volume's top stays under the underside of the ground, so a body standing on a piece
        // cannot touch it.
        EXPECT_LT(fall.max.y, box.min.y);
        EXPECT_LE(fall.min.x, box.min.x);
        EXPECT_GE(fall.max.x, box.max.x);
        EXPECT_LE(fall.min.z, box.min.z);
        EXPECT_GE(fall.max.z, box.max.z);
    }
}

TEST_F(LevelBuilder, PlacedObjectsStandOnTheirPieceAndTheirKindBuildsThem) {
    nlohmann::json doc = leveltest::BaseLevel();
    doc["objects"] = nlohmann::json::parse(R"([
        {"kind": "marker", "piece": 3, "at": 2, "side": 0.3, "size": 2, "label": "onBridge"},
        {"kind": "marker", "piece": 0, "at": 10, "side": -2, "size": 1},
        {"kind": "marker", "piece": "finish", "at": 5, "side": 1, "size": 1, "label": "onFinish"}
    ])");
    Build(doc);
    struct Expected {
        Vec3 position, forward;
        // The child the marker kind adds, named after the object's label, or "none" when it has no
        // label.
        const char* child;
    };
    // The side is measured from the track's middle line at z = 12 and not from the shifted bridge
    // at 11.5, hence 11.7. A negative side goes left, so -2 at the end of the first piece is its
    // left edge. On the finish, 5 along from z = 20 and 1 to the right of x = 16 give (17, 0, 25).
    const Expected objects[] = {
        {{10, 0, 11.7f}, {1, 0, 0}, "onBridge"},  // 2 along +x from (8, 0, 12), 0.3 to the right (-z)
        {{-2, 0, 10}, {0, 0, 1}, "none"},
        {{17, 0, 25}, {0, 0, 1}, "onFinish"},
    };
    ASSERT_EQ(built.objects.size(), std::size(objects));
    for (size_t i = 0; i < std::size(objects); ++i) {
        SCOPED_TRACE(i);
        GameObject* object = built.objects[i];
        EXPECT_EQ(Child(built.root, "Objects/" + std::to_string(i)), object);
        EXPECT_VEC3_NEAR(object->GetTransform()->Position(), objects[i].position);
        EXPECT_VEC3_NEAR(object->GetTransform()->Forward(), objects[i].forward);
        EXPECT_NE(object->GetTransform()->Find(objects[i].child), nullptr);
    }
    // The marker's size of 2 became its scale, which shows that its kind went to work on the
    // placed object.
    EXPECT_VEC3_NEAR(built.objects[0]->GetTransform()->LocalScale(), Vec3(2));
}

// Remembers who fell into the volume it sits on.
class FallRecorder : public engine::Behaviour {
public:
    // Holds one name per entry into the volume, in order, so dropped bodies need different names
    // to be told apart.
    std::vector<std::string> entered;
    void OnTriggerEnter(engine::Collider* other) override {
        entered.push_back(other->GetGameObject()->Name());
    }
};

TEST_F(LevelBuilder, TheGroundCarriesABodyAndTheFallVolumeCatchesOneBesideTheBridge) {
    Build(leveltest::BaseLevel());
    auto* recorder = built.fallVolume->AddComponent<FallRecorder>();
    auto drop = [&](const char* name, Vec3 at) {
        GameObject* body = w.Create(name);
        body->GetTransform()->SetPosition(at);
        body->AddComponent<engine::Rigidbody>();
        // With a radius of 0.5, a ball at rest on the ground at y = 0 has its centre at 0.5, the
        // height expected below.
        body->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        return body;
    };
    GameObject* onGround = drop("OnGround", {0, 1, 5});
    GameObject* onBridge = drop("OnBridge", {11, 1, 11.5f});
    // The ball reaches only to z = 10.5, so it misses the bridge's edge by 0.4 and falls past it.
    GameObject* besideBridge = drop("BesideBridge", {11, 1, 10});  // the bridge starts at z = 10.9
    w.Simulate(2.0);
    EXPECT_NEAR(onGround->GetTransform()->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(onBridge->GetTransform()->Position().y, 0.5f, 0.05f);
    EXPECT_LT(besideBridge->GetTransform()->Position().y, -3.0f);
    // The whole list is compared, so this also shows that the two resting balls stayed out and
    // that the falling one was reported once.
    EXPECT_EQ(recorder->entered, std::vector<std::string>{"BesideBridge"});

    // Every piece is solid across its whole width, and only there.
    engine::RaycastHit hit;
    for (GameObject* piece : built.pieces) {
        const WorldBox box = BoxOf(piece);
        // A point 0.05 inside one corner of the piece. On the left corner piece it lies over the
        // Turn trigger as well, so the ray has to pass through that and hit the ground.
        const Vec3 inside{box.max.x - 0.05f, 5, box.min.z + 0.05f};
        ASSERT_TRUE(engine::Physics::Raycast(inside, {0, -1, 0}, 10, hit)) << piece->Name();
        EXPECT_EQ(hit.collider->GetGameObject(), piece);
        EXPECT_NEAR(hit.point.y, 0, kEps);
    }
}

// Every object of every shipped level is placed exactly, to the bit, where SetPosition and
// SetEulerAngles would put it under the level's "Objects", before its kind builds it.
TEST(LevelBuilderPlacement, EveryShippedObjectIsPlacedAsSetPositionAndSetEulerAnglesPlaceIt) {
    const content::LevelFolderLoad shipped = content::LoadLevelFolder(
        content::LevelsFolder(RINGRUN_CONTENT_DIR), content::LevelObjectKinds::Builtin());
    ASSERT_TRUE(shipped.Ok());
    // Without levels the loop below would check nothing and still pass.
    ASSERT_FALSE(shipped.levels.empty());
    // The builtin kinds, each noting the pose its object was placed with.
    struct Placed {
        GameObject* object;
        Vec3 position;
        engine::Quat rotation;
    };
    // The wrapped kinds write here through a reference, so it is declared before them and outlives
    // them.
    std::vector<Placed> placed;
    content::LevelObjectKinds noting;
    for (const std::string& name : content::LevelObjectKinds::Builtin().Names()) {
        content::LevelObjectKind kind = *content::LevelObjectKinds::Builtin().Find(name);
        // The capture copies the original build function before the assignment replaces it. The
        // pose is noted first, because the original may move, turn or scale the object.
        kind.build = [&placed, build = kind.build](const content::LevelObject& object, GameObject& at) {
            const engine::Transform* t = at.GetTransform();
            placed.push_back({&at, t->LocalPosition(), t->LocalRotation()});
            build(object, at);
        };
        noting.Add(std::move(kind));
    }
    // Compares the stored bits of every component, three for a position and four for a rotation. A
    // difference in the last digit fails, and so does 0 against -0, which == would treat as equal.
    const auto bits = [](auto v) {
        std::vector<uint32_t> out;
        for (int i = 0; i < v.length(); ++i) out.push_back(std::bit_cast<uint32_t>(v[i]));
        return out;
    };
    for (const content::LevelDefinition& level : shipped.levels) {
        SCOPED_TRACE(level.name);
        TestWorld w;
        // The last level's entries point to objects of a world that is gone, so the list starts
        // empty for each level.
        placed.clear();
        content::BuiltLevel built;
        w.BuildScene([&] { built = content::BuildLevel(level, noting); });
        const content::TrackLayout layout = content::LayOutTrack(level.track, level.finish);
        engine::Transform* objects = built.root->GetTransform()->Find("Objects");
        ASSERT_NE(objects, nullptr);
        size_t next = 0;  // members are noted too, after their group
        for (size_t i = 0; i < level.objects.size(); ++i) {
            SCOPED_TRACE(i);
            const content::LevelObject& object = level.objects[i];
            while (next < placed.size() && placed[next].object != built.objects[i]) ++next;
            // The search carries on from the previous match, so the objects must be built in the
            // order of the level. An object that was not noted runs the search to the end and
            // fails here.
            ASSERT_LT(next, placed.size());
            // An object on the finish has no track piece to look up, so that case has to be
            // decided before the piece index is used.
            const content::PieceFrame& frame =
                level.OnFinish(object) ? layout.finish : layout.pieces.at(object.piece);
            // The probe has the same parent as the real object and is placed through the
            // world-space setters. The local values it ends up with are therefore the reference to
            // compare with.
            engine::Transform* probe = GameObject::Create("Probe", objects)->GetTransform();
            probe->SetPosition(frame.At(object.at, object.side));
            probe->SetEulerAngles({0, frame.Yaw(), 0});
            EXPECT_EQ(bits(placed[next].position), bits(probe->LocalPosition()));
            EXPECT_EQ(bits(placed[next].rotation), bits(probe->LocalRotation()));
        }
    }
}

}  // namespace
