// The characters' collectors: every look wired to its own neck, and a run through rings,
// a diamond and a giant ring that stacks them on each look's neck, each pickup counted once.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "collect/BigRingCollector.h"
#include "collect/GoodiesCollectEffect.h"
#include "collect/LifebuoyCollector.h"
#include "collect/NeckRingBehaviour.h"
#include "collect/RingCollector.h"
#include "content/CameraRig.h"
#include "content/Characters.h"
#include "content/LevelBuilder.h"
#include "content/LevelFile.h"
#include "engine/core/Template.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameC.h"
#include "player/InputSystem.h"
#include "player/PlayerMovementController.h"
#include "player/PlayerSkinController.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

namespace {

using content::CharacterParts;
using engine::GameObject;
using engine::Vec3;

// The game's controllers, started (level 0 begun), and the character templates.
class GameWorld {
public:
    GameWorld() {
        w.SetPrefsJson("{}");
        w.BuildScene([&] {
            w.Create("Save")->AddComponent<SaveLoadSystem>();
            game = w.Create("Game")->AddComponent<GameC>();
            GameObject* canvas = w.Create("Canvas");
            input = canvas->AddComponent<InputSystem>();
            canvas->AddComponent<MenuUI>()->winUI =
                w.Create("Win", canvas->GetTransform())->AddComponent<WinUI>();
        });
        w.Step(2);
        templates = content::BuildCharacterTemplates();
    }

    // A character of template `which` at the origin, handed over to the controller.
    CharacterParts Spawn(size_t which) {
        GameObject* character = engine::Instantiate(templates.at(which), Vec3(0), engine::Quat(1, 0, 0, 0));
        w.Step();
        return content::FindCharacterParts(*character);
    }

    TestWorld w;
    GameC* game = nullptr;
    InputSystem* input = nullptr;
    std::vector<GameObject*> templates;
};

// The look-at point's rise per ring and its height with one ring, as the look's collector has them.
std::pair<float, float> LookAtValues(const ICollector* collector) {
    if (const auto* rings = dynamic_cast<const RingCollector*>(collector))
        return {rings->lookAtPointOffcet, rings->lookAtStartPosition};
    if (const auto* buoys = dynamic_cast<const LifebuoyCollector*>(collector))
        return {buoys->lookAtPointOffcet, buoys->lookAtStartPosition};
    ADD_FAILURE() << "a collector of another kind";
    return {0, 0};
}

bool InClone(const CharacterParts& parts, const engine::Component* c) {
    return c && c->GetTransform()->IsChildOf(parts.root->GetTransform());
}

// The neck ring template: a template object whose ring appears and disappears with animations.
void ExpectRingTemplate(GameObject* prefab) {
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(engine::IsTemplate(prefab));
    EXPECT_FALSE(prefab->ActiveSelf()) << "a ring shows only when its collector shows it";
    auto* ring = prefab->GetComponent<NeckRingBehaviour>();
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->addRingXZAnimationCurve && ring->addRingYAnimationCurve);
    EXPECT_TRUE(ring->removeRingXZAnimationCurve && ring->removeRingYAnimationCurve);
    // Appearing ends at full size: the curves are flat at 1 before the last step of 0.15 s.
    EXPECT_EQ(ring->addRingXZAnimationCurve->Evaluate(0.88f), 1);
    EXPECT_EQ(ring->addRingYAnimationCurve->Evaluate(0.88f), 1);
}

TEST(CharacterCollectors, EveryLookCarriesACollectorWiredToItsOwnNeck) {
    GameWorld world;
    int rings = 0, bigRings = 0, lifebuoys = 0;
    for (size_t which = 0; which < world.templates.size(); ++which) {
        SCOPED_TRACE(world.templates[which]->Name());
        const CharacterParts parts = world.Spawn(which);
        ASSERT_TRUE(parts.collector && parts.collectEffect);
        EXPECT_EQ(parts.movement->Collector(), parts.collector);
        EXPECT_EQ(parts.collector->CameraLookAt(), parts.cameraLookAt);
        EXPECT_TRUE(InClone(parts, parts.collector));
        EXPECT_TRUE(InClone(parts, parts.collectEffect->Gold.Get()));
        EXPECT_TRUE(InClone(parts, parts.collectEffect->Diamond.Get()));

        if (auto* ring = dynamic_cast<RingCollector*>(parts.collector)) {
            EXPECT_EQ(ring->ringsHolder.Get(), parts.ringsHolder);
            EXPECT_EQ(ring->headCollider.Get(), parts.rootCollider) << "the root capsule grows with the neck";
            EXPECT_EQ(ring->PlayerSkinController.Get(), parts.skin);
            EXPECT_EQ(ring->GoodiesCollectEffect.Get(), parts.collectEffect);
            EXPECT_EQ(ring->BlendShapeIndexUse, content::kNeckStretchShapeIndex);
            EXPECT_FLOAT_EQ(ring->ringOffcet, content::kRingSpacing);
            EXPECT_TRUE(InClone(parts, ring->particleSpawnPoint.Get()));
            ASSERT_TRUE(ring->damaggeEffectPrefab);
            EXPECT_TRUE(engine::IsTemplate(ring->damaggeEffectPrefab->GetGameObject()));
            EXPECT_TRUE(ring->damaggeEffectPrefab->playOnAwake);
            ExpectRingTemplate(ring->neckRingsPrefab.Get());
            if (parts.bigRingCollector) {
                ++bigRings;
                BigRingCollector* big = parts.bigRingCollector;
                EXPECT_EQ(big->GetGameObject(), parts.root) << "where the pickups' contacts arrive";
                // The ring collector hears of no contact: it has no collider or body of its own.
                GameObject* drawer = ring->GetGameObject();
                EXPECT_NE(drawer, parts.root);
                EXPECT_FALSE(drawer->GetComponent<engine::Collider>());
                EXPECT_FALSE(drawer->GetComponent<engine::Rigidbody>());
                EXPECT_EQ(big->ringsHolder.Get(), parts.ringsHolder);
                EXPECT_EQ(big->headCollider.Get(), parts.rootCollider);
                EXPECT_EQ(big->GoodiesCollectEffect.Get(), parts.collectEffect);
                EXPECT_EQ(big->neckRingsPrefab.Get(), ring->neckRingsPrefab.Get());
            } else {
                ++rings;
                EXPECT_EQ(ring->GetGameObject(), parts.root);
            }
        } else if (auto* buoys = dynamic_cast<LifebuoyCollector*>(parts.collector)) {
            ++lifebuoys;
            EXPECT_EQ(buoys->GetGameObject(), parts.root);
            ASSERT_TRUE(parts.headLift);
            EXPECT_EQ(buoys->SpineBone.Get(), parts.headLift);
            EXPECT_NEAR(parts.headLift->LocalPosition().y, 0, 1e-6) << "the head at rest with one lifebuoy";
            for (auto* hair : parts.hairs) EXPECT_TRUE(hair->GetTransform()->IsChildOf(parts.headLift));
            EXPECT_EQ(buoys->LifeBuoyHolder.Get(), parts.ringsHolder);
            EXPECT_EQ(buoys->headCollider.Get(), parts.rootCollider);
            EXPECT_EQ(buoys->GoodiesCollectEffect.Get(), parts.collectEffect);
            EXPECT_TRUE(InClone(parts, buoys->particleSpawnPoint.Get()));
            ExpectRingTemplate(buoys->neckRingsPrefab.Get());
        } else {
            ADD_FAILURE() << "an unknown collector";
        }
        engine::Destroy(parts.root);
        world.w.Step();
    }
    EXPECT_GE(rings, 1);
    EXPECT_GE(bigRings, 1);
    EXPECT_GE(lifebuoys, 1);
}

// A straight track with four rings (one a little off the centre line), a diamond and a giant
// ring of 2 + 1 rings along the character's way.
content::LevelDefinition PickupRun() {
    const content::LevelLoad load = content::LoadLevelText(R"({
        "version": 1, "name": "Pickups",
        "track": [{"type": "straight", "length": 30, "width": 4}],
        "fall": {"depth": 3}, "finish": {"length": 12, "width": 8},
        "objects": [
            {"kind": "ring", "piece": 0, "at": 3},
            {"kind": "ring", "piece": 0, "at": 5},
            {"kind": "ring", "piece": 0, "at": 7},
            {"kind": "ring", "piece": 0, "at": 9, "side": 0.3},
            {"kind": "diamond", "piece": 0, "at": 11},
            {"kind": "giantRing", "piece": 0, "at": 14, "ringCount": 2}
        ]})",
                                                           "run.json");
    EXPECT_TRUE(load.level);
    return *load.level;
}

TEST(CharacterCollectors, RunningThroughPickupsStacksThemOnEveryNeckOnce) {
    const content::LevelDefinition level = PickupRun();
    const size_t looks = GameWorld().templates.size();
    for (size_t which = 0; which < looks; ++which) {
        GameWorld world;
        SCOPED_TRACE(world.templates[which]->Name());
        world.w.BuildScene([&] { content::BuildLevel(level); });
        const CharacterParts parts = world.Spawn(which);
        const int coins = SLS::Data().Game.Coins.Value();
        world.input->OnSwipe.Raise(InputSystem::SwipeDirection::Up, 3.0f);
        world.w.Simulate(9.0);  // 18 units: past the giant ring

        const int n = 7;
        EXPECT_EQ(world.game->RingCount(), n);
        EXPECT_EQ(SLS::Data().Game.Coins.Value(), coins + 1);
        EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Ring").empty()) << "taken pickups are gone";
        EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Diamond").empty());
        EXPECT_NEAR(parts.root->GetTransform()->Position().y, 0, 0.02) << "still walking on the track";

        // The neck shows every ring, and what grows with it has grown.
        const auto [rise, start] = LookAtValues(parts.collector);
        EXPECT_NEAR(parts.cameraLookAt->GetTransform()->LocalPosition().y, start + rise * (n - 1), 1e-4);
        EXPECT_NEAR(parts.rootCollider->height, 1.858232f + 0.064128f * n, 1e-4);
        EXPECT_NEAR(parts.rootCollider->center.y, parts.rootCollider->height / 2, 1e-5);
        if (auto* ring = dynamic_cast<RingCollector*>(parts.collector)) {
            EXPECT_EQ(ring->showedRings, n);
            EXPECT_NEAR(parts.skin->CurrentBodyMesh()->GetBlendShapeWeight(content::kNeckStretchShapeIndex),
                        5.3375f * (n - 1), 1e-3);
            int shown = 0;
            for (const auto& r : ring->rings) shown += r->GetGameObject()->ActiveInHierarchy();
            EXPECT_EQ(shown, n);
            if (parts.bigRingCollector) {
                EXPECT_EQ(parts.bigRingCollector->showedRings, 0) << "its neck is not the one drawn";
            }
        } else if (auto* buoys = dynamic_cast<LifebuoyCollector*>(parts.collector)) {
            EXPECT_EQ(buoys->showedLifebuoy, n);
            EXPECT_NEAR(parts.headLift->LocalPosition().y, buoys->SpineFactor * (n - 1), 1e-5)
                << "the head rides up";
        }
    }
}

}  // namespace

namespace {

// The camera follows the look-at point: with any neck the levels allow (and far beyond), on
// the reference screen and on a tall phone, the feet and the top of the head stay on the
// screen, below the top strip where the HUD sits.
TEST(CharacterCollectors, TheCameraKeepsTheWholeCharacterInViewAtAnyNeckHeight) {
    const int necks[] = {0, 1, 10, 30, 80, 150};
    const struct { int width, height; } screens[] = {{720, 1280}, {1170, 2532}};
    const size_t looks = GameWorld().templates.size();
    for (size_t which = 0; which < looks; ++which) {
        for (const auto& screen : screens) {
            GameWorld world;
            engine::Screen::SetSize(screen.width, screen.height);
            world.w.BuildScene([] { content::BuildCameraRig(); });
            const CharacterParts parts = world.Spawn(which);
            engine::Camera* camera = engine::Camera::Main();
            ASSERT_TRUE(camera);
            engine::Transform* rig = camera->GetTransform()->Root();
            for (int n : necks) {
                SCOPED_TRACE(world.templates[which]->Name() + ", " + std::to_string(screen.width) + " px, " +
                             std::to_string(n) + " rings");
                parts.collector->MakeNeckWithRings(n);
                // The follow has caught up: the rig sits at the point (its offset is 0).
                rig->SetPosition(parts.cameraLookAt->GetTransform()->Position());
                world.w.Step();
                rig->SetPosition(parts.cameraLookAt->GetTransform()->Position());
                // The capsule grows a little slower than the neck: its top, some hair, and more.
                const float top = parts.rootCollider->height + 0.2f + 0.01f * static_cast<float>(n);
                const Vec3 feet = camera->WorldToScreenPoint(parts.root->GetTransform()->Position());
                const Vec3 head =
                    camera->WorldToScreenPoint(parts.root->GetTransform()->Position() + Vec3(0, top, 0));
                const float h = static_cast<float>(screen.height);
                EXPECT_GT(feet.y / h, 0.03f) << "the feet are on the screen";
                EXPECT_LT(head.y / h, 0.85f) << "the head is below the HUD";
                EXPECT_GT(head.y, feet.y);
            }
        }
    }
}

}  // namespace
