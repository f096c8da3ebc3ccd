// AnimationSystem: the animation part of a world's frame. In phase 5 (Animate) it puts back
// the poses from before last frame's bone offsets, then advances every enabled Animator and
// Animation by the frame time; in phase 6, after LateUpdate (AfterLateUpdate), it applies the
// bone offsets. Components join while enabled and active; the world owns the system, which is
// made on the first join.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animation;
class Animator;
class BoneOffsets;

class AnimationSystem final : public FrameSystem {
public:
    static constexpr SystemRank kRank = SystemRank::Animation;
    // The system of `world`, made on first use (World::System).
    static AnimationSystem& Of(World& world);

    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Animate() override;
    void AfterLateUpdate() override;

    // Joining twice, or leaving without having joined, does nothing.
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(Animation* animation);
    void Remove(Animation* animation);
    void Add(BoneOffsets* offsets);
    void Remove(BoneOffsets* offsets);

private:
    template <class T>
    void Join(std::vector<T*>& list, T* item);
    template <class T>
    void Leave(std::vector<T*>& list, T* item);
    template <class T>
    void Forget(std::vector<T*>& list);

    World& world_;
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    std::vector<BoneOffsets*> boneOffsets_;
};

}  // namespace engine
