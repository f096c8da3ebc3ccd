#include "player/CameraController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Space.h"
#include "engine/core/Time.h"
#include "game/GameC.h"
#include "util/CoroutineTemplate.h"

namespace {

using engine::Vec3;

// Critically damped approach of `target` from `current` over roughly `smoothTime` seconds,
// without a speed limit; `velocity` carries the motion from one call to the next. It never
// overshoots: a step that would pass the target stops on it.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;
    if (glm::dot(target - current, output - target) > 0) {
        output = target;
        velocity = Vec3(0);
    }
    return output;
}

// Angle in degrees between two rotations.
float AngleBetween(engine::Quat a, engine::Quat b) {
    const float dot = glm::dot(a, b);
    if (dot > 0.999999f) return 0;
    return 2.0f * std::acos(std::min(std::abs(dot), 1.0f)) * 57.29578f;
}

// Yaw in (-180, 180] as the turn compares and interpolates it.
float SignedYaw(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

std::string Text(Vec3 v) {
    v += Vec3(0.0f);  // -0 reads as 0
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

}  // namespace

void CameraController::Start() {
    if (GameC* game = GameC::Instance()) {
        game->OnInitComplite.Add(this, &CameraController::Init);
        game->OnLevelStart.Add(this, &CameraController::WhenLevelStart);
    }
}

void CameraController::OnDestroy() {
    if (GameC* game = GameC::Instance()) {
        // Init too: a rig removed before start-up completes must not be called back.
        game->OnInitComplite.Remove(this, &CameraController::Init);
        game->OnLevelStart.Remove(this, &CameraController::WhenLevelStart);
    }
}

void CameraController::Init() {
    cameraTransform = GetTransform();
    offsetPosition = cameraTransform->Position();
    startRotation = cameraTransform->EulerAngles();
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Remove(this, &CameraController::Init);
}

void CameraController::WhenLevelStart(int /*level*/) {
    EndTurns();
    engine::Transform* rig = GetTransform();
    rig->SetPosition(offsetPosition);
    rig->SetEulerAngles(startRotation);
    PlayIdleAnimation();
}

void CameraController::UpdatePosition(engine::Vec3 observedPosition) {
    engine::Transform* rig = GetTransform();
    const Vec3 target = observedPosition + offsetPosition;
    rig->SetPosition(SmoothDamp(rig->Position(), target, velocity, smoothSpeed, engine::Time::DeltaTime()));
}

void CameraController::RotateCameraTo90Degree(bool isTurnRight) {
    engine::Transform* rig = GetTransform();
    const Vec3 current = rig->EulerAngles();
    const Vec3 target = current + Vec3(0, isTurnRight ? 90.0f : -90.0f, 0);
    engine::Debug::Log("camera rotation " + Text(current) + " target " + Text(target), GetGameObject());
    engine::Transform* child = buildGO ? buildGO->GetTransform() : nullptr;
    StartCoroutine(RotateTo(target, rig, child));
}

engine::Routine CameraController::RotateTo(engine::Vec3 targetEuler,
                                           engine::Ref<engine::Transform> whatRotate,
                                           engine::Ref<engine::Transform> childToNotRotate) {
    if (targetEuler.y > 180.0f) targetEuler.y -= 360.0f;
    const uint32_t turn = ++latestTurn_;
    const engine::Quat target = engine::math::FromEuler(targetEuler);
    while (engine::Transform* rotated = whatRotate.Get()) {
        // Two turns easing towards different headings would hold the rig between them for
        // good, and a turn left running would pull a reset rig back: the newest say wins.
        if (turn != latestTurn_) co_return;
        if (AngleBetween(target, rotated->Rotation()) <= rotationStopAngle) {
            rotated->SetEulerAngles(targetEuler);
            co_return;
        }
        const Vec3 euler = rotated->EulerAngles();
        const float yaw = SignedYaw(euler.y);
        // Interpolate towards the target's nearest equivalent, so that a turn that starts at
        // the 180° seam still goes the 90° way and not 270° round the other side.
        const float goal = yaw + engine::math::Signed(targetEuler.y - yaw);
        const float k = std::clamp(smoothSpeed, 0.0f, 1.0f);
        rotated->SetEulerAngles(Vec3(euler.x, yaw + (goal - yaw) * k, euler.z));
        if (engine::Transform* child = childToNotRotate.Get()) child->SetEulerAngles(Vec3(0));
        co_await engine::WaitForEndOfFrame{};
    }
}

void CameraController::Play(const char* state) {
    if (engine::Animator* animator = cameraAnimator.Get()) animator->Play(state);
}

void CameraController::PlayIdleAnimation() {
    Play(kIdleState);
}

void CameraController::PlayWinWalkAnimation() {
    ResetRotation();
    Play(kWinWalkState);
}

void CameraController::PlayEndAnimation() {
    Play(kEndState);
    const Vec3 target(0, offsetPosition.y, GetTransform()->Position().z);
    CoroutineTemplate::MoveTo(this, target, 1.5f, CoroutineTemplate::Axis::ALL, engine::Space::World);
}

void CameraController::ResetRotation() {
    EndTurns();
    GetTransform()->SetEulerAngles(Vec3(0));
}

void CameraController::SetupOffcetRotation(engine::Vec3 offRotation, engine::Vec3 position) {
    engine::Transform* animated = cameraAnimatorTransform.Get();
    if (!animated) return;
    animated->SetEulerAngles(offRotation);
    animated->SetLocalPosition(position);
}
