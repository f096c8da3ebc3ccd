// Canvas: the root of a UI tree, laid over the whole screen.
//
// Its units are pixels of the reference screen (720 x 1280, portrait), scaled to the actual
// screen: with matchWidthOrHeight 0 (the default) the reference width fills the screen's
// width and the canvas is as tall as the screen's aspect asks (a 9:19.5 phone gets a taller
// canvas, the layout keeps its widths); 1 matches the height instead, and values between
// blend the two on a log scale. The canvas places its own object at the screen's centre with
// the scale factor as its scale, so the elements' Transforms come out in screen pixels. Put
// a canvas on a root object. Canvases with a higher sortingOrder draw over the lower ones and
// take the pointer first (equal orders: the one enabled later is on top). A canvas below
// another canvas is an ordinary element of that one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transient.h"
#include "engine/ui/LayoutRecord.h"

namespace engine::ui {

class Canvas final : public engine::Behaviour {
public:
    // Draw and pointer order among root canvases: higher is on top. Default 0.
    int sortingOrder = 0;
    // The screen the layouts are made for, pixels.
    Vec2 referenceResolution{720, 1280};
    // 0: scale to match the screen's width; 1: its height; between: a log-scale blend.
    float matchWidthOrHeight = 0;

    // Screen pixels per reference unit for the current screen.
    float ScaleFactor() const;
    // The canvas's width and height in reference units (the screen divided by the scale).
    Vec2 Size() const;
    // No canvas above this one.
    bool IsRootCanvas() const;

    // Places the canvas's object and every element below it (see RectTransform). The event
    // system lays the canvases out in phase 2, and drawing may call it again.
    void Layout();
    // Layout() if the screen size changed since the last one.
    void EnsureLayout();
    // A Layout() now would change nothing: the screen and the settings are as at the last
    // one, and its record holds (see LayoutRecord).
    bool LaidOutAsNow() const;

    // The active, enabled root canvases in draw order: the lowest first. The list is kept
    // between calls and valid until the next one.
    static const std::vector<Canvas*>& SortedCanvases();
    // Layout() of every active root canvas whose layout could change.
    static void LayoutAll();
    // How many times Layout() has run, for every canvas together (for tests and benchmarks).
    static uint64_t Layouts();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LaidOut {
        int width = 0;
        int height = 0;
        Vec2 referenceResolution{0};
        float matchWidthOrHeight = 0;
        LayoutRecord record;
    };
    Transient<LaidOut> laidOut_;
    detail::LayoutWatch watch_;
};

}  // namespace engine::ui
