#include "track/TrackMovers.h"

#include "engine/core/Time.h"

void MoveBack::Start() {
    thisTrasnform = GetTransform();
}

void MoveBack::Update() {
    if (engine::Transform* t = thisTrasnform.Get())
        t->Translate({0, 0, -speed * engine::Time::DeltaTime()}, true);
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
