// MonoSingletons<T>: the base of single-instance controllers. The first T created becomes
// Instance; a second one stays but does not take over; Instance is never cleared (an instance
// whose object was destroyed counts as empty).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

template <class T>
class MonoSingletons : public engine::Behaviour {
public:
    static T* Instance() { return instance_.Get(); }

    // Derived classes that override Awake call this first.
    void Awake() override { instance_.Claim(static_cast<T*>(this)); }

private:
    static inline engine::SingletonSlot<T> instance_;
};
