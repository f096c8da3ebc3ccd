/*
 * Combines a graphic's own fields with the RectTransform on its object and the canvas groups above
 * it to give the final tint and the pointer hits; nothing is cached here, so each call sees the
 * current state.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

engine::Color Graphic::DrawColor() const {
    const engine::Color c = color_;
    const engine::Color t = stateTint_;
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * CanvasGroup::AlphaOf(GetGameObject())};
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetCanvas() : nullptr;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = GetRectTransform();
    // A missing rect counts as a miss, which also keeps the null pointer from the call below.
    if (!rect || !CanvasGroup::BlocksRaycastsOf(GetGameObject())) return false;
    return rect->ContainsScreenPoint(screenPoint);
}

}  // namespace engine::ui
