#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

namespace {

// Into (-180, 180].
float ShortWay(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) return wrapped - 360.0f;
    if (wrapped <= -180.0f) return wrapped + 360.0f;
    return wrapped;
}

}  // namespace

Tween Tween::RotateBy(Transform* target, Vec3 eulerDegrees, float duration, RotateMode mode) {
    Tween tween;
    tween.target_ = target;
    tween.amount_ = mode == RotateMode::Fast
                        ? Vec3{ShortWay(eulerDegrees.x), ShortWay(eulerDegrees.y), ShortWay(eulerDegrees.z)}
                        : eulerDegrees;
    tween.duration_ = std::max(duration, 0.0f);
    return tween;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

void Tween::Begin() {
    applied_ = 0;
    if (Transform* target = target_.Get()) {
        start_ = target->LocalRotation();
        startEuler_ = math::ToEuler(start_);
    }
    inverseStart_ = glm::inverse(start_);
    appliedShare_ = Share(0);
}

// This tween's own share of the rotation at a progress, as a change on the parent's side of
// the rotation it began from: applying the difference of two shares keeps whatever else
// turned the target in between.
Quat Tween::Share(float progress) const {
    return math::FromEuler(startEuler_ + amount_ * progress) * inverseStart_;
}

void Tween::Advance(float t) {
    Transform* target = target_.Get();
    if (!target) return;
    const float progress = Evaluate(ease_, t);
    if (progress == applied_) return;
    // The share at applied_ was worked out when it was applied.
    const Quat share = Share(progress);
    const Quat change = share * glm::inverse(appliedShare_);
    target->SetLocalRotation(glm::normalize(change * target->LocalRotation()));
    applied_ = progress;
    appliedShare_ = share;
}

}  // namespace engine::tween
