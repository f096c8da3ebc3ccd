// A game scene for the input and movement tests: the save record, the game controller, the
// screens' win panel, a main camera, and the input system on a full-screen touch area under a
// canvas, reached through the real UI event system. Characters are built as the templates
// build them: root body and collider, body animation, bone offsets and ragdoll limbs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BoneOffsets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameC.h"
#include "player/InputSystem.h"
#include "player/PlayerMovementController.h"
#include "save/SaveLoadSystem.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

namespace runner_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// What the character's body animation offers the movement: the "walk" flag and the dance.
inline std::shared_ptr<const engine::AnimatorController> BodyController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("walk");
    c->AddState("Idle");
    c->AddState("Walk");
    c->AddState("Armature|dance1 0");
    c->AddTransition("Idle", "Walk", {{"walk", true}});
    c->AddTransition("Walk", "Idle", {{"walk", false}});
    return c;
}

// The parts of one character, as its template wires them.
struct Character {
    GameObject* root = nullptr;
    PlayerMovementController* movement = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* collider = nullptr;
    engine::Animator* animator = nullptr;
    engine::BoneOffsets* offsets = nullptr;
    std::vector<engine::Rigidbody*> limbBodies;
    std::vector<engine::Collider*> limbColliders;

    // Lean degrees the bone offsets apply (entry 0's z).
    float Lean() const { return offsets->offsets[0].offset.z; }
    Vec3 Position() const { return root->GetTransform()->Position(); }
    float Yaw() const { return root->GetTransform()->EulerAngles().y; }
};

// A character standing at `position`: a capsule 1.8 high with its feet at the root, limbs
// `limbBodies` bodies of which the first `limbColliders` carry a collider.
inline Character BuildCharacter(Vec3 position, int limbBodies = 2, int limbColliders = 2) {
    Character c;
    c.root = GameObject::Create("Player");
    c.root->SetTag("Player");
    engine::Transform* root = c.root->GetTransform();
    root->SetPosition(position);
    c.body = c.root->AddComponent<engine::Rigidbody>();
    c.collider = c.root->AddComponent<engine::CapsuleCollider>();
    c.collider->radius = 0.4f;
    c.collider->height = 1.8f;
    c.collider->center = {0, 0.9f, 0};
    c.animator = c.root->AddComponent<engine::Animator>(BodyController());
    engine::Transform* armature = GameObject::Create("Armature", root)->GetTransform();
    engine::Transform* parent = armature;
    for (int i = 0; i < limbBodies; ++i) {
        GameObject* limb = GameObject::Create("Limb" + std::to_string(i), parent);
        limb->GetTransform()->SetLocalPosition({0, i == 0 ? 1.0f : 0.4f, 0});
        // Authored animated, as a template is: the spawn frame's physics step comes before the
        // character's start.
        c.limbBodies.push_back(limb->AddComponent<engine::Rigidbody>());
        c.limbBodies.back()->isKinematic = true;
        if (i < limbColliders) {
            auto* sphere = limb->AddComponent<engine::SphereCollider>();
            sphere->radius = 0.15f;
            sphere->SetEnabled(false);
            c.limbColliders.push_back(sphere);
        }
        parent = limb->GetTransform();
    }
    c.offsets = c.root->AddComponent<engine::BoneOffsets>();
    c.offsets->offsets.push_back({engine::Ref<engine::Transform>(parent), Vec3(0)});

    c.movement = c.root->AddComponent<PlayerMovementController>();
    c.movement->BodyAnimator = c.animator;
    c.movement->bodyOffset = c.offsets;
    c.movement->FKOffset = c.offsets;
    c.movement->actualRigidbody = c.body;
    c.movement->actualCollider = c.collider;
    for (engine::Rigidbody* b : c.limbBodies) c.movement->ragdollRigidbodies.emplace_back(b);
    for (engine::Collider* l : c.limbColliders) c.movement->ragdollColliders.emplace_back(l);
    return c;
}

// A static box whose top is at y = 0, from `zFrom` to `zTo`, `width` wide, centred on x = 0.
inline engine::BoxCollider* BuildTrack(float zFrom, float zTo, float width = 10) {
    auto* box = GameObject::Create("Track")->AddComponent<engine::BoxCollider>();
    box->GetTransform()->SetPosition({0, -0.5f, (zFrom + zTo) / 2});
    box->size = {width, 1, zTo - zFrom};
    return box;
}

class RunnerWorld {
public:
    // The scene, started: the game controller has raised its start-up and begun level 0. Each
    // frame takes `frameTime` seconds.
    explicit RunnerWorld(float frameTime = 1.0f / 60.0f) : w(frameTime) {
        w.SetPrefsJson("{}");
        w.BuildScene([&] {
            w.Create("Save")->AddComponent<SaveLoadSystem>();
            game = w.Create("Game")->AddComponent<GameC>();
            GameObject* eye = w.Create("Main Camera");
            eye->SetTag("MainCamera");
            camera = eye->AddComponent<engine::Camera>();
            GameObject* canvas = w.Create("Canvas");
            canvas->AddComponent<engine::ui::Canvas>();
            canvas->AddComponent<MenuUI>()->winUI =
                w.Create("Win", canvas->GetTransform())->AddComponent<WinUI>();
            input = TouchArea("TouchArea", canvas->GetTransform());
        });
        w.Step(2);
    }

    // A full-screen touch area carrying an input system.
    static InputSystem* TouchArea(const std::string& name, engine::Transform* canvas) {
        engine::ui::RectTransform* area = engine::ui::RectTransform::Create(name, canvas);
        area->SetAnchors(Vec2(0), Vec2(1));
        area->SetSizeDelta(Vec2(0));
        area->GetGameObject()->AddComponent<engine::ui::Image>();
        return area->GetGameObject()->AddComponent<InputSystem>();
    }

    // The pointer goes through the world's helpers (w.Press, w.MoveTo, w.Release: screen
    // pixels, origin bottom-left, a frame each).
    // A horizontal swipe from the screen's middle, long enough to be a drag.
    void SwipeRight() { w.Swipe({360, 640}, {560, 640}); }
    // A press in the middle, then one drag notification of `dx` pixels (|dx| beyond the drag
    // threshold), the finger kept down.
    void PressAndDrag(float dx, float dy = 0) {
        w.Press(360, 640);
        w.MoveTo(360 + dx, 640 + dy);
    }

    // A character spawned as the environment spawns one: it hands itself over at its start.
    Character Spawn(Vec3 position = Vec3(0), int limbBodies = 2, int limbColliders = 2) {
        Character c = BuildCharacter(position, limbBodies, limbColliders);
        w.Step();
        return c;
    }
    // Spawned and started by a first swipe.
    Character Running(Vec3 position = Vec3(0)) {
        Character c = Spawn(position);
        SwipeRight();
        return c;
    }

    TestWorld w;
    GameC* game = nullptr;
    engine::Camera* camera = nullptr;
    InputSystem* input = nullptr;
};

}  // namespace runner_test
