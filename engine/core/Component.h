// Component: anything attached to a scene object. Behaviour: a component with an enabled flag,
// the lifecycle hooks and frame routines.
//
// Frame order of the hooks (see World::Tick): Awake at creation (all creation hooks of a scene
// being built run before any start hook), OnEnable, Start before the first Update, Update,
// routines, LateUpdate, end-of-frame routines; OnDisable and OnDestroy at removal.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// A small number per class (components and the interfaces they implement), given the first
// time the class is asked about; 0 is no class.
uint32_t NewClassIndex();
template <class T>
uint32_t ClassIndexOf() {
    static const uint32_t index = NewClassIndex();
    return index;
}

// How a component of class `have` is seen as class `want`: the offset of that part from its
// Component part, kNotA, or kUnknown until one such component was looked at.
constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN + 1;
extern std::vector<std::vector<std::ptrdiff_t>> gCastTable;
inline std::ptrdiff_t KnownCast(uint32_t have, uint32_t want) {
    if (have >= gCastTable.size() || want >= gCastTable[have].size()) return kUnknown;
    return gCastTable[have][want];
}
// Notes what dynamic_cast found for one component of class `have`.
std::ptrdiff_t LearnCast(uint32_t have, uint32_t want, const void* component, const void* seen);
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

    // The component's own class, as detail::ClassIndexOf numbers it (0 for one made other
    // than by AddComponent, or a copy of one).
    uint32_t ClassIndex() const { return classIndex_; }

protected:
    Component() = default;
    // The copy belongs to no object until it is attached.
    Component(const Component& other)
        : Object(other), cloner_(other.cloner_), classIndex_(other.classIndex_) {}

private:
    friend class GameObject;
    friend class World;
    friend class detail::Instantiation;
    GameObject* gameObject_ = nullptr;
    detail::ComponentCloner cloner_ = nullptr;  // nullptr: the type cannot be copied
    uint32_t classIndex_ = 0;
};

// The component as a T (a component class or an interface one implements), or nullptr: what
// dynamic_cast gives, found through the class index after the first of its class.
template <class T>
T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    const uint32_t have = c->ClassIndex();
    if (have == 0) return dynamic_cast<T*>(c);
    const uint32_t want = detail::ClassIndexOf<U>();
    if constexpr (std::is_base_of_v<Component, U>) {
        if (have == want) return static_cast<T*>(c);
    }
    std::ptrdiff_t offset = detail::KnownCast(have, want);
    if (offset == detail::kUnknown) offset = detail::LearnCast(have, want, c, dynamic_cast<T*>(c));
    if (offset == detail::kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A clone: the enabled flag is copied; it has not woken or started and runs no routines.
    Behaviour(const Behaviour& other)
        : Component(other), ownHooks_(other.ownHooks_), enabled_(other.enabled_) {}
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
    // Hooks a class does not declare are skipped. A behaviour whose class has no Update or
    // LateUpdate of its own (none between it and Behaviour) is not called again after the
    // first frame, nor is any other of its class: the defaults below mark the class so when
    // they run. A class that declares the hook is never marked, even if its override calls
    // these defaults (AddComponent notes which hooks the class declares; see DeclaredHooks).
    // The stay hooks further down are skipped the same way.
    virtual void Update() { NoteDefaultRan(kOwnUpdate, noUpdate_); }
    virtual void LateUpdate() { NoteDefaultRan(kOwnLateUpdate, noLateUpdate_); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // true when the application goes to the background, false when it comes back.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The application is about to end; every object still exists.
    virtual void OnApplicationQuit() {}

    // Contacts, delivered after each physics step to behaviours on the collider's own object
    // and on its body's object. `other` is the collider touched. As with Update, a behaviour
    // left with the default stay hooks is not called for stays again after the first.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) { NoteDefaultRan(kOwnTriggerStay, noTriggerStay_); }
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {
        NoteDefaultRan(kOwnCollisionStay, noCollisionStay_);
    }

    // The skippable hooks a class declares itself, as DeclaredHooks<T>() finds them.
    static constexpr uint8_t kOwnUpdate = 1;
    static constexpr uint8_t kOwnLateUpdate = 2;
    static constexpr uint8_t kOwnTriggerStay = 4;
    static constexpr uint8_t kOwnCollisionStay = 8;
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;
    friend class PhysicsWorld;
    friend class RenderSystem;

    // A default hook ran: the behaviour has nothing to call there, unless its class declares
    // the hook and the override called the default.
    void NoteDefaultRan(uint8_t own, bool& nothing) const {
        if (!(ownHooks_ & own)) nothing = true;
    }

    uint8_t ownHooks_ = 0;  // the kOwn... hooks the class declares (set by AddComponent)
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool noUpdate_ = false;      // the default Update ran: there is nothing to call
    bool noLateUpdate_ = false;
    bool noTriggerStay_ = false;  // the default stay hooks ran: there is nothing to call
    bool noCollisionStay_ = false;
    int32_t updateSlot_ = -1;  // index in the world's behaviour list
    uint32_t firstRun_ = 0;    // head of this host's list of routine runs (0: none)
};

// The skippable hooks (Behaviour::kOwn...) that T or a class between it and Behaviour
// declares: there, &T::Update names a member of that class, not Behaviour's.
template <class T>
constexpr uint8_t DeclaredHooks() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        uint8_t own = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) own |= Behaviour::kOwnUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            own |= Behaviour::kOwnLateUpdate;
        if (!std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider*)>)
            own |= Behaviour::kOwnTriggerStay;
        if (!std::is_same_v<decltype(&T::OnCollisionStay), void (Behaviour::*)(const Collision&)>)
            own |= Behaviour::kOwnCollisionStay;
        return own;
    }
}

}  // namespace engine
