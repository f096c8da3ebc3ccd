// Graphic: a UI element drawn with a colour. Images and text labels derive from it; fades
// change the alpha of this colour. Its rectangle is the RectTransform on the same object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public engine::Behaviour {
public:
    // The tint the element is drawn with; opaque white by default.
    engine::Color Color() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }

    // Whether the pointer can hit this graphic (an untouchable decoration lets the pointer
    // through to what lies beneath). On by default; labels turn it off.
    bool raycastTarget = true;

    // The tint of the state of the button that targets this graphic (normal, pressed,
    // disabled); opaque white when there is none. Set by that button.
    engine::Color StateTint() const { return stateTint_; }
    void SetStateTint(engine::Color tint) { stateTint_ = tint; }

    // What to draw with: the colour times the button state tint, its alpha times the
    // combined alpha of the canvas groups above.
    engine::Color DrawColor() const;

    // The rect on this object, or nullptr (then the graphic has no area).
    RectTransform* GetRectTransform() const;
    // The root canvas above, or nullptr.
    Canvas* GetCanvas() const;

    // Whether a screen point (pixels) hits this graphic: it is active and enabled, a raycast
    // target, no canvas group above stops raycasts, and the point is inside its rectangle.
    bool Raycast(Vec2 screenPoint) const;

private:
    engine::Color color_{};
    engine::Color stateTint_{};
};

}  // namespace engine::ui
