// Image: a UI graphic showing a sprite (drawn by our own code, chosen by name) in the
// element's rectangle, tinted with the graphic's colour. A filled image shows only a part of
// itself, from its fill origin, as a progress bar or a radial timer does.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType {
    Simple,  // the whole sprite
    Filled,  // the part given by the fill amount
    Sliced,  // the whole rectangle: the sprite's corners kept, its edges and middle stretched
};

enum class FillMethod {
    Horizontal,  // fillOrigin 0: from the left edge, 1: from the right edge
    Vertical,    // fillOrigin 0: from the bottom edge, 1: from the top edge
    Radial360,   // a sweep about the centre; fillOrigin 0: from the bottom, 1: right, 2: top, 3: left
};

class Image : public Graphic {
public:
    // The sprite's name; empty: a plain rectangle of the colour.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts; see FillMethod.
    int fillOrigin = 0;
    // Radial fills sweep clockwise (else counter-clockwise).
    bool fillClockwise = true;
    // Draw the sprite at its own aspect ratio, fitted inside the rectangle.
    bool preserveAspect = false;
    // Sliced: the share of the sprite's side each border takes (0 to 0.5). On the screen a
    // border is that share of the rectangle's shorter side, so corners stay round and the
    // same size along a long button.
    float sliceBorder = 0.25f;

    // The shown part of a filled image, 0 (nothing) to 1 (all); 1 by default. Values outside
    // are clamped and a NaN counts as 0, so the drawing never sees a broken amount.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    std::string sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine::ui
