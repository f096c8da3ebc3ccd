#include "collect/NeckRingBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

void NeckRingBehaviour::ShowRing(engine::Vec3 inputScale) {
    baseRingScale = inputScale;
    GetGameObject()->SetActive(true);
    // Also without appear curves: a disappear animation left running would switch the ring
    // off at its end although it counts as shown.
    StopAllCoroutines();
    if (addRingXZAnimationCurve && addRingYAnimationCurve && IsActiveAndEnabled()) {
        StartCoroutine(AnimNeckRing(GetTransform(), *addRingXZAnimationCurve, *addRingYAnimationCurve,
                                    addRingAnimationDuration, false));
    }
}

void NeckRingBehaviour::HideRing() {
    // A ring that cannot host an animation (the character is switched off) goes at once.
    if (!removeRingXZAnimationCurve || !removeRingYAnimationCurve || !IsActiveAndEnabled()) {
        GetGameObject()->SetActive(false);
        return;
    }
    StopAllCoroutines();
    StartCoroutine(AnimNeckRing(GetTransform(), *removeRingXZAnimationCurve, *removeRingYAnimationCurve,
                                removeRingAnimationDuration, true));
}

void NeckRingBehaviour::SetBaseScale(engine::Vec3 scale) {
    baseRingScale = scale;
}

engine::Routine NeckRingBehaviour::AnimNeckRing(engine::Transform* rTransform, engine::AnimationCurve XZCurve,
                                                engine::AnimationCurve YCurve, float animationDuration,
                                                bool isHideAfterAnimationEnd) {
    const engine::Ref<engine::Transform> target = rTransform;
    float t = 0;
    while (t < animationDuration) {
        engine::Transform* scaled = target.Get();
        if (!scaled) co_return;
        const float p = t / animationDuration;
        const float a = XZCurve.Evaluate(p);
        const float b = YCurve.Evaluate(p);
        // The base scale is read at every step: the collector may lay the neck out anew meanwhile.
        scaled->SetLocalScale({a * baseRingScale.x, b * baseRingScale.y, a * baseRingScale.z});
        t += engine::Time::DeltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
    if (isHideAfterAnimationEnd) GetGameObject()->SetActive(false);
}
