// Small components that move or pin scene objects along the track every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

// Moves its object backwards (along its own -z) at `speed`. Far from play (see PlayReach.h)
// it keeps still, unless something turns its object, and on coming near moves at once by
// what it has missed.
class MoveBack : public engine::Behaviour {
public:
    // Editor-set: units per second.
    float speed = 5;
    // Its own transform, taken at start.
    engine::Ref<engine::Transform> thisTrasnform;

    void Start() override;
    void Update() override;

private:
    bool mayRest_ = false;
    double due_ = 0, shown_ = 0;  // units moved by the time, and moved in fact
};

// Keeps its object at the world origin whatever its parent does.
class DoNotMove : public engine::Behaviour {
public:
    void Update() override;
};

// After all frame updates, sets its local rotation back to none, undoing whatever turned it
// within its parent during the frame.
class LocalRotationSetZero : public engine::Behaviour {
public:
    void LateUpdate() override;
};

// Turns its object by _rotateValue every _rotateSpeed seconds, once or for ever, through a
// sequence of the tween library made when it wakes (set the fields before: in a template, or
// while the scene is built). The turn is relative and blendable, so it adds to whatever else
// turns the object; turns beyond 360 degrees are kept. Nothing stops the sequence; it ends
// with the object. Far from play (see PlayReach.h) the sequence rests, unless something else
// moves the object too, and on coming near plays on to the time it is then.
class ObjectRotateControl : public engine::Behaviour {
public:
    // Editor-set: turn again and again (each loop turns the object further).
    bool _isLoop = false;
    // Editor-set: the turn's ease.
    engine::tween::Ease _rotateEaseType = engine::tween::Ease::Linear;
    // Editor-set: the turn, Euler degrees.
    engine::Vec3 _rotateValue{0};
    // Editor-set: seconds one turn takes (larger turns slower).
    float _rotateSpeed = 1;
    // The running sequence.
    engine::tween::Sequence _rotateSequence;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool mayRest_ = false;
};

// Does nothing: a marker whose start and frame steps are empty.
class Mover : public engine::Behaviour {};
