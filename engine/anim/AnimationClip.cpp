#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A float's bits: equal bits are the same value, 0 and -0 told apart.
uint32_t Bits(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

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
        if (Bits(k.value) != 0 || !flat || !(std::fabs(k.time) <= kTimeLimit)) return false;
    }
    return curve.Length() > 0;
}

// y * x * z for turns about the x, y and z axes, as math::FromEuler multiplies them, with the
// terms that are products of the turns' zero parts left out. Every left-out term is a zero, so
// a sum keeps its value; where the rest of a sum is a zero as well, the sign it would have had
// is put back (the `+ 0.0f` and `0.0f -`). The cosine of half a float angle is never zero (at
// least 1.6e-9), so the real parts are not either, nor their products.
//
// y * x: (cy, 0, sy, 0) * (cx, sx, 0, 0). Its parts other than w are +0 wherever they are zero.
Quat YTimesX(const Quat& y, const Quat& x) {
    return Quat(y.w * x.w, y.w * x.x + 0.0f, y.y * x.w + 0.0f, 0.0f - y.y * x.x);
}

// (y * x) * z with z = (cz, 0, 0, sz), its zeros `z.x` and `z.y` kept where their signs can show
// through. By z = (1, +0, +0, +0) the product is y * x itself.
Quat TimesZ(const Quat& p, const Quat& z) {
    Quat r;
    r.w = p.w * z.w - p.z * z.z;
    r.x = p.w * z.x + p.x * z.w + p.y * z.z - p.z * z.y;
    r.y = p.w * z.y + p.y * z.w + p.z * z.x - p.x * z.z;
    r.z = p.w * z.z + p.z * z.w + p.x * z.y - p.y * z.x;
    return r;
}

// The product where the turns about two axes are by +0, (1, +0, +0, +0): the turn about the
// third, `axis`, with the signs of its zero parts (and of a zero sine) made +0.
Quat AloneTurn(const Quat& turn, int axis) {
    Quat r(turn.w, 0, 0, 0);
    if (axis == 0) r.x = turn.x + 0.0f;
    if (axis == 1) r.y = turn.y + 0.0f;
    if (axis == 2) r.z = turn.z + 0.0f;
    return r;
}

float LastKey(const Vec3Curve& c) {
    float last = 0;
    for (const AnimationCurve* curve : {&c.x, &c.y, &c.z}) {
        if (curve->Length() > 0) last = std::max(last, curve->Keys().back().time);
    }
    return last;
}

// std::fmod(x, length) for x > 0 and length > 0, without its long division while fewer than
// 2^28 lengths fit in x: x less the count of them. The rounded quotient is never below the
// count and at most one above it; q * y is exact (28 bits times a float's 24), and so are the
// differences: values on the grid of x and y, none larger than y.
double Wrap(double x, float length) {
    const double y = length;
    if (x < y) return x;
    const double q = std::trunc(x / y);
    if (!(q < 0x1p28)) return std::fmod(x, y);
    const double r = x - q * y;
    return r < 0 ? r + y : r;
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
    return static_cast<float>(Wrap(seconds, length));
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

// What stays the same as long as the curves' stamps do.
void AnimationClip::ReadCurves(const Vec3Curve& euler, TrackTurns& turns) {
    const AnimationCurve* curves[3] = {&euler.x, &euler.y, &euler.z};
    for (int a = 0; a < 3; ++a) turns.stamps[a] = curves[a]->Stamp();
    turns.full = Full(euler);
    turns.made = false;
    if (!turns.full) return;
    turns.fixed = true;
    for (int a = 0; a < 3; ++a) {
        turns.fixed = turns.fixed && curves[a]->Length() == 1;
        AxisTurn& axis = turns.axes[a];
        axis.constant = HoldsOneValue(*curves[a]);
        // The turn of the first key: a curve that moves starts from it like from any other.
        axis.degrees = curves[a]->Keys()[0].value;
        axis.turn = glm::angleAxis(glm::radians(axis.degrees), kAxes[a]);
    }
    const auto still = [&turns](int a) { return turns.axes[a].constant && Bits(turns.axes[a].degrees) == 0; };
    turns.alone = -1;
    for (int8_t a = 0; a < 3; ++a) {
        if (still((a + 1) % 3) && still((a + 2) % 3)) turns.alone = a;
    }
    turns.zStill = still(2);
}

void AnimationClip::SampleRotation(const Vec3Curve& euler, TrackTurns& turns, float time) {
    const auto turnTo = [&turns](int a, float degrees) {
        AxisTurn& axis = turns.axes[a];
        // Compared bit for bit: 0 and -0 turn with zeros of different signs.
        if (Bits(degrees) == Bits(axis.degrees)) return;
        axis.degrees = degrees;
        axis.turn = glm::angleAxis(glm::radians(degrees), kAxes[a]);
        turns.made = false;
    };
    if (!turns.axes[0].constant) turnTo(0, euler.x.Evaluate(time));
    if (!turns.axes[1].constant) turnTo(1, euler.y.Evaluate(time));
    if (!turns.axes[2].constant) turnTo(2, euler.z.Evaluate(time));
    if (turns.made) return;
    const AxisTurn* axes = turns.axes;
    if (turns.alone >= 0) {
        turns.rotation = AloneTurn(axes[turns.alone].turn, turns.alone);
    } else {
        const Quat yx = YTimesX(axes[1].turn, axes[0].turn);
        turns.rotation = turns.zStill ? yx : TimesZ(yx, axes[2].turn);
    }
    turns.normalizedMade = false;
    turns.made = true;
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
        const Vec3Curve& euler = track.localEulerAngles;
        TrackTurns& turns = turns_[i];
        if (!turns.Of(euler)) ReadCurves(euler, turns);
        if (turns.full) {
            SampleRotation(euler, turns, time);
            // A pose that never changes is set once (until something else turns the bone).
            if (!turns.fixed || t->LocalRotation() != turns.Normalized()) t->SetLocalRotation(turns.rotation);
        } else if (euler.Animated()) {
            // The angles that are not keyed are read back from the rotation.
            t->SetLocalEulerAngles(Sample3(euler, time, t->LocalEulerAngles()));
        }
        if (track.localScale.Animated()) {
            t->SetLocalScale(Sample3(track.localScale, time, t->LocalScale()));
        }
    }
}

}  // namespace engine
