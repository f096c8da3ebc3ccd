#include "engine/anim/BoneOffsets.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// A clone (see Instantiate) takes the entries (their bones redirected to the clone's); the
// remembered pose belongs to the original's bones and the registration to the original.
BoneOffsets::BoneOffsets(const BoneOffsets& other) : Behaviour(other), offsets(other.offsets) {}

BoneOffsets::~BoneOffsets() {
    if (system_) system_->Remove(this);
}

void BoneOffsets::ApplyOffsets() {
    applied_.clear();  // keeps its capacity: no allocation once the list has been seen
    for (const BoneOffset& entry : offsets) {
        Transform* bone = entry.bone.Get();
        if (!bone) continue;
        const Quat before = bone->LocalRotation();
        bone->SetLocalRotation(before * math::FromEuler(entry.offset));
        applied_.push_back({entry.bone, before, bone->LocalRotation()});
    }
}

void BoneOffsets::RestorePose() {
    // Backwards, so a bone listed twice goes back through both of its steps.
    for (auto it = applied_.rbegin(); it != applied_.rend(); ++it) {
        Transform* bone = it->bone.Get();
        if (bone && bone->LocalRotation() == it->after) bone->SetLocalRotation(it->before);
    }
    applied_.clear();
}

void BoneOffsets::OnEnable() {
    AnimationSystem::Of(World::Current()).Add(this);
}

void BoneOffsets::OnDisable() {
    RestorePose();
    if (system_) system_->Remove(this);
}

}  // namespace engine
