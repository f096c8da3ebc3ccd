// The pickup kinds of the level file: the members each reads and checks, and what it builds.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "TestWorld.h"
#include "collect/GiantRingBehaviour.h"
#include "collect/GoddiesPickupBehaviour.h"
#include "content/Layers.h"
#include "content/LevelBuilder.h"
#include "content/LevelFile.h"
#include "content/LevelObjectKinds.h"
#include "content/PickupKinds.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace {

using content::LevelLoad;
using engine::GameObject;
using engine::Vec3;
using nlohmann::json;

using leveltest::Describe;

// Follows the pickup kinds through three stages: they are registered in the built-in set, their
// members are checked while a level loads, and the loaded level is built into a scene. This helper
// parses a JSON array written as text and hands it to the shared loader, which puts it into the
// base level. Text that isn't valid JSON throws here, in the parse, and never becomes a load
// error.
LevelLoad LoadWithObjects(const std::string& objects) {
    return leveltest::LoadWithObjects(json::parse(objects));
}

TEST(PickupKinds, TheShippedKindsIncludeThePickups) {
    const content::LevelObjectKinds& kinds = content::LevelObjectKinds::Builtin();
    for (const char* name : {"ring", "diamond", "giantRing"}) EXPECT_TRUE(kinds.Find(name)) << name;
}

TEST(PickupKinds, TheirMembersAreCheckedWithTheirPaths) {
    struct Broken {
        const char* what;
        const char* object;  // the one placed object
        const char* path;
        const char* reason;  // part of the reason
    };
    // Each object has a valid piece and position, so the fault under test lies in its other
    // members. The counts sit just outside what is accepted: -1, 1001 and the fraction 2.5. The
    // last case holds two faults, as the misspelt member also leaves ringCount out; HasError
    // searches the whole error list, so the order of the two doesn't matter.
    const Broken cases[] = {
        {"a ring with a count", R"({"kind": "ring", "piece": 0, "at": 1, "count": 5})", "$.objects[0].count",
         "unknown member; this object takes kind, piece, at, side"},
        {"a diamond with a value", R"({"kind": "diamond", "piece": 0, "at": 1, "value": 2})",
         "$.objects[0].value", "unknown member"},
        {"a giant ring without its count", R"({"kind": "giantRing", "piece": 0, "at": 1})",
         "$.objects[0].ringCount", "is missing"},
        {"a negative count", R"({"kind": "giantRing", "piece": 0, "at": 1, "ringCount": -1})",
         "$.objects[0].ringCount", "-1"},
        {"a count too large", R"({"kind": "giantRing", "piece": 0, "at": 1, "ringCount": 1001})",
         "$.objects[0].ringCount", "1001"},
        {"half a ring", R"({"kind": "giantRing", "piece": 0, "at": 1, "ringCount": 2.5})",
         "$.objects[0].ringCount", "2.5"},
        {"a count in words", R"({"kind": "giantRing", "piece": 0, "at": 1, "ringCount": "ten"})",
         "$.objects[0].ringCount", "\"ten\""},
        {"a negative delay", R"({"kind": "giantRing", "piece": 0, "at": 1, "ringCount": 3, "delay": -0.1})",
         "$.objects[0].delay", "from 0 to 10"},
        {"a delay too long", R"({"kind": "giantRing", "piece": 0, "at": 1, "ringCount": 3, "delay": 11})",
         "$.objects[0].delay", "from 0 to 10"},
        {"a typo", R"({"kind": "giantRing", "piece": 0, "at": 1, "ringcount": 3})", "$.objects[0].ringcount",
         "unknown member; this object takes kind, piece, at, side, ringCount, delay"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelLoad load = LoadWithObjects(std::string("[") + c.object + "]");
        // One bad object refuses the whole level; it isn't dropped to let the rest load.
        EXPECT_FALSE(load.level);
        EXPECT_TRUE(leveltest::HasError(load, c.path, c.reason));
    }
}

TEST(PickupKinds, TheyBuildTaggedTriggersThatWaitToBeTaken) {
    // The order here fixes the indices used below: 0 is the ring, 1 the diamond, 2 and 3 the giant
    // rings. The pieces differ on purpose: two straights heading +z, one heading +x, and the
    // finish, which is given by name.
    const LevelLoad load = LoadWithObjects(R"([
        {"kind": "ring", "piece": 0, "at": 4, "side": 0.5},
        {"kind": "diamond", "piece": 5, "at": 2},
        {"kind": "giantRing", "piece": 2, "at": 3, "ringCount": 7},
        {"kind": "giantRing", "piece": "finish", "at": 6, "ringCount": 0, "delay": 0.25}
    ])");
    ASSERT_TRUE(load.level) << Describe(load);
    // The file leaves out "delay", so the kind fills in 0. The JSON library compares numbers by
    // value, so it makes no difference whether the 0 is stored as an integer or a float.
    EXPECT_EQ(load.level->objects[2].values, json::parse(R"({"ringCount": 7, "delay": 0.0})"));

    TestWorld w;
    content::BuiltLevel built;
    w.BuildScene([&] { built = content::BuildLevel(*load.level); });
    // Stops the test here on a wrong count, since the loops below index the list without checking.
    // Built objects keep the order of the file.
    ASSERT_EQ(built.objects.size(), 4u);

    for (size_t i : {0u, 1u}) {
        GameObject* pickup = built.objects[i];
        SCOPED_TRACE(pickup->Name());
        EXPECT_TRUE(pickup->CompareTag(i == 0 ? "Ring" : "Diamond"));
        auto* trigger = pickup->GetComponent<engine::SphereCollider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_TRUE(trigger->Enabled());
        // The trigger's centre is raised along y from the object's own origin, which itself isn't
        // lifted.
        EXPECT_EQ(trigger->center, Vec3(0, content::kPickupHeight, 0));
        EXPECT_EQ(trigger->radius, content::kPickupTriggerRadius);
        ASSERT_TRUE(pickup->GetComponent<GoddiesPickupBehaviour>());
        // The trigger is live while this behaviour is still off, so a pickup starts out able to be
        // touched but not yet reacting.
        EXPECT_FALSE(pickup->GetComponent<GoddiesPickupBehaviour>()->Enabled()) << "not taken yet";
        EXPECT_TRUE(pickup->GetComponentInChildren<engine::MeshRenderer>()) << "it shows";
    }
    // Piece 0 has its centre line at x = 0 and heads +z, so a side of 0.5 lands at x = 0.5.
    EXPECT_NEAR(built.objects[0]->GetTransform()->Position().x, 0.5f, 1e-5) << "to the right of +z";

    for (size_t i : {2u, 3u}) {
        GameObject* arch = built.objects[i];
        SCOPED_TRACE(arch->Name());
        EXPECT_FALSE(arch->CompareTag("Ring")) << "the collectors must not count the arch itself";
        auto* giant = arch->GetComponent<GiantRingBehaviour>();
        ASSERT_TRUE(giant);
        // A count of 0 is valid and must arrive as 0, not be replaced by a default.
        EXPECT_EQ(giant->RingCount, i == 2 ? 7 : 0);
        // Index 2 gets the default delay of 0 and index 3 the 0.25 from the file.
        EXPECT_FLOAT_EQ(giant->deleyBetweenCollect, i == 2 ? 0 : 0.25f);
        EXPECT_EQ(giant->WhoCanCollect, static_cast<uint32_t>(content::kPlayerMask));
        EXPECT_TRUE(giant->isActive);
        ASSERT_TRUE(giant->ringMesh);
        // The mesh must belong to this arch's own hierarchy, not be one shared between arches.
        EXPECT_TRUE(giant->ringMesh->GetTransform()->IsChildOf(arch->GetTransform()));
        auto* trigger = arch->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_EQ(trigger->size, content::kGiantRingTriggerSize);
    }
}

}  // namespace
