/*
 * Spawns the broken version at this object's position, rotation and local scale and schedules its
 * removal; without one set, nothing happens.
 */
#include "track/Destroyeble.h"

#include "engine/core/Template.h"
#include "engine/core/Transform.h"

void Destroyeble::Destroy() {
    engine::GameObject* version = destroyedVersion.Get();
    if (!version) return;
    const engine::Transform* self = GetTransform();
    engine::GameObject* broken = engine::Instantiate(version, self->Position(), self->Rotation());
    broken->GetTransform()->SetLocalScale(self->LocalScale());
    engine::Destroy(broken, kBrokenVersionLifetime);
}
