// Small builders for physics test scenes: static boxes, bodies with one shape, and reading
// where things are.
#pragma once

#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using engine::Vec3;

// A static box of full extents `size` centred at `position`, turned by Euler degrees.
inline engine::BoxCollider* StaticBox(TestWorld& w, std::string name, Vec3 position, Vec3 size,
                                      Vec3 degrees = Vec3(0)) {
    engine::GameObject* go = w.Create(std::move(name));
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetEulerAngles(degrees);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    return box;
}

inline engine::SphereCollider* StaticSphere(TestWorld& w, std::string name, Vec3 position, float radius,
                                            bool trigger = false) {
    engine::GameObject* go = w.Create(std::move(name));
    go->GetTransform()->SetPosition(position);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return sphere;
}

// The body first, then the shape: the order a character template has them.
inline engine::Rigidbody* AddBody(engine::GameObject* go, bool kinematic = false, bool gravity = true) {
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = kinematic;
    body->useGravity = gravity;
    return body;
}

inline engine::CapsuleCollider* AddCapsule(engine::GameObject* go, float radius, float height,
                                           int direction = 1) {
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = height;
    capsule->direction = direction;
    return capsule;
}

inline Vec3 PositionOf(const engine::Component* c) {
    return c->GetTransform()->Position();
}

inline engine::PhysicsWorld& PhysicsOf(TestWorld& w) {
    return engine::PhysicsWorld::Of(w.World());
}

}  // namespace physics_test
