// Renderers and colliders join their systems while they are enabled on an active object and
// leave them otherwise: a frame gathers, and physics sees, exactly those; a new kind of
// renderer is a render source with its own Gather.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::RenderSystem;
using engine::Vec3;

// The mesh is built on the first call and shared by every renderer in these tests. It is const
// because a change made in one test would show in the ones after it.
std::shared_ptr<const engine::Mesh> Box() {
    static const auto box = std::make_shared<const engine::Mesh>(engine::Primitives::Box(Vec3(1)));
    return box;
}

// A camera at the origin looking along +z; objects placed in front of it show.
struct Stage {
    // The member w is declared further down but constructed before this body runs, so it can be
    // used here. No render system is made yet: a test picks that moment with its first call of
    // RenderSystem::Of.
    Stage() {
        GameObject* camera = w.Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        engine::RenderSettings::Active().fog = false;
    }
    // Adds one render source per call, enabled from the start; a test that wants it off switches
    // it off afterwards.
    GameObject* Shown(const std::string& name, Vec3 position, engine::Transform* parent = nullptr) {
        GameObject* object = w.Create(name, parent);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<MeshRenderer>(Box(), std::make_shared<engine::Material>());
        return object;
    }
    // Instances in the frame drawn by the next step.
    size_t Drawn() {
        // Each call runs a whole frame, so two calls report two different frames. The render
        // system has to exist before this step, since one first made by Of on the next line would
        // not have drawn anything yet.
        w.Step();
        return RenderSystem::Of(w.World()).LastFrame().instances.size();
    }
    // The ray leaves the camera's place along its line of sight, so it meets a collider around (0,
    // 0, 10).
    bool RayHits() {
        engine::RaycastHit hit;
        return engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit);
    }
    TestWorld w;
};

// Each case gets a fresh world, checks that the thing is listed, acts on it, and then compares the
// drawn frame, the source count, a raycast and the components' own flags with one expected answer.
TEST(Registration, ARendererAndAColliderAreListedExactlyWhileEnabledOnAnActiveObject) {
    struct Parts {
        GameObject* root;
        GameObject* thing;  // below root, in front of the camera, with a renderer and a collider
        GameObject* shelf;  // an inactive object
        MeshRenderer* renderer;
        engine::BoxCollider* collider;
    };
    struct Case {
        const char* what;
        std::function<void(Parts&)> act;
        bool listed;
        bool destroyed = false;  // the components are gone: only what the systems see is checked
    };
    const std::vector<Case> cases = {
        {"as made", [](Parts&) {}, true},
        {"both disabled",
         [](Parts& p) {
             p.renderer->SetEnabled(false);
             p.collider->SetEnabled(false);
         },
         false},
        {"disabled, then enabled again",
         [](Parts& p) {
             // Off and on with no frame between: the components must end up listed once, not
             // twice, which the source count of 1 below checks.
             p.renderer->SetEnabled(false);
             p.collider->SetEnabled(false);
             p.renderer->SetEnabled(true);
             p.collider->SetEnabled(true);
         },
         true},
        {"object deactivated", [](Parts& p) { p.thing->SetActive(false); }, false},
        {"parent deactivated", [](Parts& p) { p.root->SetActive(false); }, false},
        {"parent deactivated and activated again",
         [](Parts& p) {
             // The thing's own active flag is never touched here; only its parent's state changes,
             // and that has to reach the components below.
             p.root->SetActive(false);
             p.root->SetActive(true);
         },
         true},
        {"moved under an inactive object",
         [](Parts& p) { p.thing->GetTransform()->SetParent(p.shelf->GetTransform()); }, false},
        {"moved under an inactive object and back",
         [](Parts& p) {
             // Reparenting changes whether the thing is active in the hierarchy without any
             // SetActive call, so the move itself has to update both lists.
             p.thing->GetTransform()->SetParent(p.shelf->GetTransform());
             p.thing->GetTransform()->SetParent(p.root->GetTransform());
         },
         true},
        {"moved out from under an inactive object",
         [](Parts& p) {
             p.thing->GetTransform()->SetParent(p.shelf->GetTransform());
             // A null parent puts the thing at the top level, where no inactive ancestor holds it
             // back.
             p.thing->GetTransform()->SetParent(nullptr);
         },
         true},
        {"components destroyed",
         [](Parts& p) {
             engine::Destroy(p.renderer);
             engine::Destroy(p.collider);
         },
         false, true},
        {"object destroyed", [](Parts& p) { engine::Destroy(p.thing); }, false, true},
        {"parent destroyed", [](Parts& p) { engine::Destroy(p.root); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        // Made before the objects, so the renderer joins as it is enabled rather than being found
        // later.
        RenderSystem& render = RenderSystem::Of(s.w.World());
        Parts p{};
        p.root = s.w.Create("Root");
        p.thing = s.Shown("Thing", {0, 0, 10}, p.root->GetTransform());
        p.renderer = p.thing->GetComponent<MeshRenderer>();
        p.collider = p.thing->AddComponent<engine::BoxCollider>();
        p.shelf = s.w.Create("Shelf");
        p.shelf->SetActive(false);
        // The starting point for every case: without it, a thing that never showed would pass the
        // cases that expect 0.
        ASSERT_EQ(s.Drawn(), 1u);

        c.act(p);
        s.w.Step();  // removal happens at the end of the frame
        EXPECT_EQ(s.Drawn(), c.listed ? 1u : 0u);
        EXPECT_EQ(render.SourceCount(), c.listed ? 1u : 0u);
        EXPECT_EQ(s.RayHits(), c.listed);
        // The pointers in p lead to destroyed components from here on and must not be followed.
        if (c.destroyed) continue;
        EXPECT_EQ(p.renderer->InRenderSystem(), c.listed);
        EXPECT_EQ(p.collider->physicsSlot.Registered(), c.listed);
    }
}

TEST(Registration, ARenderSystemMadeLaterFindsTheSourcesAlreadyEnabled) {
    Stage s;
    s.Shown("Enabled", {0, 0, 10});
    // Disabled while no system exists, so the only record is the component's own state, which the
    // system has to consult when it is made.
    s.Shown("Off", {0, 0, 12})->GetComponent<MeshRenderer>()->SetEnabled(false);
    s.Shown("Inactive", {0, 0, 14})->SetActive(false);
    engine::DontDestroyOnLoad(s.Shown("Survivor", {1, 0, 10}));
    GameObject* prefab = engine::CreateTemplate("Prefab");
    prefab->AddComponent<MeshRenderer>(Box(), std::make_shared<engine::Material>());
    ASSERT_EQ(s.w.World().FindSystem<RenderSystem>(), nullptr) << "no system yet: nothing to draw";

    RenderSystem& render = RenderSystem::Of(s.w.World());
    // Of the four objects and the template, Off, Inactive and the template are left out: 5 - 3 =
    // 2.
    EXPECT_EQ(render.SourceCount(), 2u) << "the enabled one and the survivor";
    EXPECT_EQ(s.Drawn(), 2u);
    // A clone joins as it wakes; its template never does.
    engine::Instantiate(prefab)->GetTransform()->SetPosition({-1, 0, 10});
    EXPECT_EQ(s.Drawn(), 3u);
    EXPECT_EQ(render.SourceCount(), 3u);
}

TEST(Registration, ARenderSystemMadeDuringABuildListsTheBuiltSourcesAsTheyWake) {
    Stage s;
    s.w.BuildScene([&] {
        s.Shown("Waking", {0, 0, 10});
        MeshRenderer* off = s.Shown("Off before waking", {0, 0, 12})->GetComponent<MeshRenderer>();
        // This call makes the system in the middle of the build. Both renderers exist and are
        // enabled, yet neither counts until its object wakes.
        EXPECT_EQ(RenderSystem::Of(s.w.World()).SourceCount(), 0u) << "nothing has woken yet";
        // Switched off before waking, so it must not join when the build ends; only Waking does.
        off->SetEnabled(false);
    });
    EXPECT_EQ(RenderSystem::Of(s.w.World()).SourceCount(), 1u);
    EXPECT_EQ(s.Drawn(), 1u);
}

// A new kind of renderer: a box at its object, drawn through the frame it is handed. On its
// first frame it makes another renderer and switches off those listed after it.
class Spawner final : public engine::RenderSource {
public:
    std::shared_ptr<const engine::Mesh> mesh = Box();
    std::vector<MeshRenderer*> victims;
    int gathered = 0;
    void Gather(engine::FrameGather& frame) override {
        // Counted before the early return below, so the value is 1 during the first frame and the
        // spawning happens once.
        ++gathered;
        frame.AddMesh(mesh, nullptr, GetTransform()->LocalToWorld());
        if (gathered > 1) return;
        GameObject* late = GameObject::Create("Late");
        late->GetTransform()->SetPosition({2, 0, 10});
        late->AddComponent<MeshRenderer>(Box(), std::make_shared<engine::Material>());
        // This changes the system's source list while the system is walking it. The walk must
        // neither gather the victims nor reach the late renderer in this frame.
        for (MeshRenderer* victim : victims) victim->SetEnabled(false);
    }
};

TEST(Registration, SourcesMadeOrSwitchedOffWhileAFrameIsGatheredCountFromTheNextFrame) {
    Stage s;
    RenderSystem& render = RenderSystem::Of(s.w.World());
    GameObject* object = s.w.Create("Spawner");
    object->GetTransform()->SetPosition({0, 0, 10});
    // Added before the victims, so it is listed first and its Gather runs while they are still
    // waiting.
    auto* spawner = object->AddComponent<Spawner>();
    // Enough switched off at once that the list would be closed up under the gathering.
    for (int i = 0; i < 4; ++i) {
        spawner->victims.push_back(
            s.Shown("Victim", {-1, static_cast<float>(i), 10})->GetComponent<MeshRenderer>());
    }
    EXPECT_EQ(render.SourceCount(), 5u);

    EXPECT_EQ(s.Drawn(), 1u) << "the spawner's own box; the victims went before their turn";
    // 5 listed, plus the late one, minus 4 victims leaves 2, although the frame just drawn held a
    // single instance.
    EXPECT_EQ(render.SourceCount(), 2u);
    EXPECT_EQ(s.Drawn(), 2u) << "the spawner's and the late one's";
    EXPECT_EQ(spawner->gathered, 2);
    for (MeshRenderer* victim : spawner->victims) victim->SetEnabled(true);
    // The spawner's box, the late one and the 4 victims back again: 1 + 1 + 4 = 6.
    EXPECT_EQ(s.Drawn(), 6u);
}

TEST(Registration, OfTwoLightsTheOneEnabledFirstLightsTheFrame) {
    Stage s;
    RenderSystem& render = RenderSystem::Of(s.w.World());
    engine::Light* a = s.w.Create("A")->AddComponent<engine::Light>();
    a->intensity = 1;
    engine::Light* b = s.w.Create("B")->AddComponent<engine::Light>();
    b->intensity = 2;
    // Dividing by A's red leaves the intensity of whichever light was used: 1 means A, 2 means B.
    // This works for B too because both lights keep their default colour.
    const auto lit = [&] {
        s.w.Step();
        return render.LastFrame().lightColor.r / a->color.r;
    };
    // Were the lights added together, this would be 3.
    EXPECT_FLOAT_EQ(lit(), 1);
    a->SetEnabled(false);
    EXPECT_FLOAT_EQ(lit(), 2);
    // Enabling A again puts it behind B, so the order in which the lights were created no longer
    // decides.
    a->SetEnabled(true);
    EXPECT_FLOAT_EQ(lit(), 2) << "B has been enabled longer now";
}

}  // namespace
