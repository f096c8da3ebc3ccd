// NeckRingBehaviour: one ring stacked on a character's neck. Its collector owns it, decides
// when it shows and lays it out; the ring animates its own appearance and disappearance by
// scaling itself along two curves (one for x and z, one for y) relative to the base scale its
// collector gives it. The animations step at the end of every frame.
#pragma once

#include <optional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

class NeckRingBehaviour : public engine::Behaviour {
public:
    // Editor-set: seconds of the appear and disappear animations.
    float addRingAnimationDuration = 0.15f;
    float removeRingAnimationDuration = 0.15f;
    // Editor-set: factors on the base scale over normalised time 0..1; a ring without both
    // curves of a pair does not animate that way.
    std::optional<engine::AnimationCurve> addRingXZAnimationCurve;
    std::optional<engine::AnimationCurve> addRingYAnimationCurve;
    std::optional<engine::AnimationCurve> removeRingXZAnimationCurve;
    std::optional<engine::AnimationCurve> removeRingYAnimationCurve;
    // The ring's full-size local scale, given by its collector.
    engine::Vec3 baseRingScale{0};

    // Makes the ring visible at full size `inputScale` (stored as the base scale), animating
    // when both appear curves are present. A disappear animation still running stops: a ring
    // shown stays shown.
    void ShowRing(engine::Vec3 inputScale);
    // Makes the ring disappear, animating when both disappear curves are present; the ring
    // ends deactivated.
    void HideRing();
    // Replaces the base scale; a running animation uses it from its next step on.
    void SetBaseScale(engine::Vec3 scale);

    // Scales `rTransform` to (XZCurve(p) · base x, YCurve(p) · base y, XZCurve(p) · base z),
    // p = t / animationDuration, first at once and then at the end of every frame while
    // t < animationDuration; the last scale set is the one of the last step with p below 1.
    // With isHideAfterAnimationEnd the ring is deactivated at the end.
    engine::Routine AnimNeckRing(engine::Transform* rTransform, engine::AnimationCurve XZCurve,
                                 engine::AnimationCurve YCurve, float animationDuration,
                                 bool isHideAfterAnimationEnd);
};
