/*
 * Each frame turns the gyroscope's rate into a yaw step for the parent and a pitch step for this
 * object, adds each to the current local angle and clamps the sum. The accumulated tilt lives in
 * the two transforms themselves; the only state kept here is a record per transform of the last
 * turn, used to skip a repeat that would change nothing.
 */
#include "player/CameraParallax.h"

#include <cstring>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

// Local Euler angles with each one in (-180, 180], so the bounds can straddle zero.
engine::Vec3 SignedLocalEuler(const engine::Transform& t) {
    // With bounds of -3 and 3, a stored 358 must read as -2: left as 358, it would clamp to 3 and
    // flip the tilt to the other side.
    const engine::Vec3 e = t.LocalEulerAngles();
    auto map = [](float a) { return a > 180.0f ? a - 360.0f : a; };
    return {map(e.x), map(e.y), map(e.z)};
}

// The lower bound first, then the upper one (defined even for bounds given the wrong way round).
float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}

template <class T>
bool SameBits(const T& a, const T& b) {
    // Stricter than comparing values: 0 and -0 count as different, while a NaN matches itself.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

template <class Turn>
void CameraParallax::TurnUnlessSettled(engine::Transform& t, Settled& settled, engine::Vec3 ask, Turn turn) {
    const engine::Quat before = t.LocalRotation();
    // A rotation set from elsewhere, or a new step or bound, breaks the match and lets the turn
    // run.
    if (settled.valid && SameBits(before, settled.rotation) && SameBits(ask, settled.ask)) return;
    turn();
    // Valid only if the turn gave back the very bits it read, so the rotation saved below is also
    // the current one.
    settled.valid = SameBits(t.LocalRotation(), before);
    settled.rotation = before;
    settled.ask = ask;
}

void CameraParallax::Start() {
    engine::Input::SetGyroEnabled(true);
}

CameraParallax::InputData CameraParallax::ReadInput() const {
    const engine::Vec3 rate = engine::Input::GyroRate();
    const float dt = engine::Time::DeltaTime();
    InputData input;
    input.vertical = -(rate.x * smoothSpeed * dt);
    input.horizontal = -(rate.y * smoothSpeed * dt);
    return input;
}

void CameraParallax::Update() {
    const InputData input = ReadInput();
    if (engine::Transform* parent = m_CameraParent.Get()) {
        TurnUnlessSettled(*parent, parentSettled_, {input.horizontal, m_YAngleMinMax}, [&] {
            const engine::Vec3 e = SignedLocalEuler(*parent);
            const float yaw = Clamp(e.y + input.horizontal, m_YAngleMinMax.x, m_YAngleMinMax.y);
            parent->SetLocalEulerAngles({e.x, yaw, e.z});
        });
    }
    engine::Transform* self = GetTransform();
    TurnUnlessSettled(*self, selfSettled_, {input.vertical, m_XAngleMinMax}, [&] {
        const engine::Vec3 e = SignedLocalEuler(*self);
        const float pitch = Clamp(e.x + input.vertical, m_XAngleMinMax.x, m_XAngleMinMax.y);
        self->SetLocalEulerAngles({pitch, e.y, e.z});
    });
}
