// Tween: one timed change of a target, to be appended to a Sequence. Tweens are relative and
// blendable: each adds its own change to its target step by step, so other tweens (or code)
// turning the same transform at the same time add up with it instead of fighting it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

enum class RotateMode {
    // Each axis turns the short way: its amount is wrapped into (-180, 180], so 370 turns by 10
    // and 360 not at all.
    Fast,
    // Each axis turns by the full amount: 720 turns twice round, and each loop of a looping
    // sequence turns on from where the last one stopped.
    FastBeyond360,
};

class Tween {
public:
    // Turns `target` by `eulerDegrees` over `duration` seconds (0 or less: at once). At
    // progress p the target's local rotation is the one it had when the tween began with
    // p × eulerDegrees added to its Euler angles (Z, then X, then Y, as Transform's), times
    // whatever else turned it meanwhile.
    static Tween RotateBy(Transform* target, Vec3 eulerDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);

    // Linear unless set.
    Tween& SetEase(Ease ease);
    Ease GetEase() const { return ease_; }
    // Seconds; never below 0.
    float Duration() const { return duration_; }
    // The full turn in Euler degrees, after the rotate mode's wrapping.
    Vec3 Amount() const { return amount_; }
    // nullptr once the target has been removed.
    Transform* Target() const { return target_.Get(); }
    bool HasTarget() const { return static_cast<bool>(target_); }

    // For the sequence that plays it: a pass begins from the target's rotation now, then moves
    // it to the eased progress of `t` (0..1 of the pass) each step.
    void Begin();
    void Advance(float t);

private:
    Ref<Transform> target_;
    Vec3 amount_{0};
    float duration_ = 0;
    Ease ease_ = Ease::Linear;
    Quat start_{1, 0, 0, 0};  // the local rotation when the pass began
    Vec3 startEuler_{0};
    float applied_ = 0;  // eased progress applied in this pass
    // The tween's share of the rotation at a progress (see Advance), and at applied_.
    Quat Share(float progress) const;
    Quat inverseStart_{1, 0, 0, 0};
    Quat appliedShare_{1, 0, 0, 0};
};

}  // namespace engine::tween
