// A small skinned character for the animation tests: "Player" with
// Armature/Hips/Spine/Neck below it, clips made of straight-line keys, and a controller with
// the states and parameters the game's characters use.
#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "TestWorld.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace anim_test {

// A straight line from (t0, v0) to (t1, v1): both tangents are the slope.
inline engine::AnimationCurve Line(float t0, float v0, float t1, float v1) {
    const float slope = (v1 - v0) / (t1 - t0);
    return engine::AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

struct Rig {
    engine::GameObject* root = nullptr;
    engine::Transform* hips = nullptr;
    engine::Transform* spine = nullptr;
    engine::Transform* neck = nullptr;
};

// Builds the skeleton below `root` (a scene object or a template's root).
inline Rig MakeRig(engine::GameObject* root) {
    Rig r;
    r.root = root;
    engine::Transform* armature =
        engine::GameObject::Create("Armature", root->GetTransform())->GetTransform();
    r.hips = engine::GameObject::Create("Hips", armature)->GetTransform();
    r.spine = engine::GameObject::Create("Spine", r.hips)->GetTransform();
    r.neck = engine::GameObject::Create("Neck", r.spine)->GetTransform();
    return r;
}

// Hips forward (local z) by one unit per second, looping every second.
inline std::shared_ptr<engine::AnimationClip> WalkClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "walk";
    clip->length = 1;
    clip->loop = true;
    clip->Track("Armature/Hips").localPosition.z = Line(0, 0, 1, 1);
    return clip;
}

// The spine rolls (local Euler z) from 0 to 90 degrees over a second, then holds.
inline std::shared_ptr<engine::AnimationClip> DanceClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "dance";
    clip->length = 1;
    clip->Track("Armature/Hips/Spine").localEulerAngles.z = Line(0, 0, 1, 90);
    return clip;
}

// Hips back at the origin.
inline std::shared_ptr<engine::AnimationClip> IdleClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "idle";
    clip->length = 1;
    clip->loop = true;
    clip->Track("Armature/Hips").localPosition.z = engine::AnimationCurve{{0, 0, 0, 0}};
    return clip;
}

// "Idle" <-> "Walk" on the bool "walk"; "Action" from any state on the trigger "Play", and
// back to "Idle" on it; "Armature|dance1 0" only by Play.
inline std::shared_ptr<engine::AnimatorController> BodyController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Body";
    c->AddBool("walk");
    c->AddTrigger("Play");
    c->AddState("Idle", IdleClip());
    c->AddState("Walk", WalkClip());
    c->AddState("Action", nullptr);
    c->AddState("Armature|dance1 0", DanceClip());
    c->AddTransition("Idle", "Walk", {{"walk", true}});
    c->AddTransition("Walk", "Idle", {{"walk", false}});
    c->AddTransition("", "Action", {{"Play"}});
    c->AddTransition("Action", "Idle", {{"Play"}});
    return c;
}

// Two rotations are the same turn (q and -q included).
inline bool SameRotation(engine::Quat a, engine::Quat b, float tolerance = 1e-5f) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1 - tolerance;
}

}  // namespace anim_test
