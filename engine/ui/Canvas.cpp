/*
 * Scales root canvases to the screen and lays out the elements below them. Enabling a canvas
 * registers it and lays it out at once; LayoutAll later goes through the registered roots in
 * drawing order and repeats the work only where the inputs noted by the last Layout no longer
 * match. A canvas below another one does no layout of its own. The registry and the layout count
 * are shared by all canvases in the process.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {
namespace {

// The enabled canvases, in the order they were enabled.
struct Registered {
    Ref<Canvas> canvas;
    // Breaks ties between canvases of equal sortingOrder; a canvas enabled again gets a new,
    // higher number.
    uint64_t order;
};
std::vector<Registered>& Registry() {
    static std::vector<Registered> registry;
    return registry;
}
uint64_t gLastOrder = 0;
uint64_t gLayouts = 0;

}  // namespace

float Canvas::ScaleFactor() const {
    // Kept at 1 or more, so a reference of 0 cannot divide by zero.
    const Vec2 reference = glm::max(referenceResolution, Vec2(1));
    const float w = static_cast<float>(Screen::Width()) / reference.x;
    const float h = static_cast<float>(Screen::Height()) / reference.y;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    if (match <= 0) return w;
    if (match >= 1) return h;
    // Blends the logarithms so that opposite ratios cancel: w = 2 and h = 0.5 at match 0.5 give
    // log values 1 and -1, their middle 0, and so a scale of 1, where a plain average would give
    // 1.25.
    return std::exp2(std::lerp(std::log2(w), std::log2(h), match));
}

// The screen in canvas units: 1920 × 1080 pixels at a scale of 2 are 960 × 540 units.
Vec2 Canvas::Size() const {
    return Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / ScaleFactor();
}

// The search starts at the parent, so a second canvas on the same object does not stop this one
// being a root.
bool Canvas::IsRootCanvas() const {
    for (const engine::Transform* t = GetTransform()->Parent(); t; t = t->Parent()) {
        if (t->GetGameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

namespace {

// Where a root canvas puts its own object.
Vec3 CanvasPosition(int width, int height) {
    return {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0};
}

}  // namespace

void Canvas::Layout() {
    if (!IsRootCanvas()) return;
    ++gLayouts;
    const int width = Screen::Width();
    const int height = Screen::Height();
    const float scale = ScaleFactor();
    engine::Transform* t = GetTransform();
    const Vec3 position = CanvasPosition(width, height);
    // Each value is written only if it differs, so a repeated layout leaves an unchanged transform
    // untouched.
    if (t->LocalPosition() != position) t->SetLocalPosition(position);
    if (t->LocalScale() != Vec3(scale)) t->SetLocalScale(Vec3(scale));
    if (t->LocalRotation() != Quat(1, 0, 0, 0)) t->SetLocalRotation(Quat(1, 0, 0, 0));
    LaidOut& laidOut = laidOut_.value;
    laidOut.width = width;
    laidOut.height = height;
    laidOut.referenceResolution = referenceResolution;
    laidOut.matchWidthOrHeight = matchWidthOrHeight;
    LayoutRecord& record = laidOut.record;
    // The record takes in the objects above, then the canvas, then what LayoutSubtree adds below;
    // LaidOutAsNow asks it whether all that still holds.
    record.Begin();
    for (const engine::Transform* above = t->Parent(); above; above = above->Parent()) record.AddAbove(above);
    record.Add(t, nullptr);
    // The children lie in the rectangle of the object's first canvas (this one, but for a
    // second canvas on the same object).
    const Vec2 size = GetComponent<Canvas>()->Size();
    for (engine::Transform* child : t->Children())
        RectTransform::LayoutSubtree(child, size, Vec2(0.5f), &record);
}

void Canvas::EnsureLayout() {
    // Compares the screen size only, which is cheap enough for a single query; other changes wait
    // for LayoutAll.
    if (laidOut_.value.width != Screen::Width() || laidOut_.value.height != Screen::Height()) Layout();
}

bool Canvas::LaidOutAsNow() const {
    // Below another canvas, Layout() leaves the elements to that one.
    if (!IsRootCanvas()) return true;
    const LaidOut& laidOut = laidOut_.value;
    const int width = Screen::Width();
    const int height = Screen::Height();
    // The plain comparisons come first, so the record is consulted only when they all match.
    if (laidOut.width != width || laidOut.height != height) return false;
    if (laidOut.referenceResolution != referenceResolution ||
        laidOut.matchWidthOrHeight != matchWidthOrHeight)
        return false;
    const engine::Transform* t = GetTransform();
    if (t->LocalPosition() != CanvasPosition(width, height) || t->LocalScale() != Vec3(ScaleFactor()) ||
        t->LocalRotation() != Quat(1, 0, 0, 0))
        return false;
    return laidOut.record.Holds();
}

// The result is one shared list that the next call refills, so a caller must not trigger another
// call while going through it.
const std::vector<Canvas*>& Canvas::SortedCanvases() {
    // Kept between calls: nothing to allocate on each pointer press.
    static std::vector<const Registered*> roots;
    static std::vector<Canvas*> sorted;
    auto& registry = Registry();
    // Drops entries whose canvas is gone, since the loop below dereferences each one.
    std::erase_if(registry, [](const Registered& r) { return !r.canvas; });
    roots.clear();
    for (const Registered& r : registry) {
        // These pointers lead into the registry and hold only while it does not change, hence they
        // are gathered afresh on each call.
        if (r.canvas->IsRootCanvas()) roots.push_back(&r);
    }
    // Enable orders are all different: the order is total, as a stable sort would give it.
    std::sort(roots.begin(), roots.end(), [](const Registered* a, const Registered* b) {
        // Lower sorting orders come first; among equals, the canvas enabled earlier does.
        if (a->canvas->sortingOrder != b->canvas->sortingOrder)
            return a->canvas->sortingOrder < b->canvas->sortingOrder;
        return a->order < b->order;
    });
    sorted.clear();
    for (const Registered* r : roots) sorted.push_back(r->canvas.Get());
    return sorted;
}

void Canvas::LayoutAll() {
    for (Canvas* canvas : SortedCanvases()) {
        if (!canvas->LaidOutAsNow()) canvas->Layout();
    }
}

uint64_t Canvas::Layouts() {
    return gLayouts;
}

void Canvas::OnEnable() {
    Registry().push_back({Ref<Canvas>(this), ++gLastOrder});
    // A world with a UI has an event system.
    EventSystem::Of(engine::World::Current());
    // And draws it.
    UiPainter::Of(engine::World::Current());
    // Gives the elements their places at once, without waiting for the next LayoutAll.
    Layout();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Registered& r) { return !r.canvas || r.canvas.Get() == this; });
}

}  // namespace engine::ui
