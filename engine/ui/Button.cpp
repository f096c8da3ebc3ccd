/*
 * Turns pointer events and script calls into click events and keeps the target graphic's tint in
 * step with the button's state. Pointer clicks, scripted clicks and simulated taps all end in
 * Click, which checks that the button may act. The tint is set on each change made here and again
 * in LateUpdate, which catches changes in the groups above.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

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

bool Button::ClickAsTapped() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    const auto* rect = GetComponent<RectTransform>();
    if (!rect) return false;
    // Brings the layout up to date if the screen size has changed, before the button's centre is
    // taken from it.
    if (Canvas* canvas = rect->GetCanvas()) canvas->EnsureLayout();
    // The tap would reach this button: the topmost element there is it or lies inside it.
    const GameObject* hit = EventSystem::Raycast(rect->ScreenRect().Center());
    // Walks up from the element hit, so a tap on a label inside the button counts; with nothing
    // hit the loop does not run.
    for (const Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent()) {
        if (t == GetTransform()) return Click();
    }
    return false;
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData&) {
    // A press that lands while the button is not interactable stays unrecorded, even if it becomes
    // interactable under the held pointer.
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
    // Set directly, because ApplyTint leaves the graphic of an inactive or disabled button alone.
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
