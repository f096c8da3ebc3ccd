/*
 * Registers colliders with the physics world as they are enabled and disabled, and builds their
 * world-space shapes from the transform on each request. Removal goes through physicsSlot.world
 * rather than the current world, and is skipped when that is null.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape.h"

namespace engine {
namespace {

// The transform's axes in world space (unit length) and their scales.
void AxesOf(const Transform* transform, Vec3 axes[3], Vec3& scale) {
    const Mat4& m = transform->LocalToWorld();
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(m[i]);
        const float length = glm::length(column);
        scale[i] = length;
        if (length > 0) {
            axes[i] = column / length;
        } else {
            // A zero scale leaves no direction and dividing by it would give NaN, so the world
            // axis of the same index stands in.
            axes[i] = Vec3(0);
            axes[i][i] = 1;
        }
    }
}

}  // namespace

Collider::~Collider() {
    if (physicsSlot.world) physicsSlot.world->Forget(this);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(World::Current()).Add(this);
}

void Collider::OnDisable() {
    if (physicsSlot.world) physicsSlot.world->Remove(this);
}

void Collider::OnDestroy() {
    // Removed at once from inside a contact call, its exits may still be queued.
    if (!World::HasCurrent()) return;
    // FindSystem, unlike System, does not make a physics world just to flush it.
    if (PhysicsWorld* physics = World::Current().FindSystem<PhysicsWorld>()) physics->FlushExits(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (physicsSlot.world) return physicsSlot.world->BodyOf(this);
    // Without a physics world, the nearest active body wins, searching from this object up through
    // its parents.
    for (const Transform* t = GetTransform(); t; t = t->Parent()) {
        for (const auto& component : t->GetGameObject()->Components()) {
            auto* body = ComponentCast<Rigidbody>(component.get());
            if (body && body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

Collider::Bounds Collider::WorldBounds() const {
    const Shape shape = WorldShape();
    return {shape.bounds.min, shape.bounds.max};
}

Shape BoxCollider::WorldShape() const {
    Vec3 axes[3], scale;
    AxesOf(GetTransform(), axes, scale);
    const Vec3 middle = GetTransform()->TransformPoint(center);
    // A negative size still gives positive half extents: size -2 at scale 3 gives 3.
    return Shape::Box(middle, axes, glm::abs(size) * 0.5f * scale);
}

Shape SphereCollider::WorldShape() const {
    Vec3 axes[3], scale;
    AxesOf(GetTransform(), axes, scale);
    // A sphere stays round under uneven scale by taking the largest: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return Shape::Sphere(GetTransform()->TransformPoint(center), std::abs(radius) * largest);
}

Shape CapsuleCollider::WorldShape() const {
    Vec3 axes[3], scale;
    AxesOf(GetTransform(), axes, scale);
    // The clamp keeps the indexing below in bounds; direction 1 then takes its radius scale from
    // axes 2 and 0.
    const int along = std::clamp(direction, 0, 2);
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float r = std::abs(radius) * across;
    // The height includes both caps, so it cannot fall below the radius: height 1 with radius 1
    // leaves a zero-length segment, a sphere.
    const float halfHeight = std::max(std::abs(height) * 0.5f * scale[along], r);
    return Shape::Capsule(GetTransform()->TransformPoint(center), axes[along] * (halfHeight - r), r);
}

}  // namespace engine
