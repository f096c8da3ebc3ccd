// Building blocks for screens made in code: elements stretched over or placed in their parent,
// and labels on them.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A child stretched over the whole of its parent.
RectTransform* Stretched(const std::string& name, engine::Transform* parent);

// A fixed-size element whose centre sits `offset` from the anchor point (a fraction of the
// parent: (0, 1) its top-left corner, (0.5, 0.5) its centre).
RectTransform* Placed(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 offset,
                      Vec2 size);

// A label on the element.
Label* AddLabel(RectTransform* rect, std::string text, float fontSize, Color color = Color{1, 1, 1, 1},
                TextAlignment alignment = TextAlignment::MiddleCenter);

}  // namespace engine::ui
