// Graphic: a UI element drawn with a colour. Images and text labels derive from it; fades
// change the alpha of this colour.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Graphic : public engine::Behaviour {
public:
    // The tint the element is drawn with; opaque white by default.
    engine::Color Color() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }

private:
    engine::Color color_{};
};

}  // namespace engine::ui
