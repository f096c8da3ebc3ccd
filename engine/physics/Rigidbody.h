// Rigidbody: makes its object (and the colliders on it and below it, down to the next body)
// move under physics. A dynamic body falls with gravity and is pushed out of what it runs
// into; physics sets its object's world position after every step (it never turns it). Code
// may move the object between steps: the next step starts from where it is then.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsSlot.h"

namespace engine {

class Collider;

class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    // Moved by code only: no gravity, no pushing; still reports contacts.
    bool isKinematic = false;
    // Off: no contacts at all for this body's colliders.
    bool detectCollisions = true;
    bool useGravity = true;
    // World units per second. Physics removes the part that runs into a surface (no bounce).
    Vec3 velocity{0};
    // Kilograms; only the share of a push between two dynamic bodies depends on it.
    float mass = 1;

    // While enabled (and its object active) the body carries the colliders below it.
    void OnEnable() override;
    void OnDisable() override;

    // Registration in the physics world; a copy is not registered.
    PhysicsSlot physicsSlot;
};

// One contact between two colliders, as the behaviours of one side see it.
struct Collision {
    Collider* collider = nullptr;      // the other side's collider
    Rigidbody* rigidbody = nullptr;    // the other side's body, if any
    GameObject* gameObject = nullptr;  // the other side's collider's object
    Vec3 point{0};                     // a contact point in world space
    Vec3 normal{0};                    // from the other side towards this one
};

}  // namespace engine
