// A world for the collector tests: the save record and the game controller (started, level 0
// begun), and a character's neck rig built as a character template wires it: a root with the
// head capsule, a skin with one body and one hair mesh (two blend shapes each), a rings holder,
// a look-at point, the pickup sparkles, a ring template and a burst template.
#pragma once

#include <memory>
#include <string>

#include "TestWorld.h"
#include "collect/GoddiesPickupBehaviour.h"
#include "collect/GoodiesCollectEffect.h"
#include "collect/NeckRingBehaviour.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameC.h"
#include "player/CameraLookAtScript.h"
#include "player/InputSystem.h"
#include "player/PlayerSkinController.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

namespace collect_test {

using engine::GameObject;
using engine::Vec3;

// A curve through (0, from) and (1, to) that is a straight line (both tangents the slope).
inline engine::AnimationCurve Line(float from, float to) {
    const float slope = to - from;
    return engine::AnimationCurve({{0, from, slope, slope}, {1, to, slope, slope}});
}

// The rig's parts.
struct NeckRig {
    GameObject* root = nullptr;
    engine::CapsuleCollider* head = nullptr;
    PlayerSkinController* skin = nullptr;
    engine::SkinnedMeshRenderer* body = nullptr;
    engine::SkinnedMeshRenderer* hair = nullptr;
    engine::Transform* holder = nullptr;
    CameraLookAtScript* lookAt = nullptr;
    engine::Transform* spawnPoint = nullptr;
    GoodiesCollectEffect* effect = nullptr;
    GameObject* ringPrefab = nullptr;
    engine::ParticleSystem* burstPrefab = nullptr;
};

class CollectWorld {
public:
    explicit CollectWorld(float frameTime = 1.0f / 60.0f) : w(frameTime) {
        w.SetPrefsJson("{}");
        w.BuildScene([&] {
            w.Create("Save")->AddComponent<SaveLoadSystem>();
            game = w.Create("Game")->AddComponent<GameC>();
            GameObject* canvas = w.Create("Canvas");
            canvas->AddComponent<InputSystem>();
            canvas->AddComponent<MenuUI>()->winUI =
                w.Create("Win", canvas->GetTransform())->AddComponent<WinUI>();
        });
        w.Step(2);
    }

    // A mesh of one triangle with the two blend shapes the collectors may drive.
    static std::shared_ptr<engine::Mesh> ShapedMesh() {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices = {Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
        mesh->indices = {0, 1, 2};
        for (const char* name : {"Stretch", "Other"})
            mesh->blendShapes.push_back({name, {Vec3(0), Vec3(0), Vec3(0, 1, 0)}, {}});
        return mesh;
    }

    // A ring template: a NeckRingBehaviour on an inactive root, without curves.
    static GameObject* RingPrefab() {
        GameObject* ring = engine::CreateTemplate("NeckRing");
        ring->AddComponent<NeckRingBehaviour>();
        ring->SetActive(false);
        return ring;
    }

    // The rig, started (its Start hooks have run).
    NeckRig Rig() {
        NeckRig rig;
        rig.root = w.Create("Character");
        rig.root->GetTransform()->SetPosition({3, 0, 10});
        rig.head = rig.root->AddComponent<engine::CapsuleCollider>();
        rig.head->radius = 0.3f;
        rig.head->height = 1.858232f;
        rig.head->center = {0.05f, rig.head->height / 2, -0.02f};
        rig.skin = rig.root->AddComponent<PlayerSkinController>();
        rig.body = w.Create("Body", rig.root->GetTransform())
                       ->AddComponent<engine::SkinnedMeshRenderer>(ShapedMesh());
        rig.hair = w.Create("Hair", rig.root->GetTransform())
                       ->AddComponent<engine::SkinnedMeshRenderer>(ShapedMesh());
        rig.skin->bodys.emplace_back(rig.body);
        rig.skin->hairs.emplace_back(rig.hair);
        rig.skin->bodyIndex = 0;
        rig.skin->hairIndex = 0;
        rig.holder = w.Create("RingsHolder", rig.root->GetTransform())->GetTransform();
        rig.holder->SetLocalPosition({0, 1.4f, 0});
        GameObject* lookAt = w.Create("LookAt", rig.root->GetTransform());
        lookAt->GetTransform()->SetLocalPosition({0.1f, 1.705f, 0.2f});
        rig.lookAt = lookAt->AddComponent<CameraLookAtScript>();
        GameObject* spawn = w.Create("SpawnPoint", rig.root->GetTransform());
        spawn->GetTransform()->SetLocalPosition({0, 1.5f, 0});
        spawn->GetTransform()->SetLocalEulerAngles({0, 90, 0});
        rig.spawnPoint = spawn->GetTransform();
        rig.effect = rig.root->AddComponent<GoodiesCollectEffect>();
        rig.effect->Gold = w.Create("Gold", rig.root->GetTransform())->AddComponent<engine::ParticleSystem>();
        rig.effect->Diamond =
            w.Create("Diamond", rig.root->GetTransform())->AddComponent<engine::ParticleSystem>();
        rig.ringPrefab = RingPrefab();
        GameObject* burst = engine::CreateTemplate("Burst");
        rig.burstPrefab = burst->AddComponent<engine::ParticleSystem>();
        rig.burstPrefab->playOnAwake = true;
        return rig;
    }

    // A pickup as the level builds one: tagged, a trigger, its pickup component off.
    GameObject* Pickup(const std::string& tag) {
        GameObject* pickup = w.Create(tag + "Pickup");
        pickup->SetTag(tag);
        pickup->AddComponent<engine::SphereCollider>()->isTrigger = true;
        pickup->AddComponent<GoddiesPickupBehaviour>()->SetEnabled(false);
        return pickup;
    }

    static int Coins() { return SLS::Data().Game.Coins.Value(); }

    TestWorld w;
    GameC* game = nullptr;
};

}  // namespace collect_test
