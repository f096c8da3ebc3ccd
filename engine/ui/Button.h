// Button: a UI element that runs its click listeners when pressed and released on it (see
// PointerEvents.h) or when clicked by a script. Its target graphic (the graphic on its own
// object unless set) shows the state: normal, pressed while the pointer holds it, disabled
// while it is not interactable. Needs a raycast-target graphic on its object or below it to
// be reached by the pointer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Button : public engine::Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    // Raised for each click while the button is interactable, in the order listeners were
    // added.
    engine::Event<> onClick;
    // Raised for every button's click, just before its own listeners (a click sound listens).
    static inline engine::Event<> OnAnyClick;

    // The graphic the state tints apply to; empty: the graphic on this object.
    engine::Ref<Graphic> targetGraphic;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    engine::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The button's own flag; true by default.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above allowing interaction.
    bool IsInteractable() const;
    // Held down by the pointer now.
    bool IsPressed() const { return pressed_.value; }

    // A click from a script or a test: raises onClick if the button is active, enabled and
    // interactable; false (and nothing happens) otherwise.
    bool Click();
    // A click as a finger's tap in the middle of the button would make it (a key that stands
    // for the button): Click() only when the button is also the topmost element there, not
    // covered by a panel or an overlay; false (and nothing happens) otherwise.
    bool ClickAsTapped();

    Graphic* TargetGraphic() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of the canvas groups above before the frame is drawn.
    void LateUpdate() override;

private:
    void ApplyTint();

    bool interactable_ = true;
    Transient<bool> pressed_;
};

}  // namespace engine::ui
