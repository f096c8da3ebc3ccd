// Ref<T>: a weak handle to a scene object or component. It tests empty once its target has
// been removed, so code that keeps references across frames never touches a dead object.
#pragma once

#include <cassert>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) id_ = static_cast<const Object*>(target)->Id();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr once it has been removed.
    T* Get() const { return Object::IsAlive(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return Object::IsAlive(id_); }
    T* operator->() const {
        T* target = Get();
        assert(target && "Ref used after its target was destroyed: test it first");
        return target;
    }
    T& operator*() const { return *operator->(); }

    void Reset() { *this = Ref(); }
    ObjectId Id() const { return id_; }

    // Two refs are equal when they name the same target (two empty refs are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectId id_{};
    T* ptr_ = nullptr;
};

}  // namespace engine
