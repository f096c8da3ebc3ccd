// CoinMove: a coin that flies from where it is created to the coin counter of the level's
// heads-up display (the object tagged "CoinUI"), pulled on the way toward a target object
// when it passes near it. It is switched off when it arrives near the counter and destroyed
// when it touches its target.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CoinMove : public engine::Behaviour {
public:
    // Editor-set: the radius of the pull toward the target object, and the distance from the
    // counter point at which the coin is switched off (world units).
    float _distance = 5;
    // Editor-set: the pull toward the target object, as the fraction of the remaining way
    // covered per second.
    float _moveSpeed = 5;
    // Editor-set: the tag of the target object.
    std::string _targetTag;
    // Found at creation.
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Transform> _coinUITransform;
    // The counter's position plus (0, 0, 5), as a screen point (pixels, and the distance in
    // front of the camera).
    engine::Vec3 _coinPoint{0};
    // _coinPoint in world space, through the main camera.
    engine::Vec3 _targetPosition{0};

    // Finds the target object and the destination.
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // (Re)computes the destination from the coin counter's position. Without a counter or a
    // main camera the coin has no destination (a warning says so) and only the target pulls it.
    void SetUICoordTo3D();

private:
    bool hasDestination_ = false;
};
