#include "track/TrackMovers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "track/HandSlapObsticle.h"
#include "track/PlayReach.h"

void MoveBack::Start() {
    thisTrasnform = GetTransform();
    // Moving along its own axis, it rests only while nothing turns that axis.
    mayRest_ = !GetComponent<ObjectRotateControl>() && !GetComponent<HandSlapObsticle>();
}

void MoveBack::Update() {
    // Awake at every frame, each move is exactly speed × frame time, as it always was.
    due_ += speed * engine::Time::DeltaTime();
    engine::Transform* t = thisTrasnform.Get();
    if (!t || (mayRest_ && FarFromPlay(t->Position()))) return;
    t->Translate({0, 0, -static_cast<float>(due_ - shown_)}, true);
    shown_ = due_;
}

void DoNotMove::Update() {
    GetTransform()->SetPosition({0, 0, 0});
}

void LocalRotationSetZero::LateUpdate() {
    GetTransform()->SetLocalEulerAngles({0, 0, 0});
}

void ObjectRotateControl::Awake() {
    _rotateSequence = engine::tween::Sequence::Create();
    _rotateSequence.Append(engine::tween::Tween::RotateBy(GetTransform(), _rotateValue, _rotateSpeed,
                                                          engine::tween::RotateMode::FastBeyond360)
                               .SetEase(_rotateEaseType));
    if (_isLoop) _rotateSequence.SetLoops(-1);
}

void ObjectRotateControl::Start() {
    mayRest_ = !GetComponent<MoveBack>() && !GetComponent<HandSlapObsticle>();
}

void ObjectRotateControl::Update() {
    if (mayRest_) _rotateSequence.SetResting(FarFromPlay(GetTransform()->Position()));
}
