/*
 * Steers a coin in two blended moves per frame: a pull toward the tagged target when it is near,
 * then a flight toward a world point derived from the counter. Awake looks up both ends once, and
 * Update acts only while the target exists. Arrival deactivates the coin, while touching the
 * target destroys it.
 */
#include "collect/CoinMove.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace {

// Screen-space counters sit at z 0; the coin's destination lies this far in front of the camera.
constexpr engine::Vec3 kCounterDepth{0, 0, 5};
// The fraction of the remaining way to the counter covered per second.
constexpr float kFlySpeed = 5;

// Left squared to spare a square root, so callers compare it with a squared radius.
float DistanceSquared(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void CoinMove::Awake() {
    if (!_targetTag.empty()) {
        if (engine::GameObject* target = engine::GameObject::FindWithTag(_targetTag)) {
            _targetTransform = target->GetTransform();
        }
    }
    SetUICoordTo3D();
}

void CoinMove::SetUICoordTo3D() {
    // Cleared first, so a failed lookup cannot leave the coin flying to an earlier destination.
    hasDestination_ = false;
    engine::GameObject* counter = engine::GameObject::FindWithTag("CoinUI");
    engine::Camera* camera = engine::Camera::Main();
    if (!counter || !camera) {
        engine::Debug::LogWarning(counter ? "a coin finds no main camera to fly by"
                                          : "a coin finds no coin counter (tag \"CoinUI\") to fly to",
                                  this);
        return;
    }
    _coinUITransform = counter->GetTransform();
    _coinPoint = counter->GetTransform()->Position() + kCounterDepth;
    _targetPosition = camera->ScreenToWorldPoint(_coinPoint);
    hasDestination_ = true;
}

void CoinMove::Update() {
    engine::Transform* target = _targetTransform.Get();
    if (!target) return;
    engine::Transform* coin = GetTransform();
    const float dt = engine::Time::DeltaTime();
    const float reach = _distance * _distance;
    if (DistanceSquared(coin->Position(), target->Position()) < reach) {
        // The clamp keeps a long frame from overshooting: at speed 5, a 0.1 s frame covers half
        // the way and anything from 0.2 s lands exactly on the target.
        coin->SetPosition(
            glm::mix(coin->Position(), target->Position(), std::clamp(dt * _moveSpeed, 0.0f, 1.0f)));
    }
    if (!hasDestination_) return;
    coin->SetPosition(glm::mix(coin->Position(), _targetPosition, std::clamp(dt * kFlySpeed, 0.0f, 1.0f)));
    if (DistanceSquared(coin->Position(), _targetPosition) < reach) GetGameObject()->SetActive(false);
}

void CoinMove::OnTriggerEnter(engine::Collider* other) {
    // With an empty tag no contact destroys the coin.
    if (other && !_targetTag.empty() && other->GetGameObject()->CompareTag(_targetTag)) {
        engine::Destroy(GetGameObject());
    }
}
