// Component: anything attached to a scene object. Behaviour: a component with an enabled flag,
// the lifecycle hooks and frame routines.
//
// Frame order of the hooks (see World::Tick): Awake at creation (all creation hooks of a scene
// being built run before any start hook), OnEnable, Start before the first Update, Update,
// routines, LateUpdate, end-of-frame routines; OnDisable and OnDestroy at removal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;
struct Collision;
class Component;

namespace detail {
class Instantiation;
// Makes a copy of a component of one type (recorded by AddComponent<T>).
using ComponentCloner = std::unique_ptr<Component> (*)(const Component& original);
}  // namespace detail

// Components are cloned by copy construction when a hierarchy is instantiated: a component
// type whose members cannot be copied is left out of clones (with an error). A type whose
// implicit copy would not compile (a container of move-only values, say) must declare its
// copy constructor deleted.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    Component() = default;
    // The copy belongs to no object until it is attached.
    Component(const Component& other) : Object(other), cloner_(other.cloner_) {}

private:
    friend class GameObject;
    friend class World;
    friend class detail::Instantiation;
    GameObject* gameObject_ = nullptr;
    detail::ComponentCloner cloner_ = nullptr;  // nullptr: the type cannot be copied
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A clone: the enabled flag is copied; it has not woken or started and runs no routines.
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    // Disabling stops the frame hooks (not the routines); OnEnable/OnDisable follow the flag
    // while the object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a routine on this behaviour: its first step runs inside this call. The routine
    // stops when this behaviour's object is destroyed or deactivated. A routine that already
    // finished or is already running is not started again (the handle is empty).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour without its own Update or LateUpdate is not called again after the first
    // frame: the defaults mark it so (an override calling them has no reason to).
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // true when the application goes to the background, false when it comes back.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The application is about to end; every object still exists.
    virtual void OnApplicationQuit() {}

    // Contacts, delivered after each physics step to behaviours on the collider's own object
    // and on its body's object. `other` is the collider touched.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool noUpdate_ = false;      // the default Update ran: there is nothing to call
    bool noLateUpdate_ = false;
    int32_t updateSlot_ = -1;  // index in the world's behaviour list
    uint32_t firstRun_ = 0;    // head of this host's list of routine runs (0: none)
};

}  // namespace engine
