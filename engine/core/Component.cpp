#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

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
    if (World::HasCurrent()) {
        World& world = World::Current();
        world.Routines().StopAll(this);
        world.OnBehaviourRemoved(this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!awoken_ || !GetGameObject()->ActiveInHierarchy()) return;
    if (enabled && !enableCalled_) {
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
