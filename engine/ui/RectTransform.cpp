/*
 * Turns anchors, pivot, size delta and anchored position into the local x and y of each element's
 * Transform, and reads rectangles and hit tests back from the resulting matrices. Setters that
 * change the shape lay out the element and everything below it again. written_ links the two
 * sides: it holds the position layout last put into the Transform, so a later difference counts as
 * a move of the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

struct Frame {
    Vec2 size{0};
    Vec2 pivot{0};
};

// The rectangle children are laid out in: a root canvas's, an element's, or an empty one.
Frame FrameOf(const engine::Transform* parent) {
    if (!parent) return {};
    const GameObject* go = parent->GetGameObject();
    // Asked before RectTransform: an object can carry both, and a root canvas's size then wins.
    if (const Canvas* canvas = go->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        return {canvas->Size(), Vec2(0.5f)};
    }
    if (const auto* rect = go->GetComponent<RectTransform>()) return {rect->Size(), rect->Pivot()};
    return {};
}

// Each corner goes through the matrix, since a turn can make any of them the outermost: 100 x 50
// turned by 90 degrees gives a box of 50 x 100.
Rect Bounds(const Mat4& m, const Rect& local) {
    const Vec2 corners[4] = {
        local.Min(), {local.x + local.width, local.y}, local.Max(), {local.x, local.y + local.height}};
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const Vec2& c : corners) {
        const Vec2 p(m * Vec4(c, 0, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

RectTransform* RectTransform::Create(std::string name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->ApplyLayout();
    return rect;
}

void RectTransform::SetAnchorMin(Vec2 anchorMin) {
    Absorb();
    anchorMin_ = anchorMin;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vec2 anchorMax) {
    Absorb();
    anchorMax_ = anchorMax;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    Absorb();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    ApplyLayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
    Absorb();
    pivot_ = pivot;
    ApplyLayout();
}

Vec2 RectTransform::AnchoredPosition() const {
    // A Transform moved since the last layout has moved the element.
    const Written& w = written_.value;
    if (!w.valid) return anchoredPosition_;
    // If layout wrote x = 10 and the Transform now stands at 15, the 5 is added here without being
    // stored; Absorb() does the storing.
    return anchoredPosition_ + Vec2(GetTransform()->LocalPosition()) - w.position;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // No Absorb() here: the given position replaces any move made since the last layout. The
    // children need no layout, as they are placed relative to this pivot and the size stays the
    // same.
    anchoredPosition_ = position;
    Write();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    Absorb();
    sizeDelta_ = sizeDelta;
    ApplyLayout();
}

Vec2 RectTransform::Size() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->Size();
    // Climbs the parents through FrameOf() until a root canvas or an object without a rectangle
    // ends the chain, so the cost grows with depth.
    return SizeIn(FrameOf(GetTransform()->Parent()).size);
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    const Canvas* canvas = GetComponent<Canvas>();
    return RectAround(size, canvas && canvas->IsRootCanvas() ? Vec2(0.5f) : pivot_);
}

Rect RectTransform::RectAround(Vec2 size, Vec2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::PivotInParent() const {
    const Frame parent = FrameOf(GetTransform()->Parent());
    return PivotIn(parent.size, parent.pivot);
}

// In a 720 x 1280 parent with a centred pivot, parentMin is (-360, -640). Anchors (0, 0) to (1,
// 0), pivot (0.5, 0) and anchored position (0, 20) give a box from (-360, -640) to (360, -640) and
// a pivot at (0, -620).
Vec2 RectTransform::PivotIn(Vec2 parentSize, Vec2 parentPivot) const {
    const Vec2 parentMin = -parentPivot * parentSize;
    const Vec2 boxMin = parentMin + anchorMin_ * parentSize;
    const Vec2 boxMax = parentMin + anchorMax_ * parentSize;
    return boxMin + (boxMax - boxMin) * pivot_ + anchoredPosition_;
}

void RectTransform::Absorb() {
    Written& w = written_.value;
    if (!w.valid) return;
    const Vec2 now(GetTransform()->LocalPosition());
    if (now != w.position) {
        anchoredPosition_ += now - w.position;
        // Moves the reference along, so that a second call adds nothing.
        w.position = now;
    }
}

void RectTransform::Write() {
    // A canvas places its own object.
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return;
    WriteAt(PivotInParent());
}

void RectTransform::WriteAt(Vec2 p) {
    engine::Transform* t = GetTransform();
    const Vec3 local = t->LocalPosition();
    // Touches the Transform only when x or y differs, and keeps its z. written_ is set either way,
    // so the next Absorb() compares against this layout.
    if (local.x != p.x || local.y != p.y) t->SetLocalPosition(Vec3(p, local.z));
    written_.value = {true, p};
}

void RectTransform::ApplyLayout() {
    Absorb();
    Write();
    for (engine::Transform* child : GetTransform()->Children()) LayoutTree(child);
}

const Mat4& RectTransform::WorldMatrix() const {
    if (Canvas* canvas = GetCanvas()) canvas->EnsureLayout();
    return GetTransform()->LocalToWorld();
}

Rect RectTransform::ScreenRect() const {
    return Bounds(WorldMatrix(), LocalRect());
}

Rect RectTransform::ReferenceRect() const {
    const Rect screen = ScreenRect();
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return {screen.x / scale, screen.y / scale, screen.width / scale, screen.height / scale};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    if (Canvas* canvas = GetCanvas()) canvas->EnsureLayout();
    return ContainsScreenPoint(screenPoint, LocalRect());
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint, const Rect& local) const {
    // UI elements lie in their canvas's plane: invert the plane's part of the matrix. A
    // scale of zero on x or y leaves nothing to hit.
    const Mat4& m = GetTransform()->LocalToWorld();
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    // Written as a negation so that a NaN determinant is refused too.
    if (!(std::abs(det) > 1e-12f)) return false;
    const Vec2 rel = screenPoint - Vec2(m[3][0], m[3][1]);
    // At scale 2 without a turn, a = d = 2 and det = 4, so rel (10, 6) becomes (5, 3) in the
    // element's units.
    const Vec2 p((d * rel.x - b * rel.y) / det, (-c * rel.x + a * rel.y) / det);
    return local.Contains(p);
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* root = nullptr;
    for (const engine::Transform* t = GetTransform(); t; t = t->Parent()) {
        // No stop at the first hit: the last canvas found is the topmost, so a nested one is
        // passed over.
        if (Canvas* c = t->GetGameObject()->GetComponent<Canvas>()) root = c;
    }
    return root;
}

void RectTransform::LayoutSubtree(engine::Transform* node, Vec2 parentSize, Vec2 parentPivot,
                                  LayoutRecord* record) {
    // The frame this node's children lie in: as FrameOf, found while laying the node out.
    Frame own;
    // An object with neither component leaves `own` empty: its children do not inherit the
    // grandparent's rectangle.
    const GameObject* go = node->GetGameObject();
    const Canvas* canvas = go->GetComponent<Canvas>();
    RectTransform* written = nullptr;
    if (canvas && canvas->IsRootCanvas()) {
        // A canvas places its own object.
        own = {canvas->Size(), Vec2(0.5f)};
    } else if (auto* rect = go->GetComponent<RectTransform>()) {
        // Before the write, which would otherwise lose a move made since the last layout.
        rect->Absorb();
        rect->WriteAt(rect->PivotIn(parentSize, parentPivot));
        own = {rect->SizeIn(parentSize), rect->pivot_};
        written = rect;
    }
    if (record) record->Add(node, written);
    for (engine::Transform* child : node->Children()) LayoutSubtree(child, own.size, own.pivot, record);
}

void LayoutTree(engine::Transform* root) {
    const Frame parent = FrameOf(root->Parent());
    RectTransform::LayoutSubtree(root, parent.size, parent.pivot);
}

}  // namespace engine::ui
