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
    uint64_t order;
};
std::vector<Registered>& Registry() {
    static std::vector<Registered> registry;
    return registry;
}
uint64_t gLastOrder = 0;

}  // namespace

float Canvas::ScaleFactor() const {
    const Vec2 reference = glm::max(referenceResolution, Vec2(1));
    const float w = static_cast<float>(Screen::Width()) / reference.x;
    const float h = static_cast<float>(Screen::Height()) / reference.y;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    if (match <= 0) return w;
    if (match >= 1) return h;
    return std::exp2(std::lerp(std::log2(w), std::log2(h), match));
}

Vec2 Canvas::Size() const {
    return Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    for (const engine::Transform* t = GetTransform()->Parent(); t; t = t->Parent()) {
        if (t->GetGameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::Layout() {
    if (!IsRootCanvas()) return;
    const int width = Screen::Width();
    const int height = Screen::Height();
    const float scale = ScaleFactor();
    engine::Transform* t = GetTransform();
    const Vec3 position(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0);
    if (t->LocalPosition() != position) t->SetLocalPosition(position);
    if (t->LocalScale() != Vec3(scale)) t->SetLocalScale(Vec3(scale));
    if (t->LocalRotation() != Quat(1, 0, 0, 0)) t->SetLocalRotation(Quat(1, 0, 0, 0));
    laidOut_.value = {width, height};
    for (engine::Transform* child : t->Children()) LayoutTree(child);
}

void Canvas::EnsureLayout() {
    if (laidOut_.value.width != Screen::Width() || laidOut_.value.height != Screen::Height()) Layout();
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    auto& registry = Registry();
    std::erase_if(registry, [](const Registered& r) { return !r.canvas; });
    std::vector<const Registered*> roots;
    for (const Registered& r : registry) {
        if (r.canvas->IsRootCanvas()) roots.push_back(&r);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Registered* a, const Registered* b) {
        if (a->canvas->sortingOrder != b->canvas->sortingOrder)
            return a->canvas->sortingOrder < b->canvas->sortingOrder;
        return a->order < b->order;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (const Registered* r : roots) out.push_back(r->canvas.Get());
    return out;
}

void Canvas::LayoutAll() {
    for (Canvas* canvas : SortedCanvases()) canvas->Layout();
}

void Canvas::OnEnable() {
    Registry().push_back({Ref<Canvas>(this), ++gLastOrder});
    // A world with a UI has an event system.
    EventSystem::Of(engine::World::Current());
    // And draws it.
    UiPainter::Of(engine::World::Current());
    Layout();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Registered& r) { return !r.canvas || r.canvas.Get() == this; });
}

}  // namespace engine::ui
