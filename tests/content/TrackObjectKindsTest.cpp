// The track-object kinds of the level file: their members and defaults, the objects they
// build, and a character walking down the middle of a level full of them.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../src/track/TrackGame.h"
#include "LevelTestSupport.h"
#include "TestWorld.h"
#include "content/LevelBuilder.h"
#include "content/LevelFile.h"
#include "content/LevelObjectKinds.h"
#include "content/TrackObjects.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "track/Destroyeble.h"
#include "track/Gate.h"
#include "track/GroundObsticle.h"
#include "track/HandSlapObsticle.h"
#include "track/LaserObsticle.h"
#include "track/LavaObsticle.h"
#include "track/MultyScore.h"
#include "track/TrackMovers.h"
#include "track/TrackTriggers.h"
#include "track/WallObsticle.h"

namespace {

using content::LevelLoad;
using engine::GameObject;
using engine::Vec3;
using nlohmann::json;

using leveltest::Describe;
using leveltest::LoadWithObjects;

// Takes the track-object kinds from JSON to play: first the values each kind hands its builder,
// then the errors for bad members, then the components built from those values, and last a whole
// run along a level. The first two tests only load and need no world. The TrackObjectsBuilt tests
// call Build first and then reach components through On, by the object's position in the list. The
// final test loads a document of its own and lets physics and the triggers do the work.
TEST(TrackObjectKinds, EachKindFillsInItsDefaults) {
    struct Case {
        const char* object;
        const char* values;  // what the kind hands its builder
    };
    // The defaults shared by the kinds that deal damage. The text has no braces because it is
    // spliced into a case's object in place of the marker HIT.
    const char* hit = R"("damage": 2, "destroyAfterHit": true, "rotate": null, "moveBack": 0)";
    // The gate, the multiplier and the win take none of the shared hit members, so their values
    // leave out the marker. The last case writes those members out in full, since it sets two of
    // them itself; it also shows that a rotation given only "by" and "seconds" gets linear easing
    // and no loop.
    const Case cases[] = {
        {R"({"kind": "obstacle"})", R"({"scale": 1, HIT})"},
        {R"({"kind": "handSlap"})", R"({"rotationForce": 10, HIT})"},
        {R"({"kind": "laser"})", R"({"width": 1.8, HIT})"},
        {R"({"kind": "lava"})", R"({"length": 2, "width": 3.6, "burnInterval": 0.5, HIT})"},
        {R"({"kind": "wall", "ringsLimit": 3})", R"({"ringsLimit": 3, "width": 3.6, "solid": false, HIT})"},
        {R"({"kind": "gate", "ringCount": -3})", R"({"ringCount": -3, "width": 1.8, "delay": 0.02})"},
        {R"({"kind": "multiplier", "value": 4})", R"({"value": 4, "width": 8})"},
        {R"({"kind": "win"})", R"({"width": 8, "dance": false})"},
        {R"({"kind": "obstacle", "rotate": {"by": [0, 360, 0], "seconds": 2}, "moveBack": 1.5})",
         R"({"scale": 1, "damage": 2, "destroyAfterHit": true, "moveBack": 1.5,
             "rotate": {"by": [0, 360, 0], "seconds": 2, "ease": "linear", "loop": false}})"},
    };
    for (const Case& c : cases) {
        json object = json::parse(c.object);
        // Position members are added here for all cases, and don't appear in the expected values:
        // a kind's values hold only its own members.
        object["piece"] = 0;
        object["at"] = 5;
        const LevelLoad load = LoadWithObjects(json::array({object}));
        ASSERT_TRUE(load.level) << c.object << Describe(load);
        std::string values = c.values;
        // Must run before the parse, as the text isn't JSON while the marker is in it. The 3 is
        // the marker's length.
        if (const size_t at = values.find("HIT"); at != std::string::npos) values.replace(at, 3, hit);
        const json expected = json::parse(values);
        const json& got = load.level->objects[0].values;
        for (const auto& [name, value] : expected.items()) {
            ASSERT_TRUE(got.contains(name)) << c.object << ": " << name;
            // Numbers are compared with a tolerance because one that passed through a float comes
            // back slightly off: 1.8 reads as about 1.79999995.
            if (value.is_number()) {
                EXPECT_NEAR(got[name].get<double>(), value.get<double>(), 1e-6) << c.object << ": " << name;
            } else {
                // Booleans, null and the nested rotation are compared exactly; the rotation's
                // numbers here, 360 and 2, are whole and survive a float unchanged.
                EXPECT_EQ(got[name], value) << c.object << ": " << name;
            }
        }
        // The loop proves that each expected member is there; equal sizes then prove that there
        // are no others.
        EXPECT_EQ(got.size(), expected.size()) << c.object << ": " << got.dump();
    }
}

TEST(TrackObjectKinds, TheirMembersAreCheckedWithTheirPaths) {
    struct Broken {
        const char* object;
        const char* path;
        const char* reason;  // part of the reason
    };
    // The path must point at the innermost thing that is wrong. In "by": [0, 200000, 0] only the
    // second number is out of range, so the path ends in by[1], counting from zero. In "by": [0,
    // 90] no single element is at fault, so the path stops at the array.
    const Broken cases[] = {
        {R"({"kind": "gate"})", "$.objects[0].ringCount", "is missing"},
        {R"({"kind": "gate", "ringCount": 1.5})", "$.objects[0].ringCount",
         "whole number from -1000 to 1000"},
        {R"({"kind": "gate", "ringCount": 2, "width": 0})", "$.objects[0].width", "above 0"},
        {R"({"kind": "gate", "ringCount": 2, "rings": 2})", "$.objects[0].rings",
         "unknown member; this object takes kind, piece, at, side, ringCount, width, delay"},
        {R"({"kind": "multiplier"})", "$.objects[0].value", "is missing"},
        {R"({"kind": "multiplier", "value": 0})", "$.objects[0].value", "from 1 to 1000"},
        {R"({"kind": "wall"})", "$.objects[0].ringsLimit", "is missing"},
        {R"({"kind": "wall", "ringsLimit": -1})", "$.objects[0].ringsLimit", "-1"},
        {R"({"kind": "wall", "ringsLimit": 2, "solid": "yes"})", "$.objects[0].solid", "true or false"},
        {R"({"kind": "obstacle", "damage": -2})", "$.objects[0].damage", "from 0 to 1000"},
        {R"({"kind": "obstacle", "scale": 9})", "$.objects[0].scale", "from 0.2 to 5"},
        {R"({"kind": "lava", "burnInterval": 0})", "$.objects[0].burnInterval", "from"},
        {R"({"kind": "laser", "moveBack": -1})", "$.objects[0].moveBack", "from 0 to 100"},
        {R"({"kind": "handSlap", "rotate": 90})", "$.objects[0].rotate", "must be an object, not 90"},
        {R"({"kind": "handSlap", "rotate": {"seconds": 1}})", "$.objects[0].rotate.by", "is missing"},
        // The reason names what is wrong with the array, never "not an array".
        {R"({"kind": "handSlap", "rotate": {"by": [0, 90], "seconds": 1}})", "$.objects[0].rotate.by",
         "must be three numbers, the degrees about x, y and z, not 2 elements"},
        {R"({"kind": "handSlap", "rotate": {"by": [0, 200000, 0], "seconds": 1}})",
         "$.objects[0].rotate.by[1]", "must be a number from -100000 to 100000 (degrees), not 200000"},
        {R"({"kind": "handSlap", "rotate": {"by": [0, 90, "x"], "seconds": 1}})", "$.objects[0].rotate.by[2]",
         "must be a number of degrees, not \"x\""},
        {R"({"kind": "handSlap", "rotate": {"by": [0, 90, 0]}})", "$.objects[0].rotate.seconds",
         "is missing"},
        {R"({"kind": "handSlap", "rotate": {"by": [0, 90, 0], "seconds": 1, "ease": "bouncy"}})",
         "$.objects[0].rotate.ease", "\"linear\", \"inSine\""},
        {R"({"kind": "handSlap", "rotate": {"by": [0, 90, 0], "seconds": 1, "loops": true}})",
         "$.objects[0].rotate.loops", "unknown member; this object takes by, seconds, ease, loop"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.object);
        // The cases leave out piece and position, which are filled in here with valid ones, so
        // neither can add an error of its own.
        json object = json::parse(c.object);
        object["piece"] = 0;
        object["at"] = 5;
        const LevelLoad load = LoadWithObjects(json::array({object}));
        EXPECT_FALSE(load.level);
        EXPECT_TRUE(leveltest::HasError(load, c.path, c.reason));
    }
}

// Holds the world, the level and the built objects as members, so that the pointers in the built
// result stay usable for the whole test after Build returns.
class TrackObjectsBuilt : public ::testing::Test {
protected:
    // Builds the base level with these objects on its first straight (or the finish).
    void Build(const json& objects) {
        const LevelLoad load = LoadWithObjects(objects);
        // A failed assertion returns from Build only; the calling test carries on with nothing
        // built.
        ASSERT_TRUE(load.level) << Describe(load);
        // Copied into the fixture because the load is local to this function, while the level is
        // meant to last as long as what is built from it.
        level = *load.level;
        w.BuildScene([&] { built = content::BuildLevel(level); });
        // Runs one step so the checks see objects that have started: the hand slap has already
        // turned and the rotation is already playing.
        w.Step();
    }
    template <class T>
    T* On(size_t object) {
        // Searches down from the placed object, so a test needn't know which part of the hierarchy
        // carries the component. It gives null if there is none, which some checks rely on.
        return built.objects.at(object)->GetComponentInChildren<T>();
    }

    TestWorld w;
    content::LevelDefinition level;
    content::BuiltLevel built;
};

TEST_F(TrackObjectsBuilt, EachKindBuildsItsObjectWithTheFileValues) {
    // On takes an object's position in this list, from 0 for the first obstacle to 9 for the win,
    // so inserting an entry shifts the indices of those after it. Most numbers differ from the
    // defaults, so a value that was dropped on the way shows up.
    Build(json::parse(R"([
        {"kind": "obstacle", "piece": 0, "at": 2, "scale": 1.5, "damage": 3},
        {"kind": "handSlap", "piece": 0, "at": 3, "side": 1.5, "rotationForce": 120, "destroyAfterHit": false},
        {"kind": "laser", "piece": 0, "at": 4, "width": 2.4, "damage": 1},
        {"kind": "lava", "piece": 0, "at": 5, "burnInterval": 0.25, "length": 1.5, "width": 3},
        {"kind": "wall", "piece": 0, "at": 6, "ringsLimit": 3},
        {"kind": "wall", "piece": 0, "at": 7, "ringsLimit": 1, "solid": true},
        {"kind": "gate", "piece": 0, "at": 8, "ringCount": 5, "width": 2, "delay": 0.05},
        {"kind": "multiplier", "piece": "finish", "at": 6, "value": 3},
        {"kind": "obstacle", "piece": 0, "at": 9, "rotate": {"by": [0, 720, 0], "seconds": 2, "ease": "inOutSine", "loop": true}, "moveBack": 2},
        {"kind": "win", "piece": "finish", "at": 8, "width": 6}
    ])"));

    auto* block = On<GroundObsticle>(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->damage, 3);
    // The single "scale" number applies to all three axes of the placed object.
    EXPECT_EQ(built.objects[0]->GetTransform()->LocalScale(), Vec3(1.5f));
    // Compares identity: the block refers to the shared template itself, not to a copy of its own.
    EXPECT_EQ(block->GetComponent<Destroyeble>()->destroyedVersion.Get(), content::BrokenBlockTemplate());
    EXPECT_TRUE(block->GetComponent<engine::Rigidbody>()->isKinematic);

    auto* slap = On<HandSlapObsticle>(1);
    ASSERT_NE(slap, nullptr);
    EXPECT_FLOAT_EQ(slap->rotationForce, 120);
    EXPECT_FALSE(slap->IsDestroyedAfterHit);
    EXPECT_GT(built.objects[1]->GetTransform()->EulerAngles().y, 0) << "spinning from its first frame";

    auto* laser = On<LaserObsticle>(2);
    ASSERT_NE(laser, nullptr);
    // The file's width becomes the collider's x size, centred on the object because no "side" is
    // given.
    EXPECT_NEAR(laser->laserCollider->size.x, 2.4f, 1e-5);
    EXPECT_NEAR(laser->laserCollider->center.x, 0, 1e-5);
    EXPECT_EQ(laser->ringDamageText->Text(), "1");
    // The beam starts at half its width to the left, -2.4 / 2 = -1.2. Piece 0 starts at z = 0, so
    // "at": 4 is also world z = 4.
    EXPECT_NEAR(glm::distance(laser->lineRenderer->GetPosition(0), Vec3(-1.2f, content::kLaserHeight, 4)), 0,
                1e-4);

    auto* lava = On<LavaObsticle>(3);
    ASSERT_NE(lava, nullptr);
    EXPECT_FLOAT_EQ(lava->timeToTakeDamage, 0.25f);
    // Width goes to x and length to z; the 0.2 height isn't taken from the file.
    EXPECT_EQ(lava->GetComponent<engine::BoxCollider>()->size, Vec3(3, 0.2f, 1.5f));

    auto* wall = On<WallObsticle>(4);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->RingsLimit, 3);
    // A wall that isn't solid is a trigger, which reports the character without stopping it. The
    // solid one at index 5 has a collider that blocks, yet it remains the same obstacle type.
    EXPECT_TRUE(wall->GetComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_EQ(On<engine::TextMesh>(4)->Text(), "MAX 3");
    EXPECT_FALSE(On<WallObsticle>(5)->GetComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_EQ(On<WallObsticle>(5)->ObsticleType(), ObsticleType::Wall);

    auto* gate = On<Gate>(6);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->ringCount, 5);
    EXPECT_FLOAT_EQ(gate->DelayBetweenRingAdd, 0.05f);
    // The text carries the plus sign itself, and a count above 0 also selects the positive
    // material.
    EXPECT_EQ(gate->TextMesh->Text(), "+5");
    EXPECT_EQ(gate->PlaneRenderer->material, gate->PositiveColor);
    EXPECT_EQ(gate->TagRequirement, "Player");
    EXPECT_EQ(gate->GetComponent<engine::BoxCollider>()->size.x, 2);

    auto* zone = On<MultyScore>(7);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->multiplicatorValue, 3);
    EXPECT_EQ(zone->MultyText->Text(), "x3");
    // One burst of confetti per point: the template test below counts two after a single trigger.
    EXPECT_EQ(zone->confettiSpawnPoints.size(), 2u);
    EXPECT_EQ(zone->confetti.Get(), content::ConfettiTemplate());
    // Before the character arrives the zone's wall stands and its animator is idle.
    EXPECT_TRUE(zone->wall->ActiveSelf());
    EXPECT_EQ(zone->lentaAnimator->CurrentStateName(), "Idle");

    auto* turner = On<ObjectRotateControl>(8);
    ASSERT_NE(turner, nullptr);
    EXPECT_EQ(turner->_rotateValue, Vec3(0, 720, 0));
    // This field takes the file's "seconds", a duration: 720 degrees in 2 seconds is stored as 2,
    // not as 360 degrees per second.
    EXPECT_FLOAT_EQ(turner->_rotateSpeed, 2);
    EXPECT_EQ(turner->_rotateEaseType, engine::tween::Ease::InOutSine);
    EXPECT_TRUE(turner->_isLoop);
    EXPECT_TRUE(turner->_rotateSequence.IsPlaying());
    EXPECT_FLOAT_EQ(On<MoveBack>(8)->speed, 2);
    EXPECT_NE(On<Mover>(8), nullptr) << "what moves is marked";
    // Object 0 has neither "rotate" nor "moveBack", so it must not carry the mark that object 8
    // gets.
    EXPECT_EQ(On<Mover>(0), nullptr);

    auto* win = On<WinLevel>(9);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->IsDance);
    EXPECT_TRUE(win->GetComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_EQ(win->GetComponent<engine::BoxCollider>()->size, Vec3(6, 2, 1));
}

TEST_F(TrackObjectsBuilt, DamageLabelsReadMinusTheDamageAtPhoneSize) {
    Build(json::parse(R"([
        {"kind": "laser", "piece": 0, "at": 4, "damage": 12},
        {"kind": "lava", "piece": 0, "at": 6, "damage": 3},
        {"kind": "laser", "piece": 0, "at": 8, "damage": 0}
    ])"));
    // The laser's label keeps the bare number; a bar drawn left of it makes it read "-12".
    engine::TextMesh* beam = On<LaserObsticle>(0)->ringDamageText.Get();
    EXPECT_EQ(beam->Text(), "12");
    EXPECT_GE(beam->size, content::kDamageLabelSize);
    engine::Transform* minus = beam->GetTransform()->Find("Minus");
    ASSERT_NE(minus, nullptr);
    // Negative local x is to the left of the label. The bound scales with the label's size because
    // the width of the digits does. Two digits are used since a wider number reaches further
    // towards the bar.
    EXPECT_LT(minus->LocalPosition().x, -0.546f * beam->size) << "clear of both digits";
    // The lava, which has no label of its own, gets one above it.
    engine::TextMesh* lava = On<engine::TextMesh>(1);
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava->Text(), "3");
    EXPECT_NE(lava->GetTransform()->Find("Minus"), nullptr);
    // Damage 0 still gets its label but no bar, so it can't read as "-0".
    EXPECT_EQ(On<LaserObsticle>(2)->ringDamageText->GetTransform()->Find("Minus"), nullptr)
        << "0 has no sign";
}

TEST_F(TrackObjectsBuilt, BrokenVersionsAndConfettiAreTheirTemplatesAndGoAfterTheirTime) {
    Build(json::parse(R"([
        {"kind": "obstacle", "piece": 0, "at": 5, "scale": 2},
        {"kind": "multiplier", "piece": "finish", "at": 6, "value": 2}
    ])"));
    tracktest::TrackGame run(w);
    // Four rings are more than the obstacle's default damage of 2, so the hit can be paid for and
    // the run goes on.
    run.GiveRings(4);
    auto* block = On<GroundObsticle>(0);
    // The collision and trigger callbacks are called directly, so the test depends neither on the
    // character's path nor on physics finding the contact.
    block->OnCollisionEnter(run.HitByPlayer());
    On<MultyScore>(1)->OnTriggerEnter(run.capsule);
    w.Step();
    GameObject* broken = GameObject::Find("BrokenBlock");
    ASSERT_NE(broken, nullptr);
    // The broken version must take over the scale of the block it replaces, or a block of scale 2
    // would shrink as it breaks.
    EXPECT_EQ(broken->GetTransform()->LocalScale(), Vec3(2));
    size_t confetti = 0;
    // Looks only at the scene's root objects, so confetti parented to the zone would not be
    // counted. Adding the comparison adds 1 for each match.
    for (GameObject* root : w.Scene().RootObjects()) confetti += root->Name() == "Confetti";
    EXPECT_EQ(confetti, 2u);
    EXPECT_GT(GameObject::Find("Confetti")->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0u);
    // Goes just past the confetti's lifetime. The broken block is still there afterwards, so this
    // test needs the block's lifetime to be clearly longer than the confetti's.
    w.Simulate(MultyScore::kConfettiLifetime + 0.05);
    EXPECT_EQ(GameObject::Find("Confetti"), nullptr);
    EXPECT_NE(GameObject::Find("BrokenBlock"), nullptr);
    // Together with the wait above this comes to the broken block's full lifetime plus 0.05
    // seconds, just enough for it to be gone.
    w.Simulate(Destroyeble::kBrokenVersionLifetime - MultyScore::kConfettiLifetime);
    EXPECT_EQ(GameObject::Find("BrokenBlock"), nullptr);
}

using leveltest::Walker;

TEST(TrackObjectsOnALevel, ACharacterWalkingDownTheMiddleMeetsEveryObjectOnItsWay) {
    TestWorld w;
    // The straight covers z 0 to 34 and the finish follows it, so the zone at 5 on the finish
    // stands at z = 39. Two objects are set aside from the walker's line: the laser spans x 0.5 to
    // 1.9 and the gate of -9 spans x 1.1 to 1.9. There is no "win" object, so the run has to end
    // at the finish itself.
    json doc = json::parse(R"({
        "version": 1, "name": "Walk",
        "track": [{"type": "straight", "length": 34, "width": 4}],
        "fall": {"depth": 3},
        "finish": {"length": 14, "width": 8},
        "objects": [
            {"kind": "gate", "piece": 0, "at": 4, "ringCount": 5},
            {"kind": "obstacle", "piece": 0, "at": 8},
            {"kind": "gate", "piece": 0, "at": 11, "ringCount": 6},
            {"kind": "wall", "piece": 0, "at": 14, "ringsLimit": 4},
            {"kind": "lava", "piece": 0, "at": 18},
            {"kind": "laser", "piece": 0, "at": 21, "side": 1.2, "width": 1.4},
            {"kind": "gate", "piece": 0, "at": 25, "ringCount": -1},
            {"kind": "gate", "piece": 0, "at": 28, "side": 1.5, "ringCount": -9, "width": 0.8},
            {"kind": "multiplier", "piece": "finish", "at": 5, "value": 2},
            {"kind": "multiplier", "piece": "finish", "at": 7, "value": 3},
            {"kind": "multiplier", "piece": "finish", "at": 9, "value": 4},
            {"kind": "multiplier", "piece": "finish", "at": 11, "value": 5}
        ]
    })");
    const LevelLoad load = content::LoadLevelText(doc.dump(), "walk.json");
    ASSERT_TRUE(load.level) << Describe(load);
    w.BuildScene([&] { content::BuildLevel(*load.level); });
    tracktest::TrackGame run(w);
    // With gravity on, the ground has to carry the character all the way; a gap in it would end
    // the run in a fall.
    run.body->useGravity = true;
    run.root->AddComponent<Walker>();
    int most = 0;
    // At 2 units a second the whole 48 units take 24 seconds, so the limit of 40 only stops a run
    // that never ends. The highest ring count is sampled after each step because later losses hide
    // it from the final count.
    while (run.ends.empty() && w.Now() < 40) {
        w.Step();
        most = std::max(most, run.Rings());
    }
    // +5, -2, +6, down to 4, -2 in the lava, past the laser, -1, past the side gate.
    EXPECT_EQ(most, 9);
    EXPECT_EQ(run.Rings(), 1);
    // Rings lost at each event, in order: 2 to the obstacle, 5 at the wall as 9 is cut to 4, 2 in
    // the lava and 1 at the gate. An extra entry would mean that the laser or the side gate was
    // touched.
    EXPECT_EQ(run.collector->bursts, (std::vector<int>{2, 5, 2, 1}));
    // Each zone replaces the multiplier instead of multiplying it: after 2, 3, 4 and 5 it is 5,
    // not 120.
    EXPECT_EQ(run.game->Multiplicator(), 5);
    // Comparing the whole list also checks that the run ended exactly once.
    EXPECT_EQ(run.ends, std::vector<bool>{true});
    EXPECT_EQ(run.movement->dances, 1) << "won at the stop wall, not by falling";
}

}  // namespace
