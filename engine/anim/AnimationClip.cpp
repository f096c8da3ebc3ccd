#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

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

void AnimationClip::Sample(float time, std::span<const Ref<Transform>> targets) const {
    const size_t n = std::min(tracks.size(), targets.size());
    for (size_t i = 0; i < n; ++i) {
        Transform* t = targets[i].Get();
        if (!t) continue;
        const AnimationTrack& track = tracks[i];
        if (track.localPosition.Animated()) {
            t->SetLocalPosition(Sample3(track.localPosition, time, t->LocalPosition()));
        }
        if (track.localEulerAngles.Animated()) {
            // Reading the current angles back from the rotation only when some are not keyed.
            const Vec3 current = Full(track.localEulerAngles) ? Vec3(0) : t->LocalEulerAngles();
            t->SetLocalEulerAngles(Sample3(track.localEulerAngles, time, current));
        }
        if (track.localScale.Animated()) {
            t->SetLocalScale(Sample3(track.localScale, time, t->LocalScale()));
        }
    }
}

}  // namespace engine
