#include "engine/anim/AnimationSystem.h"

#include <cassert>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoneOffsets.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(World& world) {
    return world.System<AnimationSystem>();
}

AnimationSystem::AnimationSystem(World& world) : world_(world) {}

AnimationSystem::~AnimationSystem() {
    // Components that outlive the world's frame must not reach back into it.
    Forget(animators_);
    Forget(animations_);
    Forget(boneOffsets_);
}

template <class T>
void AnimationSystem::Forget(std::vector<T*>& list) {
    for (T* item : list) {
        item->system_ = nullptr;
        item->systemSlot_ = -1;
    }
    list.clear();
}

template <class T>
void AnimationSystem::Join(std::vector<T*>& list, T* item) {
    if (item->system_) return;
    item->system_ = this;
    item->systemSlot_ = static_cast<int32_t>(list.size());
    list.push_back(item);
}

template <class T>
void AnimationSystem::Leave(std::vector<T*>& list, T* item) {
    if (item->system_ != this) return;
    const size_t slot = static_cast<size_t>(item->systemSlot_);
    assert(slot < list.size() && list[slot] == item && "animation system lists out of step");
    list[slot] = list.back();
    list[slot]->systemSlot_ = static_cast<int32_t>(slot);
    list.pop_back();
    item->system_ = nullptr;
    item->systemSlot_ = -1;
}

void AnimationSystem::Add(Animator* a) {
    Join(animators_, a);
}
void AnimationSystem::Remove(Animator* a) {
    Leave(animators_, a);
}
void AnimationSystem::Add(Animation* a) {
    Join(animations_, a);
}
void AnimationSystem::Remove(Animation* a) {
    Leave(animations_, a);
}
void AnimationSystem::Add(BoneOffsets* b) {
    Join(boneOffsets_, b);
}
void AnimationSystem::Remove(BoneOffsets* b) {
    Leave(boneOffsets_, b);
}

void AnimationSystem::Animate() {
    // Last frame's offsets come off first, so that this frame's go on the fresh pose; in
    // reverse, in case two components turn the same bone.
    for (size_t i = boneOffsets_.size(); i-- > 0;) boneOffsets_[i]->RestorePose();
    const float dt = world_.GetTime().deltaTime;
    // Nothing in a step adds or removes players (no game code runs), but stay in bounds.
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->Advance(dt);
    for (size_t i = 0; i < animations_.size(); ++i) animations_[i]->Advance(dt);
}

void AnimationSystem::AfterLateUpdate() {
    for (size_t i = 0; i < boneOffsets_.size(); ++i) boneOffsets_[i]->ApplyOffsets();
}

}  // namespace engine
