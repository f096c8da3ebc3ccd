// Rigidbody: makes its object (and the colliders on it and below it) move under physics.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody : public Behaviour {
public:
    // Moved by code only: no gravity, no pushing; still reports contacts.
    bool isKinematic = false;
    // Off: no contacts at all for this body's colliders.
    bool detectCollisions = true;
    bool useGravity = true;
    // World units per second.
    Vec3 velocity{0};
    float mass = 1;

    void OnEnable() override;
    void OnDisable() override;

    int physicsSlot = -1;
};

// One contact between two colliders, as the behaviours of one side see it.
struct Collision {
    Collider* collider = nullptr;        // the other side's collider
    Rigidbody* rigidbody = nullptr;      // the other side's body, if any
    GameObject* gameObject = nullptr;    // the other side's object
    Vec3 point{0};                       // a contact point in world space
    Vec3 normal{0};                      // from the other side towards this one
};

}  // namespace engine
