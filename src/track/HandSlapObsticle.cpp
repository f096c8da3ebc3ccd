#include "track/HandSlapObsticle.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void HandSlapObsticle::Start() {
    Obstacle::Start();
    StartCoroutine(Spin());
}

engine::Routine HandSlapObsticle::Spin() {
    // The routine stops with its host, so `this` is alive at every step.
    while (true) {
        GetTransform()->Rotate({0, rotationForce * engine::Time::DeltaTime(), 0}, true);
        co_await engine::WaitForEndOfFrame{};
    }
}
