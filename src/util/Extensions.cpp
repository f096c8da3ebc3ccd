/*
 * Returns changed copies of small vectors and colours, which are passed by value so the caller's
 * own stays as it was, and switches scene objects on or off.
 */
#include "util/Extensions.h"

#include <cassert>

engine::Vec3 Extensions::WithX(engine::Vec3 v, float x) {
    return {x, v.y, v.z};
}
engine::Vec3 Extensions::WithY(engine::Vec3 v, float y) {
    return {v.x, y, v.z};
}
engine::Vec3 Extensions::WithZ(engine::Vec3 v, float z) {
    return {v.x, v.y, z};
}
engine::Vec2 Extensions::WithY(engine::Vec2 v, float y) {
    return {v.x, y};
}
engine::Vec3 Extensions::ToVector3(engine::Vec2 v) {
    return {v.x, v.y, 0};
}
engine::Color Extensions::WithAlpha(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

void Extensions::SetActive(engine::Component* component) {
    assert(component && "SetActive needs a component");
    // The switch acts on the whole scene object, not on this component alone.
    component->GetGameObject()->SetActive(true);
}

void Extensions::SetInactive(engine::Component* component) {
    assert(component && "SetInactive needs a component");
    component->GetGameObject()->SetActive(false);
}

void Extensions::SetActive(engine::GameObject* gameObject) {
    assert(gameObject && "SetActive needs a scene object");
    // The assert is compiled out under NDEBUG, so callers must pass an existing object.
    gameObject->SetActive(true);
}
