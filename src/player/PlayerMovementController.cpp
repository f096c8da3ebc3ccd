#include "player/PlayerMovementController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/GameC.h"
#include "player/InputSystem.h"

namespace {

constexpr float kMaxLeanDrag = 50;  // drag pixels beyond this lean no further
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kDefaultFrameRate = 60;  // where the platform sets no target

// Below the minimum gives the minimum, else above the maximum gives the maximum (a lane whose
// markers come in the other order still gives one answer).
float ClampMinFirst(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// Yaw as a signed angle: above 180 counts as below 0.
float SignedYaw(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

// The share of the remaining lean one step covers. An easing time of 0 (or less) leans at
// once rather than dividing by it, which would leave a NaN in the pose for good.
float LeanShare(float elapsed, float offsetTime) {
    return offsetTime > 0 ? std::clamp(elapsed / offsetTime, 0.0f, 1.0f) : 1.0f;
}

// Degrees between two rotations.
float AngleBetween(engine::Quat a, engine::Quat b) {
    const float dot = glm::dot(a, b);
    if (dot > 0.999999f) return 0;
    return 2 * std::acos(std::min(std::fabs(dot), 1.0f)) * kDegreesPerRadian;
}

}  // namespace

engine::Transform* PlayerMovementController::Body() const {
    engine::Transform* body = playerTransform.Get();
    return body ? body : GetTransform();
}

void PlayerMovementController::Start() {
    Init();
    if (engine::Animator* animator = BodyAnimator.Get()) animator->SetBool("walk", false);
    SetForwardSpeed(storedForwardSpeed);
    SetSideSpeedScale(stroedSideSpeedScale);
}

void PlayerMovementController::Init() {
    playerTransform = GetTransform();
    ChangeRagdollActivity(false);
    // A character the controller already holds is not handed over again: the hand-over
    // destroys the character held before, which would be this one.
    GameC* game = GameC::Instance();
    if (game && game->PlayerMovementController.Get() != this) game->InitPlayer(playerTransform.Get());
    ResetClamp();
}

void PlayerMovementController::Update() {
    Body()->Translate({0, 0, ForwardSpeed() * engine::Time::DeltaTime()}, true);
}

void PlayerMovementController::EnableControll() {
    InputSystem* input = InputSystem::Instance();
    if (!input) return;
    // Once each: a second call must not make every drag count twice.
    if (!input->OnDragAction.Contains(this, &PlayerMovementController::Instance_OnDragAction))
        input->OnDragAction.Add(this, &PlayerMovementController::Instance_OnDragAction);
    if (!input->OnRelease.Contains(this, &PlayerMovementController::Instance_OnRelease))
        input->OnRelease.Add(this, &PlayerMovementController::Instance_OnRelease);
}

void PlayerMovementController::RemoveInputHandlers() {
    InputSystem* input = InputSystem::Instance();
    if (!input) return;
    input->OnDragAction.Remove(this, &PlayerMovementController::Instance_OnDragAction);
    input->OnRelease.Remove(this, &PlayerMovementController::Instance_OnRelease);
}

void PlayerMovementController::TurnOfPlayerControll() {
    RemoveInputHandlers();
    RestartTurnCenter();
}

void PlayerMovementController::OnDisable() {
    RemoveInputHandlers();
}

void PlayerMovementController::OnDestroy() {
    RemoveInputHandlers();
}

void PlayerMovementController::ChangeWalkingState(bool state) {
    if (engine::Animator* animator = BodyAnimator.Get()) animator->SetBool("walk", state);
}

void PlayerMovementController::PlayDanceAnimation() {
    if (engine::Animator* animator = BodyAnimator.Get()) animator->Play("Armature|dance1 0");
}

void PlayerMovementController::ChangeRagdollActivity(bool isRagdollAplied) {
    const bool a = isRagdollAplied;
    for (size_t i = 0; i < ragdollColliders.size(); ++i) {
        if (i < ragdollRigidbodies.size()) {
            if (engine::Rigidbody* body = ragdollRigidbodies[i].Get()) {
                body->isKinematic = !a;
                body->detectCollisions = a;
            }
        }
        if (engine::Collider* limb = ragdollColliders[i].Get()) limb->SetEnabled(a);
    }
    // The last body may have no collider of its own.
    if (!ragdollRigidbodies.empty()) {
        if (engine::Rigidbody* last = ragdollRigidbodies.back().Get()) {
            last->isKinematic = !a;
            last->detectCollisions = a;
        }
    }
    if (engine::Rigidbody* root = actualRigidbody.Get()) {
        root->isKinematic = a;
        root->detectCollisions = !a;
    }
    if (engine::Collider* root = actualCollider.Get()) root->SetEnabled(!a);
    if (engine::Animator* animator = BodyAnimator.Get()) animator->SetEnabled(!a);
    if (engine::BoneOffsets* fk = FKOffset.Get()) fk->SetEnabled(!a);
}

void PlayerMovementController::ResetClamp() {
    MinClamp = {-StartClamp.x, StartClamp.y, StartClamp.z};
    MaxClamp = StartClamp;
}

void PlayerMovementController::SetClampValue(engine::Vec3 minClamp, engine::Vec3 maxClamp) {
    MinClamp = minClamp;
    MaxClamp = maxClamp;
}

float PlayerMovementController::SideStepPerDragPixel() const {
    // The frame time the game aims at, not the one the frame took: a drag is a distance the
    // finger moved, already spread over the frames it took, so the same movement steers the
    // same at any frame rate.
    const int fps = engine::Time::TargetFrameRate();
    return SideSpeedScale() / static_cast<float>(fps > 0 ? fps : kDefaultFrameRate);
}

void PlayerMovementController::Instance_OnDragAction(engine::Vec2 drag) {
    engine::Transform* body = Body();
    body->Translate({SideStepPerDragPixel() * drag.x, 0, 0}, true);
    engine::Vec3 p = body->Position();
    GameC* game = GameC::Instance();
    if (game && game->IsHorrizontalMove()) {
        p.z = ClampMinFirst(p.z, MinClamp.z, MaxClamp.z);
    } else {
        p.x = ClampMinFirst(p.x, MinClamp.x, MaxClamp.x);
    }
    body->SetPosition(p);
    StopCoroutine(run_.turnSide);
    run_.turnSide = StartCoroutine(TurnSide(drag.x));
}

void PlayerMovementController::Instance_OnRelease() {
    RestartTurnCenter();
}

void PlayerMovementController::RestartTurnCenter() {
    StopCoroutine(run_.turnCenter);
    run_.turnCenter = StartCoroutine(TurnCenter());
}

engine::Routine PlayerMovementController::TurnSide(float angle) {
    angle = std::clamp(angle, -kMaxLeanDrag, kMaxLeanDrag);
    float elapsed = 0;
    while (true) {
        engine::BoneOffsets* offsets = bodyOffset.Get();
        if (!offsets || offsets->offsets.empty()) co_return;
        engine::Vec3& r = offsets->offsets[0].offset;
        const float target = angle * angleOffsetScale;
        if (r.z == target) co_return;
        const float f = LeanShare(elapsed, offsetTime);
        r.z = r.z + (target - r.z) * f;
        // Each step eases by the last frame's share of offsetTime, so the lean approaches
        // its target ever more slowly.
        elapsed = engine::Time::DeltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
}

engine::Routine PlayerMovementController::TurnCenter() {
    float elapsed = 0;
    while (true) {
        engine::BoneOffsets* offsets = bodyOffset.Get();
        if (!offsets || offsets->offsets.empty()) co_return;
        engine::Vec3& r = offsets->offsets[0].offset;
        if (r.z == 0) co_return;
        const float f = LeanShare(elapsed, offsetTime);
        r.z = r.z + (0 - r.z) * f;
        // Added up, so the share reaches 1 once offsetTime has passed: exactly straight.
        elapsed += engine::Time::DeltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
}

void PlayerMovementController::RotatePlayerTo90Degree(bool isTurnRight) {
    const engine::Vec3 turn{0, isTurnRight ? 90.0f : -90.0f, 0};
    // Started by reference, not by name: an earlier turn is not stopped here.
    StartCoroutine(RotateTo(Body()->EulerAngles() + turn));
}

engine::Routine PlayerMovementController::RotateTo(engine::Vec3 targetEuler) {
    targetEuler.y = SignedYaw(targetEuler.y);
    const uint32_t turn = ++run_.latestTurn;
    const engine::Quat target = engine::math::FromEuler(targetEuler);
    while (true) {
        engine::Transform* body = Body();
        // Two turns easing towards different headings would hold the character between
        // them for good: the newer corner has the say.
        if (turn != run_.latestTurn) co_return;
        if (AngleBetween(target, body->Rotation()) <= rotationStopAngle) {
            body->SetEulerAngles(targetEuler);
            co_return;
        }
        const engine::Vec3 euler = body->EulerAngles();
        const float y = SignedYaw(euler.y);
        const float share = std::clamp(rotationSmoothSpeed, 0.0f, 1.0f);
        // The short way round: a turn across the 180° heading must not swing 270° the
        // other way (for headings less than 180° apart this is the plain interpolation).
        const float next = y + engine::math::Signed(targetEuler.y - y) * share;
        body->SetEulerAngles({euler.x, next, euler.z});
        co_await engine::WaitForEndOfFrame{};
    }
}
