#include "engine/ui/LayoutRecord.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutRecord::Begin() {
    nodes_.clear();
    generation_ = detail::LayoutWatch::generation;
    recorded_ = true;
}

void LayoutRecord::AddAbove(const engine::Transform* transform) {
    nodes_.push_back({transform, transform->Id(), transform->ChangeStamp(), kAnyChildren, nullptr});
}

void LayoutRecord::Add(const engine::Transform* transform, const RectTransform* rect) {
    nodes_.push_back({transform, transform->Id(), transform->ChangeStamp(),
                      static_cast<uint32_t>(transform->ChildCount()), rect});
}

bool LayoutRecord::Holds() const {
    // A rect or canvas gone would leave a node pointing at it: the generation comes first.
    if (!recorded_ || generation_ != detail::LayoutWatch::generation) return false;
    for (const Node& node : nodes_) {
        // A node removed leaves its parent with a child less, but another may have joined. (One
        // with a rect cannot have gone: its rect would have gone with it.)
        if (!node.rect && !engine::Object::IsAlive(node.id)) return false;
        const engine::Transform* t = node.transform;
        if (t->ChangeStamp() != node.stamp) return false;
        if (node.childCount != kAnyChildren && t->ChildCount() != node.childCount) return false;
        if (node.rect && !node.rect->WrittenAt(t->LocalPosition())) return false;
    }
    return true;
}

}  // namespace engine::ui
