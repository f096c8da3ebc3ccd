/*
 * Numbers component classes, remembers cast results between them, and runs the enable and teardown
 * side of behaviours. ComponentCast asks the table first and calls LearnCast only for a pair not
 * yet seen. Routine calls go to the current world's scheduler with the behaviour as host.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {

std::vector<std::vector<std::ptrdiff_t>> gCastTable;

uint32_t NewClassIndex() {
    // Counting starts at 1 because 0 means no class.
    static uint32_t last = 0;
    return ++last;
}

std::ptrdiff_t LearnCast(uint32_t have, uint32_t want, const void* component, const void* seen) {
    // New rows start empty, which KnownCast reads as kUnknown.
    if (have >= gCastTable.size()) gCastTable.resize(have + 1);
    std::vector<std::ptrdiff_t>& row = gCastTable[have];
    if (want >= row.size()) row.resize(want + 1, kUnknown);
    // A part 16 bytes into the component stores 16; a null `seen` stores kNotA, so failed casts
    // are remembered too.
    row[want] = seen ? static_cast<const char*>(seen) - static_cast<const char*>(component) : kNotA;
    return row[want];
}

}  // namespace detail

Transform* Component::GetTransform() const {
    return gameObject_->GetTransform();
}
const std::string& Component::Tag() const {
    return gameObject_->Tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

Behaviour::~Behaviour() {
    // A behaviour can be destroyed when no world is current; then there is nothing to unregister
    // from.
    if (World::HasCurrent()) {
        World& world = World::Current();
        world.Routines().StopAll(this);
        world.OnBehaviourRemoved(this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, but no hook runs before Awake or on an inactive object.
    if (!awoken_ || !GetGameObject()->ActiveInHierarchy()) return;
    if (enabled && !enableCalled_) {
        // Set before the hook, so an OnEnable that disables its own behaviour still gets the
        // matching OnDisable.
        enableCalled_ = true;
        World::Current().OnBehaviourEnabled(this);
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && GetGameObject()->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return World::Current().Routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    World::Current().Routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    World::Current().Routines().StopAll(this);
}

}  // namespace engine
