// PhysicsSlot: where a collider or a body sits in its physics world. A copy starts
// unregistered (the clone of a template registers itself when it wakes), and assigning one
// component to another keeps the target's own registration.
#pragma once

namespace engine {

class PhysicsWorld;

struct PhysicsSlot {
    PhysicsWorld* world = nullptr;  // the world that holds the registration, or nullptr
    int index = -1;                 // index in that world's tables, -1 while not registered

    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }

    bool Registered() const { return index >= 0; }
    operator int() const { return index; }
};

}  // namespace engine
