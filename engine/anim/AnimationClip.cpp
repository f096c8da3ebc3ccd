#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// The axes of the Euler angles x, y, z.
constexpr Vec3 kAxes[3] = {math::kRight, math::kUp, math::kForward};

// The curve's value where it has keys, `current` where it has none.
float Value(const AnimationCurve& curve, float time, float current) {
    return curve.Length() > 0 ? curve.Evaluate(time) : current;
}

Vec3 Sample3(const Vec3Curve& c, float time, Vec3 current) {
    return {Value(c.x, time, current.x), Value(c.y, time, current.y), Value(c.z, time, current.z)};
}

bool Full(const Vec3Curve& c) {
    return c.x.Length() > 0 && c.y.Length() > 0 && c.z.Length() > 0;
}

// The curve gives its first key's value at every time: it has one key, or every key is +0 with
// flat (or step) tangents and times small enough that their differences stay finite. Between
// two such keys the cubic's terms are all zeros, and the weight of the later key's value is
// never negative, so their sum is +0 to the bit.
bool HoldsOneValue(const AnimationCurve& curve) {
    if (curve.Length() == 1) return true;
    constexpr float kTimeLimit = 1e30f;
    for (const Keyframe& k : curve.Keys()) {
        const bool flat = (k.inTangent == 0 || !std::isfinite(k.inTangent)) &&
                          (k.outTangent == 0 || !std::isfinite(k.outTangent));
        if (std::bit_cast<uint32_t>(k.value) != 0 || !flat || !(std::fabs(k.time) <= kTimeLimit))
            return false;
    }
    return curve.Length() > 0;
}

// y * x * z for turns about the x, y and z axes, as math::FromEuler multiplies them, with the
// terms that are products of the turns' zero parts left out. Every left-out term is a zero, so
// a sum keeps its value; where the rest of a sum is a zero as well, the sign it would have had
// is put back (the `+ 0.0f` and `0.0f -`). A cosine of half an angle is never zero, so the
// real parts are not either.
Quat EulerProduct(const Quat& x, const Quat& y, const Quat& z) {
    // y * x: (cy, 0, sy, 0) * (cx, sx, 0, 0).
    const float pw = y.w * x.w;
    const float px = y.w * x.x + 0.0f;
    const float py = y.y * x.w + 0.0f;
    const float pz = 0.0f - y.y * x.x;
    // (y * x) * z with z = (cz, 0, 0, sz), its zeros `z.x` and `z.y` kept where their signs
    // can show through.
    Quat r;
    r.w = pw * z.w - pz * z.z;
    r.x = pw * z.x + px * z.w + py * z.z - pz * z.y;
    r.y = pw * z.y + py * z.w + pz * z.x - px * z.z;
    r.z = pw * z.z + pz * z.w + px * z.y - py * z.x;
    return r;
}

float LastKey(const Vec3Curve& c) {
    float last = 0;
    for (const AnimationCurve* curve : {&c.x, &c.y, &c.z}) {
        if (curve->Length() > 0) last = std::max(last, curve->Keys().back().time);
    }
    return last;
}

}  // namespace

AnimationTrack& AnimationClip::Track(std::string_view path) {
    for (AnimationTrack& track : tracks) {
        if (track.path == path) return track;
    }
    tracks.push_back({});
    tracks.back().path = std::string(path);
    return tracks.back();
}

void AnimationClip::FitLengthToKeys() {
    float last = 0;
    for (const AnimationTrack& t : tracks) {
        last = std::max({last, LastKey(t.localPosition), LastKey(t.localEulerAngles), LastKey(t.localScale)});
    }
    length = last;
}

float AnimationClip::ClipTime(double seconds) const {
    if (!(length > 0) || !(seconds > 0)) return 0;
    if (!loop) return static_cast<float>(std::min(seconds, static_cast<double>(length)));
    return static_cast<float>(std::fmod(seconds, static_cast<double>(length)));
}

void AnimationClip::Bind(Transform& root, std::vector<Ref<Transform>>& out) const {
    for (const AnimationTrack& track : tracks) {
        Transform* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) {
            Debug::LogWarning("animation clip '" + name + "': no child '" + track.path + "' below '" +
                                  root.GetGameObject()->Name() + "'; its track is skipped",
                              root.GetGameObject());
        }
        out.emplace_back(target);
    }
}

AnimationClip::TrackTurns& AnimationClip::SampleRotation(size_t index, float time, bool& fixed) const {
    const Vec3Curve& euler = tracks[index].localEulerAngles;
    const AnimationCurve* curves[3] = {&euler.x, &euler.y, &euler.z};
    TrackTurns& turns = turns_[index];
    fixed = true;
    for (int a = 0; a < 3; ++a) {
        AxisTurn& axis = turns.axes[a];
        const AnimationCurve& curve = *curves[a];
        if (axis.stamp != curve.Stamp()) {
            axis.stamp = curve.Stamp();
            axis.single = curve.Length() == 1;
            axis.constant = HoldsOneValue(curve);
            axis.made = false;
        }
        fixed = fixed && axis.single;
        const float degrees = axis.constant ? curve.Keys()[0].value : curve.Evaluate(time);
        // Compared bit for bit: 0 and -0 turn differently in their signs.
        if (axis.made && std::bit_cast<uint32_t>(degrees) == std::bit_cast<uint32_t>(axis.degrees)) continue;
        axis.degrees = degrees;
        axis.turn = glm::angleAxis(glm::radians(degrees), kAxes[a]);
        axis.made = true;
        turns.made = false;
    }
    if (!turns.made) {
        turns.rotation = EulerProduct(turns.axes[0].turn, turns.axes[1].turn, turns.axes[2].turn);
        turns.normalizedMade = false;
        turns.made = true;
    }
    return turns;
}

void AnimationClip::Sample(float time, std::span<const Ref<Transform>> targets) const {
    const size_t n = std::min(tracks.size(), targets.size());
    if (turns_.size() != tracks.size()) turns_.assign(tracks.size(), {});
    for (size_t i = 0; i < n; ++i) {
        Transform* t = targets[i].Get();
        if (!t) continue;
        const AnimationTrack& track = tracks[i];
        if (track.localPosition.Animated()) {
            t->SetLocalPosition(Sample3(track.localPosition, time, t->LocalPosition()));
        }
        if (Full(track.localEulerAngles)) {
            bool fixed = false;
            TrackTurns& turns = SampleRotation(i, time, fixed);
            // A pose that never changes is set once (until something else turns the bone).
            if (!fixed || t->LocalRotation() != turns.Normalized()) t->SetLocalRotation(turns.rotation);
        } else if (track.localEulerAngles.Animated()) {
            // The angles that are not keyed are read back from the rotation.
            t->SetLocalEulerAngles(Sample3(track.localEulerAngles, time, t->LocalEulerAngles()));
        }
        if (track.localScale.Animated()) {
            t->SetLocalScale(Sample3(track.localScale, time, t->LocalScale()));
        }
    }
}

}  // namespace engine
