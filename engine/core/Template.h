// Object templates and instantiation.
//
// A template is a stored hierarchy in the template store, a scene that is never active: its
// objects never wake, update or run routines, and FindWithTag/Find never see them. Content
// builds one like any hierarchy:
//
//   GameObject* ring = engine::CreateTemplate("Ring");
//   ring->AddComponent<Ring>()->value = 5;
//   GameObject::Create("Glow", ring->GetTransform())->AddComponent<Glow>();
//
// Template objects are inactive in the hierarchy, so look things up in them with
// GetComponentInChildren<T>(true).
//
// Instantiate copies a hierarchy, a template's or a live one's: every object (name, tag,
// layer, active flag, local placement) and every component, by its copy constructor. In the
// copies, every Ref that points into the original hierarchy points to the matching clone;
// refs to anything else stay as they are, and so do raw pointers (scene references are Refs).
// What that asks of a copy constructor (the Refs it copies are redirected only after the whole
// clone exists; a Ref it makes from a raw pointer is not) is written at the top of Ref.h.
// A copied Event starts empty, and a copied behaviour has not woken and runs no routines;
// other fields are copied as they are, so the clone of a live object takes its current
// values. A component that keeps a registration of its own (a slot in some system) gives it
// a copy constructor that leaves the copy unregistered.
// Only after the whole clone exists do the creation hooks (Awake, OnEnable) of its
// behaviours run, as for a scene load; Start follows before their first Update. Changing a
// template at run time changes the instances made after that, never those made before.
#pragma once

#include <concepts>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// The root of a new, empty template, in the template store.
GameObject* CreateTemplate(std::string name);
// True for an object of a template (the template store's objects).
bool IsTemplate(const GameObject* object);

// A clone of `original`'s hierarchy, its root at the world `position` and `rotation`, under
// `parent` or, without one, at the root of the scene being built, else the active scene.
// The root keeps the original's local scale.
GameObject* Instantiate(GameObject* original, Vec3 position, Quat rotation, Transform* parent = nullptr);
// A clone placed as the original is locally (position, rotation and scale), under `parent`
// or at the root of the scene being built, else the active scene.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

namespace detail {
struct Placement {
    Transform* parent = nullptr;
    bool world = false;  // place the root at `position` and `rotation` (world space)
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};
// Clones `original`'s hierarchy; if `component` is a component of that hierarchy, `*clone`
// receives its copy (nullptr if it could not be copied).
GameObject* InstantiateHierarchy(GameObject* original, const Placement& placement,
                                 const Component* component = nullptr, Component** clone = nullptr);
}  // namespace detail

// Clones the hierarchy of `original`'s object and gives the copy of `original` in it
// (nullptr if T cannot be copied).
template <class T>
requires std::derived_from<T, Component> T* Instantiate(T* original, Vec3 position, Quat rotation,
                                                        Transform* parent = nullptr) {
    Component* clone = nullptr;
    detail::InstantiateHierarchy(original->GetGameObject(), {parent, true, position, rotation}, original,
                                 &clone);
    return static_cast<T*>(clone);
}
template <class T>
requires std::derived_from<T, Component> T* Instantiate(T* original, Transform* parent = nullptr) {
    Component* clone = nullptr;
    detail::InstantiateHierarchy(original->GetGameObject(), {parent}, original, &clone);
    return static_cast<T*>(clone);
}

}  // namespace engine
