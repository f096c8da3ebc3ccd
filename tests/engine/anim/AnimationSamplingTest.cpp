// A clip poses every bone exactly as the Euler angles made afresh would, to the bit: over the
// game's own clips at many times, over hard angles, and after its curves change.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/CameraRig.h"
#include "content/Characters.h"
#include "content/TrackObjects.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Keyframe;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

// The curve's value as a fresh copy gives it: a copy starts without the guess of where the last
// reading found the keys, so it searches for them.
float ReferenceValue(const AnimationCurve& curve, float time) {
    return AnimationCurve(curve).Evaluate(time);
}

// The rotation of Euler angles in degrees made from scratch: a turn about each axis, about z,
// then x, then y, as a transform keeps it.
Quat ReferenceRotation(Vec3 degrees) {
    const Quat qx = glm::angleAxis(glm::radians(degrees.x), engine::math::kRight);
    const Quat qy = glm::angleAxis(glm::radians(degrees.y), engine::math::kUp);
    const Quat qz = glm::angleAxis(glm::radians(degrees.z), engine::math::kForward);
    return glm::normalize(qy * qx * qz);
}

uint32_t Bits(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Equal to the bit, component by component; two NaNs count as equal.
bool SameBits(const Quat& a, const Quat& b) {
    for (int i = 0; i < 4; ++i) {
        if (std::isnan(a[i]) && std::isnan(b[i])) continue;
        if (Bits(a[i]) != Bits(b[i])) return false;
    }
    return true;
}

std::string Show(const Quat& q) {
    char text[160];
    std::snprintf(text, sizeof text, "(%a, %a, %a, %a)", q.w, q.x, q.y, q.z);
    return text;
}

// A child below `root` for every track's path, so that each track has a bone to pose.
std::vector<engine::Ref<Transform>> BindEveryTrack(const AnimationClip& clip, engine::GameObject& root) {
    for (const engine::AnimationTrack& track : clip.tracks) {
        Transform* at = root.GetTransform();
        for (size_t start = 0; start < track.path.size();) {
            const size_t slash = std::min(track.path.find('/', start), track.path.size());
            const std::string name = track.path.substr(start, slash - start);
            Transform* child = at->Find(name);
            at = child ? child : engine::GameObject::Create(name, at)->GetTransform();
            start = slash + 1;
        }
    }
    std::vector<engine::Ref<Transform>> targets;
    clip.Bind(*root.GetTransform(), targets);
    return targets;
}

// Samples `clip` at each of `times` in turn and checks every bone whose three angles are keyed
// against the reference; returns the number of bones checked.
int ExpectPosesAsReference(const AnimationClip& clip, const std::vector<float>& times) {
    TestWorld w;
    const std::vector<engine::Ref<Transform>> targets = BindEveryTrack(clip, *w.Create("Root"));
    int checked = 0;
    for (const float time : times) {
        clip.Sample(time, targets);
        for (size_t i = 0; i < clip.tracks.size(); ++i) {
            const engine::Vec3Curve& euler = clip.tracks[i].localEulerAngles;
            if (!euler.x.Length() || !euler.y.Length() || !euler.z.Length()) continue;
            const Quat expected =
                ReferenceRotation({ReferenceValue(euler.x, time), ReferenceValue(euler.y, time),
                                   ReferenceValue(euler.z, time)});
            const Quat got = targets[i].Get()->LocalRotation();
            EXPECT_TRUE(SameBits(got, expected))
                << clip.name << " '" << clip.tracks[i].path << "' at " << std::hexfloat << time << ": "
                << Show(got) << " against " << Show(expected);
            ++checked;
        }
    }
    return checked;
}

std::vector<std::shared_ptr<const AnimationClip>> ShippedClips() {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const auto& controller : {content::CharacterAnimatorController(),
                                   content::CameraAnimatorController(), content::RibbonController()}) {
        for (const engine::AnimatorState& state : controller->States()) {
            if (state.clip) clips.push_back(state.clip);
        }
    }
    return clips;
}

TEST(AnimationSampling, TheGamesClipsPoseEveryBoneAsTheEulerAnglesGiveToTheBit) {
    const auto clips = ShippedClips();
    ASSERT_GE(clips.size(), 8u);
    int checked = 0;
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name);
        // Exactly on every key, and just either side of it.
        std::vector<float> onKeys;
        for (const engine::AnimationTrack& track : clip->tracks) {
            for (const AnimationCurve* c :
                 {&track.localEulerAngles.x, &track.localEulerAngles.y, &track.localEulerAngles.z}) {
                for (const Keyframe& k : c->Keys()) {
                    onKeys.insert(onKeys.end(),
                                  {k.time, std::nextafter(k.time, -1e9f), std::nextafter(k.time, 1e9f)});
                }
            }
        }
        // Played forward at 60 and 30 frames a second through two lengths, as the players do.
        std::vector<float> played;
        for (const double dt : {1 / 60.0, 1 / 30.0}) {
            for (double t = 0; t < 2 * clip->length + 0.1; t += dt) played.push_back(clip->ClipTime(t));
        }
        // In no order, before the start and after the end.
        std::vector<float> scattered;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> anywhere(-0.5f, clip->length + 0.5f);
        for (int i = 0; i < 500; ++i) scattered.push_back(anywhere(random));
        scattered.push_back(std::numeric_limits<float>::quiet_NaN());
        for (const auto* times : {&onKeys, &played, &scattered})
            checked += ExpectPosesAsReference(*clip, *times);
    }
    EXPECT_GT(checked, 10000) << "the character's bones were checked";
}

TEST(AnimationSampling, HardAnglesTurnAsTheEulerAnglesGiveToTheBit) {
    // Angles where signed zeros, exact quarter turns and large values could make a shortcut
    // differ from the full product of the three turns.
    std::vector<float> angles = {0.0f,   -0.0f,   90,     -90,  180,     -180,   270,
                                 -270,   360,     -360,   45,   -45,     720,    -540,
                                 1e-40f, -1e-40f, 1e-30f, 1e7f, -3.6e5f, 0.001f, 359.99f};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> wide(-1000, 1000);
    for (int i = 0; i < 12; ++i) angles.push_back(wide(random));
    // Each bone: every angle held by a single key, by a flat pair of keys (sampled on them) or
    // moving from one triple of angles to the next over a second (sampled at both ends).
    struct Kind {
        const char* what;
        AnimationCurve (*curve)(float from, float to);
        std::vector<float> times;
    };
    const Kind kinds[] = {
        {"single keys",
         [](float from, float) {
             return AnimationCurve({{0, from}});
         },
         {0, 0.5f, 2}},
        {"moving",
         [](float from, float to) {
             return AnimationCurve({{0, from}, {1, to}});
         },
         {0, 1, 0, 0.5f, 1}},
        {"flat",
         [](float from, float) {
             return AnimationCurve({{0, from}, {1, from}, {2, from}});
         },
         {0, 1, 2, 1.5f}},
    };
    const size_t n = angles.size();
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        AnimationClip clip;
        clip.name = kind.what;
        // One bone for every triple of angles (i, j, k) in a sweep that meets every pair.
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) {
                const size_t k = (i * 7 + j * 3) % n;
                engine::AnimationTrack& track = clip.Track("b" + std::to_string(i * n + j));
                track.localEulerAngles.x = kind.curve(angles[i], angles[j]);
                track.localEulerAngles.y = kind.curve(angles[j], angles[k]);
                track.localEulerAngles.z = kind.curve(angles[k], angles[i]);
            }
        }
        ExpectPosesAsReference(clip, kind.times);
    }
    // Bones that turn about one axis alone, the other two held at 0 by one key or by flat keys.
    for (const Kind& still : {kinds[0], kinds[2]}) {
        SCOPED_TRACE(std::string("about one axis, the others ") + still.what);
        AnimationClip clip;
        clip.name = "alone";
        for (size_t i = 0; i < n; ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                engine::Vec3Curve& euler = clip.Track("b" + std::to_string(i * 3 + axis)).localEulerAngles;
                AnimationCurve* curves[3] = {&euler.x, &euler.y, &euler.z};
                for (int a = 0; a < 3; ++a) {
                    *curves[a] =
                        a == axis ? kinds[1].curve(angles[i], angles[(i + 1) % n]) : still.curve(0, 0);
                }
            }
        }
        ExpectPosesAsReference(clip, kinds[1].times);
    }
}

TEST(AnimationSampling, ALoopingClipsTimeIsTheRemainderOfItsLengthToTheBit) {
    std::vector<float> lengths = {0.8f, 1.2f, 2, 4, 0.1f, 1e-3f, 7e-5f, 3.3333f, 1000, 1e30f};
    std::mt19937 random(5);
    std::uniform_real_distribution<float> anyLength(0.01f, 10);
    for (int i = 0; i < 20; ++i) lengths.push_back(anyLength(random));
    for (const float length : lengths) {
        AnimationClip clip;
        clip.length = length;
        clip.loop = true;
        std::vector<double> played = {1e-300, 1e-9, 0.5, 1e6, 1e9, 1e12, 1e300};
        // Whole numbers of lengths and their neighbours, far into the play.
        for (const double k : {1.0, 2.0, 3.0, 10.0, 1e3, 1e7, 268435455.0, 268435456.0, 1e9}) {
            const double at = k * static_cast<double>(length);
            played.insert(played.end(), {at, std::nextafter(at, 0.0), std::nextafter(at, 1e308)});
        }
        // Frame after frame, as a player adds them up.
        double t = 0;
        for (int frame = 0; frame < 3000; ++frame) played.push_back(t += 1 / 60.0);
        std::uniform_real_distribution<double> anywhere(0, 1e4);
        for (int i = 0; i < 1000; ++i) played.push_back(anywhere(random));
        for (const double seconds : played) {
            const float expected = static_cast<float>(std::fmod(seconds, static_cast<double>(length)));
            ASSERT_EQ(Bits(clip.ClipTime(seconds)), Bits(expected))
                << "length " << std::hexfloat << length << ", played " << seconds;
        }
    }
}

TEST(AnimationSampling, ACurveChangedAfterSamplingIsSeen) {
    // Each case changes the hips' curves after a first sampling; the next sampling poses them as
    // the changed curves give.
    struct Case {
        const char* what;
        void (*change)(engine::Vec3Curve& euler);
    };
    const Case cases[] = {
        {"a key added to a flat curve",
         [](engine::Vec3Curve& e) {
             e.y.AddKey({0.5f, 30, 0, 0});
         }},
        {"a single key's curve replaced",
         [](engine::Vec3Curve& e) {
             e.x = AnimationCurve({{0, 12}});
         }},
        {"a single key turned -0",
         [](engine::Vec3Curve& e) {
             e.x = AnimationCurve({{0, -0.0f}});
         }},
        {"a moving curve replaced by a copy of another",
         [](engine::Vec3Curve& e) {
             e.z = AnimationCurve({{0, 0}, {1, 0}, {2, 5}});
         }},
        {"a curve moved in from another",
         [](engine::Vec3Curve& e) {
             e.y = std::move(e.z);
             e.z = AnimationCurve({{0, 3}});
         }},
        {"a flat curve given a slope",
         [](engine::Vec3Curve& e) {
             e.y = AnimationCurve({{0, 0, 0, 40}, {1, 0}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationClip clip;
        clip.name = c.what;
        engine::Vec3Curve& euler = clip.Track("Hips").localEulerAngles;
        euler.x = AnimationCurve({{0, 0}});
        euler.y = AnimationCurve({{0, 0}, {1, 0}});  // flat at 0
        euler.z = AnimationCurve({{0, -20}, {1, 20}});
        clip.length = 1;
        ExpectPosesAsReference(clip, {0.25f, 0.5f});
        c.change(euler);
        ExpectPosesAsReference(clip, {0.5f, 0.75f});
    }
}

}  // namespace
