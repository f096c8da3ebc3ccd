/*
 * Clamps a group's alpha and folds the enabled groups at and above an object into one alpha or one
 * flag; the three static queries share a single upward walk and differ only in what their visitor
 * does with each group.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

// Calls visit(group) for each enabled group from `object` upward, until one ignores its
// parents or visit returns false.
template <class Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
    for (const engine::Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent()) {
        bool stop = false;
        for (const auto& c : t->GetGameObject()->Components()) {
            const auto* group = ComponentCast<CanvasGroup>(c.get());
            if (!group || !group->Enabled()) continue;
            if (!visit(*group)) return;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested only after the whole component list, so other groups on the same object still
        // count.
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // The NaN test comes first because std::clamp would hand a NaN straight back.
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::AlphaOf(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Overwriting is enough: the walk ends at the first false, so no later group can undo it.
        allowed = g.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

}  // namespace engine::ui
