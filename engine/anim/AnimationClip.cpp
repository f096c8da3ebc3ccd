#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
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

Quat AnimationClip::SampleRotation(size_t index, float time, bool& fixed) const {
    const Vec3Curve& euler = tracks[index].localEulerAngles;
    const AnimationCurve* curves[3] = {&euler.x, &euler.y, &euler.z};
    TrackTurns& turns = turns_[index];
    bool same = turns.ready;
    for (int a = 0; a < 3 && same; ++a) {
        const AxisTurn& axis = turns.axes[a];
        same = axis.fixed ? curves[a]->Length() == 1 && curves[a]->Keys()[0].value == axis.degrees
                          : curves[a]->Length() > 1;
    }
    if (!same) {
        for (int a = 0; a < 3; ++a) {
            AxisTurn& axis = turns.axes[a];
            axis.fixed = curves[a]->Length() == 1;
            axis.degrees = axis.fixed ? curves[a]->Keys()[0].value : 0;
            axis.turn = glm::angleAxis(glm::radians(axis.degrees), kAxes[a]);
        }
        turns.ready = true;
    }
    // As math::FromEuler: about z, then x, then y.
    Quat q[3];
    fixed = true;
    for (int a = 0; a < 3; ++a) {
        const AxisTurn& axis = turns.axes[a];
        fixed = fixed && axis.fixed;
        q[a] = axis.fixed ? axis.turn : glm::angleAxis(glm::radians(curves[a]->Evaluate(time)), kAxes[a]);
    }
    return q[1] * q[0] * q[2];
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
            const Quat q = SampleRotation(i, time, fixed);
            // A pose that never changes is set once (until something else turns the bone).
            if (!fixed || t->LocalRotation() != glm::normalize(q)) t->SetLocalRotation(q);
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
