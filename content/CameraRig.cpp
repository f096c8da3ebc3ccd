#include "content/CameraRig.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "player/CameraConstantWidth.h"
#include "player/CameraController.h"
#include "player/CameraParallax.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Vec3;

constexpr const char* kArmPath = "CameraArm";

// One key of a pose: time, local position and local Euler angles.
struct PoseKey {
    float time;
    Vec3 position;
    Vec3 euler;
};

// A smooth curve through (time, value) points: Catmull-Rom slopes inside, flat at both ends so
// a move starts and settles gently.
AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<engine::Keyframe> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        float slope = 0;
        if (i > 0 && i + 1 < points.size()) {
            slope =
                (points[i + 1].second - points[i - 1].second) / (points[i + 1].first - points[i - 1].first);
        }
        keys.push_back({points[i].first, points[i].second, slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

// A clip that moves the camera arm through `keys`; every component is keyed, so a state
// always puts the whole pose back.
std::shared_ptr<AnimationClip> ArmClip(std::string name, bool loop, std::initializer_list<PoseKey> keys) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->loop = loop;
    engine::AnimationTrack& track = clip->Track(kArmPath);
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<std::pair<float, float>> position, euler;
        for (const PoseKey& key : keys) {
            position.emplace_back(key.time, key.position[axis]);
            euler.emplace_back(key.time, key.euler[axis]);
        }
        AnimationCurve* positionCurve[] = {&track.localPosition.x, &track.localPosition.y,
                                           &track.localPosition.z};
        AnimationCurve* eulerCurve[] = {&track.localEulerAngles.x, &track.localEulerAngles.y,
                                        &track.localEulerAngles.z};
        *positionCurve[axis] = Smooth(position);
        *eulerCurve[axis] = Smooth(euler);
    }
    clip->FitLengthToKeys();
    return clip;
}

// Euler angles (pitch, yaw) that look from `from` at `to`, degrees.
Vec3 LookEuler(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    const float yaw = std::atan2(d.x, d.z);
    const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    return {glm::degrees(pitch), glm::degrees(yaw), 0};
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> CameraAnimatorController() {
    const Vec3 rest(0, kCameraHeight, -kCameraDistance);
    const Vec3 restEuler(kCameraPitch, 0, 0);

    // A slow sway around the resting pose while the character waits and runs.
    auto idle = ArmClip(CameraController::kIdleState, true,
                        {{0, rest, restEuler},
                         {1, rest + Vec3(0.12f, 0.03f, 0), restEuler + Vec3(0, -0.5f, 0)},
                         {2, rest + Vec3(0, 0.06f, 0), restEuler},
                         {3, rest + Vec3(-0.12f, 0.03f, 0), restEuler + Vec3(0, 0.5f, 0)},
                         {4, rest, restEuler}});

    // Up and a little to the right, looking past the character down the finish, so the
    // multiplier zones ahead and their labels stay in view while it walks through them to
    // the stop wall.
    const Vec3 ahead(0, -0.5f, 5);
    const Vec3 rise(2, 6, -6.5f), over(2.5f, 6.5f, -6);
    auto winWalk = ArmClip(CameraController::kWinWalkState, false,
                           {{0, rest, restEuler},
                            {1.5f, rise, LookEuler(rise, ahead)},
                            {3, over, LookEuler(over, ahead + Vec3(0, 0, 1))}});

    // Up and back, looking down at where the character went.
    auto end = ArmClip(CameraController::kEndState, false,
                       {{0, rest, restEuler}, {1.5f, Vec3(0, 8, -6), Vec3(50, 0, 0)}});

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "CameraRig";
    controller->AddState(CameraController::kIdleState, idle);
    controller->AddState(CameraController::kWinWalkState, winWalk);
    controller->AddState(CameraController::kEndState, end);
    controller->SetDefaultState(CameraController::kIdleState);
    return controller;
}

void BuildCameraRig() {
    const std::shared_ptr<const engine::AnimatorController> controller = CameraAnimatorController();

    GameObject* rig = GameObject::Create("CameraRig");
    auto* camera = rig->AddComponent<CameraController>();

    GameObject* build = GameObject::Create("Build", rig->GetTransform());

    GameObject* animated = GameObject::Create("CameraAnimator", rig->GetTransform());
    auto* animator = animated->AddComponent<engine::Animator>(controller);

    GameObject* arm = GameObject::Create(kArmPath, animated->GetTransform());
    arm->GetTransform()->SetLocalPosition({0, kCameraHeight, -kCameraDistance});
    arm->GetTransform()->SetLocalEulerAngles({kCameraPitch, 0, 0});

    GameObject* pivot = GameObject::Create("ParallaxPivot", arm->GetTransform());

    GameObject* view = GameObject::Create("Main Camera", pivot->GetTransform());
    view->SetTag("MainCamera");
    auto* lens = view->AddComponent<engine::Camera>();
    lens->fieldOfView = 60;
    view->AddComponent<CameraConstantWidth>();
    auto* parallax = view->AddComponent<CameraParallax>();
    parallax->m_CameraParent = pivot->GetTransform();

    camera->cameraAnimator = animator;
    camera->cameraAnimatorTransform = animated->GetTransform();
    camera->buildGO = build;
}

}  // namespace content
