#include "collect/GoddiesPickupBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "util/CoroutineTemplate.h"

namespace {

// Runs the shrink and destroys the pickup once it has ended (the frame after it reached
// nothing), one routine where a chain of two steps would need two more.
engine::Routine ShrinkAndDestroy(engine::Routine shrink, engine::GameObject* pickup) {
    co_await shrink;
    engine::Destroy(pickup);
}

}  // namespace

void GoddiesPickupBehaviour::Start() {
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    const CoroutineChainItem shrink =
        CoroutineTemplate::ScaleTo(this, false, engine::Vec3(0), kShrinkTime, CoroutineTemplate::Axis::ALL);
    StartCoroutine(ShrinkAndDestroy(shrink.GetRoutine(), GetGameObject()));
}
