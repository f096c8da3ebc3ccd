// The class-wide instance of a controller: the first one created claims it; a second one does
// not take over, and an instance whose object was destroyed counts as empty.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class SingletonSlot {
public:
    T* Get() const { return ref_.Get(); }
    // Takes the slot if it is empty; true if `candidate` holds it now.
    bool Claim(T* candidate) {
        if (!ref_) ref_ = Ref<T>(candidate);
        return ref_.Get() == candidate;
    }

private:
    Ref<T> ref_;
};

}  // namespace engine
