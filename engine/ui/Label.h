// Label: a text label of the UI, in the game's one font, drawn in the element's rectangle
// with the graphic's colour. Labels are not raycast targets unless asked, so a text laid
// over a button or the play area never takes the pointer from it.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// Where the text sits in the rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    // UTF-8.
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // The height of a line in reference units; 36 by default.
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // The text is drawn smaller where it would not fit the rectangle at fontSize (a long word
    // or number, a narrow box); true by default.
    bool fitToRect = true;
    // An outline round every glyph, so light text reads over light scenery; none while its
    // alpha is 0 (the default). Its width in reference units.
    engine::Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 2.5f;

private:
    std::string text_;
};

}  // namespace engine::ui
