// BoneOffsets: per-bone rotation offsets applied on top of the animated pose, after
// LateUpdate of every frame (a character leaning while it steers). Each bone's local rotation
// is multiplied by the rotation of its entry's Euler angles. The pose from before the offsets
// is put back before the next frame's animation, so offsets never add up over frames, also on
// bones no clip animates. Disabling the component puts the bones back at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationSystem;
class Transform;

struct BoneOffset {
    Ref<Transform> bone;
    // Euler angles in degrees (Z, then X, then Y), on the bone's local rotation.
    Vec3 offset{0};
};

class BoneOffsets : public Behaviour {
public:
    BoneOffsets() = default;
    BoneOffsets(const BoneOffsets& other);
    ~BoneOffsets() override;

    // Editor-set; game code may change the offsets at any time, they apply at the next
    // bone-offset step.
    std::vector<BoneOffset> offsets;

    // Phase 6, after LateUpdate (the animation system calls it): remembers each bone's
    // rotation and turns it by its offset.
    void ApplyOffsets();
    // Puts back the rotations from before the offsets, on bones nothing else has turned since
    // (the animation system calls it in phase 5 before animating, and disabling does).
    void RestorePose();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Applied {
        Ref<Transform> bone;
        Quat before;
        Quat after;
    };
    std::vector<Applied> applied_;

    AnimationSystem* system_ = nullptr;
    int32_t systemSlot_ = -1;
};

}  // namespace engine
