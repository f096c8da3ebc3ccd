/*
 * Gives each object, copies included, its own id on construction and retires it on destruction. An
 * id pairs a slot index with a generation, so that freed slots can be reused.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {
    id_ = detail::ObjectRegistry::Get().Add(this);
}

Object::Object(const Object& other) : name_(other.name_) {
    id_ = detail::ObjectRegistry::Get().Add(this);
}

Object::~Object() {
    detail::ObjectRegistry::Get().Remove(id_);
}

namespace detail {

RINGRUN_REGISTRY_CONSTINIT ObjectRegistry gRegistry;

ObjectId ObjectRegistry::Add(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    assert(IsAlive(id) && "an object was removed twice");
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around: generation 0 means "never alive".
    if (++slot.generation == 0) slot.generation = 1;
    // If the slot was handed out as {3, 5}, its next user gets {3, 6}, so the old id no longer
    // matches.
    free_.push_back(id.index);
}

}  // namespace detail
}  // namespace engine
