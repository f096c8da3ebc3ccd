// AnimationClip: keyframed transform tracks on named children of an animated object. Clips
// are shared data (held by std::shared_ptr<const AnimationClip>); the players (Animator,
// Animation) bind the tracks to their own children once and pose them in the animation phase.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Three curves, one per component. A component without keys is not animated: sampling keeps
// the transform's own value for it.
struct Vec3Curve {
    AnimationCurve x, y, z;
    bool Animated() const { return x.Length() > 0 || y.Length() > 0 || z.Length() > 0; }
};

struct AnimationTrack {
    // Child names from the animated object down, separated by '/' ("Armature/Hips/Spine");
    // empty: the animated object itself.
    std::string path;
    Vec3Curve localPosition;
    // Degrees, applied Z, then X, then Y like Transform's Euler angles.
    Vec3Curve localEulerAngles;
    Vec3Curve localScale;
};

class AnimationClip {
public:
    std::string name;
    // Seconds. A clip of length 0 holds its pose at time 0.
    float length = 0;
    // A looping clip starts over at `length`; otherwise it holds its last pose.
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // The track of `path`, added at the end if there is none yet.
    AnimationTrack& Track(std::string_view path);
    // Sets `length` to the time of the latest key of any track.
    void FitLengthToKeys();

    // Time inside the clip after playing it for `seconds`: wrapped when looping, else held at
    // `length`.
    float ClipTime(double seconds) const;
    // A play of `seconds` has reached the end (never true for a looping clip).
    bool IsOver(double seconds) const { return !loop && seconds >= length; }

    // Appends one target per track to `out`: the transform at the track's path below `root`, or
    // an empty ref where there is none (with a warning naming the path; its track is skipped).
    void Bind(Transform& root, std::vector<Ref<Transform>>& out) const;
    // Poses targets[i] by tracks[i] at `time` seconds of the clip; empty refs are skipped.
    // Allocates nothing (after the first call for a clip).
    void Sample(float time, std::span<const Ref<Transform>> targets) const;

private:
    // Per track, what its Euler curves gave last, kept by their stamps. With all three angles
    // keyed, a curve that holds one value at every time is read once, the turn about each axis
    // is made again only when its angle changes and their product only when a turn changes (a
    // bone that turns about one axis alone takes that turn as it is). The pose is the same as
    // from the Euler angles to the bit; only what would come out the same is not made again.
    struct AxisTurn {
        bool constant = false;  // the curve gives `degrees` at every time
        float degrees = 0;      // the angle `turn` is made from
        Quat turn{1, 0, 0, 0};
    };
    struct TrackTurns {
        uint64_t stamps[3] = {};  // of the curves read (x, y, z); 0 before the first reading
        bool full = false;        // all three angles keyed; the rest is read only then
        AxisTurn axes[3];
        bool fixed = false;   // every angle has a single key
        int8_t alone = -1;    // the only axis that may turn, the others held at +0; else -1
        bool zStill = false;  // the angle about z is held at +0
        bool made = false;    // `rotation` is the product of the axes' turns
        Quat rotation{1, 0, 0, 0};
        // Read from these curves as they stand.
        bool Of(const Vec3Curve& e) const {
            return stamps[0] == e.x.Stamp() && stamps[1] == e.y.Stamp() && stamps[2] == e.z.Stamp();
        }
        // `rotation` as a transform keeps it, made when first asked for.
        const Quat& Normalized() {
            if (!normalizedMade) normalized = glm::normalize(rotation);
            normalizedMade = true;
            return normalized;
        }
        bool normalizedMade = false;
        Quat normalized{1, 0, 0, 0};
    };
    mutable std::vector<TrackTurns> turns_;
    static void ReadCurves(const Vec3Curve& euler, TrackTurns& turns);
    // Brings `turns.rotation` to the curves' angles at `time`.
    static void SampleRotation(const Vec3Curve& euler, TrackTurns& turns, float time);
};

}  // namespace engine
