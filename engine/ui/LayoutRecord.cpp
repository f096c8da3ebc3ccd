#include "engine/ui/LayoutRecord.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutRecord::Begin() {
    above_.clear();
    plain_.clear();
    elements_.clear();
    generation_ = detail::LayoutWatch::generation;
    recorded_ = true;
    heldAt_ = kNever;
}

void LayoutRecord::AddAbove(const engine::Transform* transform) {
    transform->Watch();
    above_.push_back({transform, transform->Id(), transform->ChangeStamp()});
}

void LayoutRecord::Add(const engine::Transform* transform, const RectTransform* rect) {
    transform->Watch();
    if (rect) {
        elements_.push_back({transform, rect, transform->ChangeStamp(), transform->ChildCount()});
    } else {
        plain_.push_back({transform, transform->Id(), transform->ChangeStamp(), transform->ChildCount()});
    }
}

bool LayoutRecord::Holds() const {
    // A rect or canvas gone would leave a node pointing at it: the generation comes first.
    if (!recorded_ || generation_ != detail::LayoutWatch::generation) return false;
    const uint64_t watched = engine::Transform::WatchedChanges();
    if (watched == heldAt_) return true;
    // An object without a rect may be gone: its Transform is looked at only once it is known
    // alive. (A node removed leaves its parent with a child less, but another may have joined.)
    for (const Above& node : above_) {
        if (!engine::Object::IsAlive(node.id) || node.transform->ChangeStamp() != node.stamp) return false;
    }
    for (const Plain& node : plain_) {
        if (!engine::Object::IsAlive(node.id)) return false;
        const engine::Transform* t = node.transform;
        if (t->ChangeStamp() != node.stamp || t->ChildCount() != node.childCount) return false;
    }
    // In steady play everything holds: the comparisons are gathered without a branch each.
    bool changed = false;
    for (const Element& node : elements_) {
        const engine::Transform* t = node.transform;
        const uint64_t stamp = t->ChangeStamp();
        const size_t childCount = t->ChildCount();
        const bool written = node.rect->WrittenAt(t->LocalPosition());
        changed |= (stamp != node.stamp) | (childCount != node.childCount) | !written;
    }
    if (!changed) heldAt_ = watched;
    return !changed;
}

}  // namespace engine::ui
