// CanvasGroup: settings for a whole UI subtree. Its alpha multiplies the alpha every graphic
// at and below its object is drawn with; while it is not interactable the buttons and input
// fields below ignore the pointer; while it does not block raycasts the graphics below are
// not hit (the pointer goes to what lies beneath). Nested groups combine (alphas multiply,
// the flags must all allow) up to a group that ignores its parent groups. A disabled group
// has no effect.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public engine::Behaviour {
public:
    // 0..1 (values outside are clamped, a NaN counts as 0); 1 by default.
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    // This group does not combine with the groups above it.
    bool ignoreParentGroups = false;

    // The combined alpha, interactable flag and raycast flag of the groups at and above
    // `object` (1, true and true without any).
    static float AlphaOf(const GameObject* object);
    static bool InteractableOf(const GameObject* object);
    static bool BlocksRaycastsOf(const GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
