/*
 * Registers a body with the current world's physics while enabled, and leaves through the world
 * kept in its slot.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (physicsSlot.world) physicsSlot.world->Forget(this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(World::Current()).Add(this);
}

void Rigidbody::OnDisable() {
    if (physicsSlot.world) physicsSlot.world->Remove(this);
}

}  // namespace engine
