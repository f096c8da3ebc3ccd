#include "track/HandSlapObsticle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "track/PlayReach.h"
#include "track/TrackMovers.h"

void HandSlapObsticle::Start() {
    Obstacle::Start();
    StartCoroutine(Spin());
}

engine::Routine HandSlapObsticle::Spin() {
    // The turn follows from the time spun: `spun` degrees are due, `shown` have been turned.
    // Awake at every frame, each turn is exactly rotationForce × frame time, as it always was.
    const bool mayRest = !GetComponent<ObjectRotateControl>();
    double spun = 0, shown = 0;
    // The routine stops with its host, so `this` is alive at every step.
    while (true) {
        spun += rotationForce * engine::Time::DeltaTime();
        engine::Transform* t = GetTransform();
        if (!mayRest || !FarFromPlay(t->Position())) {
            const double turn = spun - shown;
            t->Rotate({0, static_cast<float>(std::abs(turn) < 360 ? turn : std::fmod(turn, 360.0)), 0}, true);
            shown = spun;
        }
        co_await engine::WaitForEndOfFrame{};
    }
}
