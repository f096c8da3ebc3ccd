#include "track/Spliter.h"

#include <vector>

#include "engine/core/Transform.h"

void Spliter::Update() {
    // Copied: moving a child changes the list.
    const std::vector<engine::Transform*> children = GetTransform()->Children();
    for (engine::Transform* child : children) child->SetParent(nullptr, true);
}
