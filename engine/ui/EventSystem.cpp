#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

bool Receives(const Component* c) {
    if (const auto* b = ComponentCast<Behaviour>(c)) return b->IsActiveAndEnabled();
    return c->GetGameObject()->ActiveInHierarchy();
}

// The first object from `start` up its parents with an active component in role I.
template <class I>
GameObject* FindReceiver(GameObject* start) {
    for (Transform* t = start ? start->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject()->Components()) {
            if (ComponentCast<I>(c.get()) && Receives(c.get())) return t->GetGameObject();
        }
    }
    return nullptr;
}

// Calls send(handler) on every active component of `target` in role I. A handler may add,
// remove or deactivate anything: the list is taken first and each one checked again.
template <class I, class Send>
void SendTo(GameObject* target, Send send) {
    if (!target) return;
    // An object mostly has one receiver in a role: that one is kept without an allocation.
    Ref<Component> first;
    bool any = false;
    std::vector<Ref<Component>> more;
    for (const auto& c : target->Components()) {
        if (!ComponentCast<I>(c.get())) continue;
        if (!any) {
            first = Ref<Component>(c.get());
            any = true;
        } else {
            more.emplace_back(c.get());
        }
    }
    if (!any) return;
    auto deliver = [&](const Ref<Component>& ref) {
        Component* c = ref.Get();
        if (c && Receives(c)) send(ComponentCast<I>(c));
    };
    deliver(first);
    for (const Ref<Component>& ref : more) deliver(ref);
}

// What a hit test needs from above a node, carried down the tree instead of looked up again
// for each graphic: the canvas laid out before a hit test, the size of the parent's rectangle
// (as RectTransform::Size finds it) and whether the canvas groups above let raycasts through
// (as CanvasGroup::BlocksRaycastsOf finds it).
struct Above {
    Canvas* canvas;
    Vec2 parentSize;
    bool blocksRaycasts;
};

// What a component is to the raycast, found once for its class: its rect, a canvas group, a
// graphic.
enum Role : uint8_t { kRect = 1, kGroup = 2, kGraphic = 4, kRoleFound = 8 };

std::vector<uint8_t> gRoles;  // by class index; 0 until found

uint8_t FindRole(const Component* c) {
    const uint32_t index = c->ClassIndex();
    uint8_t role = kRoleFound;
    if (ComponentCast<RectTransform>(c)) role |= kRect;
    if (ComponentCast<CanvasGroup>(c)) role |= kGroup;
    if (ComponentCast<Graphic>(c)) role |= kGraphic;
    // A component made other than by AddComponent has no class index of its own.
    if (index != 0) {
        if (index >= gRoles.size()) gRoles.resize(index + 1);
        gRoles[index] = role;
    }
    return role;
}

inline uint8_t RoleOf(const Component* c) {
    const uint32_t index = c->ClassIndex();
    if (index < gRoles.size() && gRoles[index]) [[likely]]
        return gRoles[index];
    return FindRole(c);
}

// Topmost hit at and below `t`: children before their parent, later siblings first. `own` is
// set on the canvas's object, whose rectangle is the canvas's.
GameObject* RaycastBelow(Transform* t, Vec2 point, const Above& above, const Canvas* own = nullptr) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return nullptr;
    // One look at the components: the rect, the groups, whether a graphic takes the pointer
    // (Graphic::Raycast; the object is active, and nothing below changes the graphics).
    const RectTransform* rect = nullptr;
    bool target = false;
    bool groupsAllow = true;
    bool groupsIgnoreParents = false;
    for (const auto& c : go->Components()) {
        const uint8_t role = RoleOf(c.get());
        if (role == kRoleFound) continue;
        // The role says what the component is: a plain downcast finds that part of it.
        if (!rect && (role & kRect)) rect = static_cast<const RectTransform*>(c.get());
        if (role & kGroup) {
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            if (group->Enabled()) {
                groupsAllow = groupsAllow && group->BlocksRaycasts();
                groupsIgnoreParents = groupsIgnoreParents || group->ignoreParentGroups;
            }
        }
        if (!target && (role & kGraphic)) {
            const auto* graphic = static_cast<const Graphic*>(c.get());
            target = graphic->raycastTarget && graphic->Enabled();
        }
    }
    Above here{above.canvas, Vec2(0), groupsAllow && (groupsIgnoreParents || above.blocksRaycasts)};
    if (own) {
        here.parentSize = own->Size();
    } else if (rect) {
        here.parentSize = rect->SizeIn(above.parentSize);
    }
    const std::vector<Transform*>& children = t->Children();
    for (size_t i = children.size(); i-- > 0;) {
        // Inactive subtrees (hidden screens) are passed over without a call.
        if (!children[i]->GetGameObject()->ActiveInHierarchy()) continue;
        if (GameObject* hit = RaycastBelow(children[i], point, here)) return hit;
    }
    if (!target || !rect || !here.blocksRaycasts) return nullptr;
    here.canvas->EnsureLayout();
    const Rect local = RectTransform::RectAround(here.parentSize, own ? Vec2(0.5f) : rect->Pivot());
    return rect->ContainsScreenPoint(point, local) ? go : nullptr;
}

bool IsAtOrBelow(const GameObject* object, const GameObject* ancestor) {
    for (const Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent()) {
        if (t->GetGameObject() == ancestor) return true;
    }
    return false;
}

// Depth-first from `object`; skips inactive subtrees.
bool ClickIn(GameObject* object, std::string_view name) {
    if (!object->ActiveInHierarchy()) return false;
    if (object->Name() == name) {
        for (Button* button : object->GetComponents<Button>()) {
            if (button->Click()) return true;
        }
    }
    for (Transform* child : object->GetTransform()->Children()) {
        if (ClickIn(child->GetGameObject(), name)) return true;
    }
    return false;
}

}  // namespace

EventSystem::EventSystem(engine::World& world) : world_(world) {}

EventSystem& EventSystem::Of(engine::World& world) {
    return world.System<EventSystem>();
}

float EventSystem::DragThresholdPixels() const {
    return dragThreshold * static_cast<float>(Screen::Width()) /
           static_cast<float>(InputDevices::kReferenceWidth);
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) {
    const std::vector<Canvas*>& canvases = Canvas::SortedCanvases();
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i];
        if (!canvas->IsActiveAndEnabled()) continue;
        Transform* t = canvas->GetTransform();
        // The object's first canvas is the one its elements lie in, and the one laid out.
        Canvas* first = t->GetGameObject()->GetComponent<Canvas>();
        const Transform* parent = t->Parent();
        const Above above{first, Vec2(0), !parent || CanvasGroup::BlocksRaycastsOf(parent->GetGameObject())};
        if (GameObject* hit = RaycastBelow(t, screenPoint, above, first)) return hit;
    }
    return nullptr;
}

bool EventSystem::ClickByName(std::string_view name) {
    SceneManager& scenes = World::Current().Scenes();
    for (const auto& scene : scenes.LoadedScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            if (ClickIn(root, name)) return true;
        }
    }
    for (GameObject* root : scenes.PersistentScene()->RootObjects()) {
        if (ClickIn(root, name)) return true;
    }
    return false;
}

void EventSystem::Input() {
    InputDevices& devices = InputDevices::Of(world_);
    devices.TakePointerSamples(samples_);
    laidOut_ = false;
    for (const PointerSample& sample : samples_) {
        devices.BeginDelivery(sample);
        Process(sample);
        devices.EndDelivery();
    }
}

void EventSystem::Process(const PointerSample& sample) {
    const PointerSample last = last_;
    last_ = sample;
    const Vec2 delta = sample.position - last.position;
    if (sample.pressed && !last.pressed) {
        Down(sample.position);
    } else if (sample.pressed) {
        Move(sample.position, delta);
    } else if (last.pressed) {
        // The way to the release point still counts as dragging.
        Move(sample.position, delta);
        Up(sample.position, delta);
    }
}

GameObject* PointerEventData::CurrentRaycast() const {
    if (!raycastKnown_) {
        raycastKnown_ = true;
        currentRaycast_ = Ref<GameObject>(EventSystem::Raycast(position));
    }
    return currentRaycast_.Get();
}

PointerEventData EventSystem::Data(Vec2 position, Vec2 delta) const {
    PointerEventData data;
    data.position = position;
    data.delta = delta;
    data.pressPosition = press_.pressPosition;
    data.pointerPress = press_.press;
    data.pointerDrag = press_.drag;
    data.dragging = press_.dragging;
    return data;
}

PointerEventData EventSystem::Data(Vec2 position, Vec2 delta, GameObject* raycast) const {
    PointerEventData data = Data(position, delta);
    data.currentRaycast_ = Ref<GameObject>(raycast);
    data.raycastKnown_ = true;
    return data;
}

void EventSystem::LayOutForHitTest() {
    if (laidOut_) return;
    laidOut_ = true;
    Canvas::LayoutAll();
}

void EventSystem::Down(Vec2 position) {
    // Presses and releases decide what is clicked: they see this frame's layout. A drag only
    // reports what is under the pointer, with the layout as it stands.
    LayOutForHitTest();
    GameObject* hit = Raycast(position);
    // A press outside the focused field ends its edit.
    if (InputField* focused = InputField::Focused(); focused && !IsAtOrBelow(hit, focused->GetGameObject())) {
        focused->DeactivateInputField();
        hit = Raycast(position);  // the edit's listeners may have changed the UI
    }
    GameObject* down = FindReceiver<IPointerDownHandler>(hit);
    press_ = {};
    press_.active = true;
    press_.pressPosition = position;
    press_.press = Ref<GameObject>(down ? down : FindReceiver<IPointerClickHandler>(hit));
    press_.drag = Ref<GameObject>(FindReceiver<IDragHandler>(hit));
    press_.eligibleForClick = true;
    const PointerEventData data = Data(position, Vec2(0), hit);
    SendTo<IPointerDownHandler>(down, [&](IPointerDownHandler* h) { h->OnPointerDown(data); });
}

void EventSystem::Move(Vec2 position, Vec2 delta) {
    if (!press_.active || delta == Vec2(0)) return;
    const bool starts =
        !press_.dragging && glm::length(position - press_.pressPosition) >= DragThresholdPixels();
    if (!starts && !press_.dragging) return;
    if (starts) {
        press_.dragging = true;
        press_.eligibleForClick = false;
        const PointerEventData data = Data(position, delta);
        SendTo<IBeginDragHandler>(press_.drag.Get(), [&](IBeginDragHandler* h) { h->OnBeginDrag(data); });
    }
    const PointerEventData data = Data(position, delta);
    SendTo<IDragHandler>(press_.drag.Get(), [&](IDragHandler* h) { h->OnDrag(data); });
}

void EventSystem::Up(Vec2 position, Vec2 delta) {
    if (!press_.active) return;
    LayOutForHitTest();
    const Press press = press_;
    GameObject* target = press.press.Get();
    // Only a click needs to know what is under the release at once; for the rest it is looked
    // up if a handler asks.
    const bool mayClick = press.eligibleForClick && target;
    GameObject* hit = mayClick ? Raycast(position) : nullptr;
    const PointerEventData data = mayClick ? Data(position, delta, hit) : Data(position, delta);
    press_ = {};
    SendTo<IPointerUpHandler>(target, [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
    if (mayClick && FindReceiver<IPointerClickHandler>(hit) == target) {
        SendTo<IPointerClickHandler>(target, [&](IPointerClickHandler* h) { h->OnPointerClick(data); });
    }
    if (press.dragging) {
        SendTo<IEndDragHandler>(press.drag.Get(), [&](IEndDragHandler* h) { h->OnEndDrag(data); });
    }
}

}  // namespace engine::ui
