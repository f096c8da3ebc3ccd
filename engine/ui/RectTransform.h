// RectTransform: the rectangle of a UI element, laid out inside its parent's rectangle.
//
// UI elements are ordinary scene objects under a Canvas; their Transform parent chain is the
// UI hierarchy, and this component sits beside the Transform. Units are the canvas's
// reference units (pixels of the 720 x 1280 reference screen), y up. The layout drives the
// Transform: its local x and y are kept at the element's pivot, relative to the parent's
// pivot, and the canvas maps its units to screen pixels, so the world position of a UI
// object is its pivot in screen pixels (z and the Transform's rotation and scale stay the
// object's own; a scale shrinks the element about its pivot). Moving the Transform moves
// the anchored position with it.
//
// Layout, for an element whose parent's rectangle is P (a parent without one counts as an
// empty rectangle at its origin):
//   anchor box = from P.min + anchorMin * P.size to P.min + anchorMax * P.size
//   size       = anchor box size + sizeDelta
//   pivot      = anchor box min + anchor box size * pivot + anchoredPosition
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transient.h"
#include "engine/ui/LayoutRecord.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// Lays out the UI elements at and below `root` (each with its parent's rectangle).
void LayoutTree(engine::Transform* root);

class RectTransform final : public engine::Component {
public:
    // A new scene object (active, in the creation scene) with a RectTransform, under `parent`.
    static RectTransform* Create(std::string name, engine::Transform* parent = nullptr);

    // Anchors as fractions of the parent's rectangle, (0, 0) its bottom-left corner; both
    // (0.5, 0.5) by default (a fixed-size element at the parent's centre).
    Vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchorMin);
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchorMax);
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    // The point of the element that sits at its position, as a fraction of its own size;
    // (0.5, 0.5) by default. Changing it keeps the anchored position, so the rectangle moves.
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    // The pivot's offset from the anchor point (the anchor box's point at the pivot
    // fraction), reference units; (0, 0) by default.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Size beyond the anchor box, reference units; 100 x 100 by default.
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 sizeDelta);

    // Width and height, reference units (on a canvas's own object: the canvas's size).
    Vec2 Size() const;
    // The size in a parent rectangle of the given size (Size() is this with the parent's own
    // size; a walk down the tree carries that size instead of asking for it again).
    Vec2 SizeIn(Vec2 parentSize) const { return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_; }
    // The rectangle in the element's own units, the origin at its pivot.
    Rect LocalRect() const;
    // The rectangle, with the scales of the Transforms, in the canvas's reference units from
    // its bottom-left corner (the bounding box, if an element is turned).
    Rect ReferenceRect() const;
    // The same in screen pixels (origin bottom-left).
    Rect ScreenRect() const;
    // Whether a screen point (pixels) falls inside the element, turned and scaled as drawn.
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // The same for a walk down the tree: `local` is the element's LocalRect() and its canvas
    // is laid out.
    bool ContainsScreenPoint(Vec2 screenPoint, const Rect& local) const;
    // The rectangle of an element of this size with this pivot, the origin at its pivot.
    static Rect RectAround(Vec2 size, Vec2 pivot);

    // The root canvas above this element (or on its object), or nullptr.
    Canvas* GetCanvas() const;

    // Brings the Transforms of this element and every element below up to date with their
    // rect data. The setters and the canvases' layout (in phase 2 of a frame with pointer
    // input, and before drawing) call it.
    void ApplyLayout();

private:
    friend class Canvas;
    friend class LayoutRecord;
    friend void LayoutTree(engine::Transform* root);
    // Takes a move of the Transform since the last layout into the anchored position.
    void Absorb();
    // Writes the pivot position into the Transform.
    void Write();
    void WriteAt(Vec2 pivotPosition);
    // The layout last wrote the Transform, and it has not been moved since: it is at
    // `localPosition` (as Absorb() sees it, nothing to take in). Without a branch: the layout
    // record asks this of every element.
    bool WrittenAt(Vec3 localPosition) const {
        const Written& w = written_.value;
        return w.valid & (localPosition.x == w.position.x) & (localPosition.y == w.position.y);
    }
    Vec2 PivotInParent() const;
    // The pivot position in a parent frame of the given size and pivot.
    Vec2 PivotIn(Vec2 parentSize, Vec2 parentPivot) const;
    // Lays out `node` and everything below it, `node` lying in a parent frame of the given
    // size and pivot: each object's components are looked up once. Notes each object passed
    // in `record`, if given.
    static void LayoutSubtree(engine::Transform* node, Vec2 parentSize, Vec2 parentPivot,
                              LayoutRecord* record = nullptr);
    // Screen-point transform of this element after making sure its canvas is laid out.
    const Mat4& WorldMatrix() const;

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0};
    Vec2 sizeDelta_{100, 100};
    struct Written {
        bool valid = false;
        Vec2 position{0};  // the Transform's local x, y as the layout last wrote them
    };
    Transient<Written> written_;
    detail::LayoutWatch watch_;
};

}  // namespace engine::ui
