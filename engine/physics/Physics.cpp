/*
 * Hands every call on to the PhysicsWorld of whichever world is current at that moment and keeps
 * nothing itself, so the same call made under another current world reads or changes that world's
 * gravity, layer matrix and colliders instead.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                      bool hitTriggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

Vec3 Physics::Gravity() {
    return PhysicsWorld::Current().Gravity();
}

void Physics::SetGravity(Vec3 gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

}  // namespace engine
