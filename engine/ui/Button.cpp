#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableOf(GetGameObject());
}

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    OnAnyClick.Raise();
    onClick.Raise();
    return true;
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_.value = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_.value = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    pressed_.value = false;
    if (Graphic* g = TargetGraphic()) g->SetStateTint({});
}

void Button::LateUpdate() {
    // The tint is only ever seen: a world that draws nothing is spared the walk up the groups.
    if (!RenderSystem::Of(World::Current()).Drawing()) return;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = IsActiveAndEnabled() ? TargetGraphic() : nullptr;
    if (!g) return;
    if (!IsInteractable()) {
        g->SetStateTint(disabledColor);
    } else {
        g->SetStateTint(pressed_.value ? pressedColor : normalColor);
    }
}

}  // namespace engine::ui
