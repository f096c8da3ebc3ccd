#include "collect/GoddiesPickupBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "util/CoroutineTemplate.h"

void GoddiesPickupBehaviour::Start() {
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    engine::GameObject* pickup = GetGameObject();
    CoroutineTemplate::ScaleTo(this, true, engine::Vec3(0), kShrinkTime, CoroutineTemplate::Axis::ALL)
        .Then(CoroutineTemplate::DoAfterNextFrameCoroutine(this, [pickup] { engine::Destroy(pickup); }));
}
