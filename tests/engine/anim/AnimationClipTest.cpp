// Clips posing named children over time, and the legacy single-clip player.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "AnimRig.h"
#include "TestWorld.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace {

using anim_test::Line;
using anim_test::MakeRig;
using anim_test::Rig;
using engine::AnimationClip;
using engine::Vec3;

// Checks that clips pose the right children at the right time, first by binding and sampling a
// clip by hand, then through an Animator and the legacy Animation component. The direct tests bind
// a clip to the rig once and pass the resulting targets to later Sample calls. The player tests
// advance a TestWorld in quarter-second frames and read the pose off the rig's transforms. The
// first step after a clip starts poses its time 0, so n steps show the pose at (n - 1) * 0.25 s,
// which is where the expected values come from.
constexpr float kFrame = 0.25f;

TEST(AnimationClip, PosesANamedChildAtTheTimePlayedLoopingOrHolding) {
    // Over 2 s the hips slide 4 units along x, turn 90 degrees about y and grow from 1 to 3 in
    // height; nothing keys their y and z position or their x and z angles.
    AnimationClip clip;
    clip.name = "slide";
    clip.tracks.push_back({});
    clip.tracks[0].path = "Armature/Hips";
    clip.tracks[0].localPosition.x = Line(0, 0, 2, 4);
    clip.tracks[0].localEulerAngles.y = Line(0, 0, 2, 90);
    clip.tracks[0].localScale.y = Line(0, 1, 2, 3);
    // Takes the length from the last key, at 2 s. ClipTime needs it below to know where to wrap or
    // hold.
    clip.FitLengthToKeys();
    ASSERT_EQ(clip.length, 2);

    struct Case {
        bool loop;
        double played;  // seconds since the clip began
        float x, yaw, height;
    };
    // Looping wraps the played time by the length: 7.5 s is three rounds of 2 s plus 1.5 s, giving
    // x = 2 * 1.5 = 3, yaw = 45 * 1.5 = 67.5 and height = 1 + 1.5 = 2.5. Exactly 2 s wraps to 0
    // when looping but stays on the last key when not.
    const Case cases[] = {
        {false, 0, 0, 0, 1},         {false, 0.5, 1, 22.5f, 1.5f}, {false, 1.5, 3, 67.5f, 2.5f},
        {false, 2, 4, 90, 3},        {false, 7.5, 4, 90, 3},  // held at the end
        {true, 0.5, 1, 22.5f, 1.5f}, {true, 2, 0, 0, 1},           {true, 2.5, 1, 22.5f, 1.5f},
        {true, 7.5, 3, 67.5f, 2.5f},  // the fourth time round
    };
    TestWorld w;
    Rig r = MakeRig(w.Create("Player"));
    std::vector<engine::Ref<engine::Transform>> targets;
    clip.Bind(*r.root->GetTransform(), targets);
    ASSERT_EQ(targets.size(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.loop ? "looping" : "once") << " after " << c.played << " s");
        // Fresh values before every sample: x = 7 has to be overwritten by the keyed curve, while
        // y, z and the 10 degrees about x have to survive it.
        r.hips->SetLocalPosition({7, 8, 9});
        r.hips->SetLocalEulerAngles({10, 0, 0});
        clip.loop = c.loop;
        clip.Sample(clip.ClipTime(c.played), targets);
        EXPECT_NEAR(r.hips->LocalPosition().x, c.x, 1e-5f);
        EXPECT_EQ(r.hips->LocalPosition().y, 8) << "keyless components keep their values";
        EXPECT_EQ(r.hips->LocalPosition().z, 9);
        const Vec3 euler = r.hips->LocalEulerAngles();
        EXPECT_NEAR(euler.x, 10, 1e-3f);
        EXPECT_NEAR(euler.y, c.yaw, 1e-3f);
        EXPECT_NEAR(euler.z, 0, 1e-3f);
        EXPECT_NEAR(r.hips->LocalScale().y, c.height, 1e-5f);
        EXPECT_EQ(r.hips->LocalScale().x, 1);
    }
}

// The local rotation SetLocalEulerAngles(degrees) sets.
engine::Quat Turned(Vec3 degrees) {
    // Normalized because the tests compare rotations with exact equality, so the expected value
    // must go through the same rounding as the transform's.
    return glm::normalize(engine::math::FromEuler(degrees));
}

TEST(AnimationClip, TracksWithEveryAngleKeyedPoseExactlyWhatTheirEulerAnglesGive) {
    // The hips swing about x under a fixed turn about y and z; the spine holds one pose, which
    // comes back after something else turned it and follows a change of its key.
    AnimationClip clip;
    clip.name = "swing";
    clip.tracks.resize(2);
    clip.tracks[0].path = "Armature/Hips";
    clip.tracks[0].localEulerAngles.x = Line(0, -30, 1, 30);
    clip.tracks[0].localEulerAngles.y = engine::AnimationCurve({{0, 15}});
    clip.tracks[0].localEulerAngles.z = engine::AnimationCurve({{0, -5}});
    clip.tracks[1].path = "Armature/Hips/Spine";
    // A curve with one key gives its value at any time, so the spine's pose is the same 12 degrees
    // about each axis in every sample.
    for (engine::AnimationCurve* c : {&clip.tracks[1].localEulerAngles.x, &clip.tracks[1].localEulerAngles.y,
                                      &clip.tracks[1].localEulerAngles.z})
        *c = engine::AnimationCurve({{0, 12}});
    clip.FitLengthToKeys();
    TestWorld w;
    Rig r = MakeRig(w.Create("Player"));
    std::vector<engine::Ref<engine::Transform>> targets;
    clip.Bind(*r.root->GetTransform(), targets);
    // Bind fills one target per track in track order, so index 1 is the spine.
    ASSERT_NE(targets[1].Get(), nullptr);
    engine::Transform* spine = targets[1].Get();
    for (const float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
        SCOPED_TRACE(t);
        // Turns the spine away first. A Sample that skipped a bone because its curves never change
        // would leave it at (1, 2, 3).
        spine->SetLocalEulerAngles({1, 2, 3});
        clip.Sample(t, targets);
        // The expected x angle is read from the curve itself instead of being worked out as -30 +
        // 60t, since a rounding difference would break the exact comparison.
        EXPECT_EQ(r.hips->LocalRotation(), Turned({clip.tracks[0].localEulerAngles.x.Evaluate(t), 15, -5}));
        EXPECT_EQ(spine->LocalRotation(), Turned(Vec3(12)));
    }
    // The key changes after sampling and without binding again, so a rotation remembered from the
    // old key would show up here as 12 degrees about y instead of 40.
    clip.tracks[1].localEulerAngles.y = engine::AnimationCurve({{0, 40}});
    clip.Sample(0.5f, targets);
    EXPECT_EQ(spine->LocalRotation(), Turned({12, 40, 12}));
}

// The missing child's track comes first, so the moves of the other two show that skipping it does
// not end the sampling.
TEST(AnimationClip, AMissingChildIsSkippedAndWarnedAboutOnce) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "wave";
    clip->length = 1;
    clip->loop = true;
    clip->Track("Armature/Tail").localPosition.y = Line(0, 0, 1, 1);
    clip->Track("").localPosition.y = Line(0, 0, 1, 2);  // the animated object itself
    clip->Track("Armature/Hips/Spine").localPosition.y = Line(0, 0, 1, 4);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Wave", clip);

    TestWorld w(kFrame);
    Rig r = MakeRig(w.Create("Player"));
    r.root->AddComponent<engine::Animator>(controller);
    w.Step(3);
    // Three steps reach clip time 0.5: half of 2 for the root and half of 4 for the spine.
    EXPECT_FLOAT_EQ(r.root->GetTransform()->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(r.spine->LocalPosition().y, 2);
    ASSERT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
    EXPECT_NE(engine::Debug::Entries().back().text.find("Armature/Tail"), std::string::npos);
    // Ten more frames take the looping clip past its end several times, and the missing path must
    // not be reported again.
    w.Step(10);
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
}

// --- The legacy player ------------------------------------------------------------------

struct LegacyRig {
    // Members are initialized in the order declared: the rig is created in w, and anim is added to
    // the rig's root, so this order must stay.
    TestWorld w{kFrame};
    Rig r = MakeRig(w.Create("Ribbon"));
    engine::Animation* anim = r.root->AddComponent<engine::Animation>();
};

TEST(Animation, PlaysOneClipAtATimeAndStopsAtTheEndOfOneThatDoesNotLoop) {
    LegacyRig t;
    t.anim->playAutomatically = false;
    t.anim->AddClip(anim_test::WalkClip());                // loops, moves the hips
    // The second argument is the name the clip is played by, in place of its own name "dance".
    t.anim->AddClip(anim_test::DanceClip(), "cut_anim1");  // once, rolls the spine
    t.w.Step();
    EXPECT_FALSE(t.anim->IsPlaying()) << "nothing plays by itself";

    ASSERT_TRUE(t.anim->Play("walk"));
    t.w.Step(3);
    EXPECT_TRUE(t.anim->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(t.r.hips->LocalPosition().z, 0.5f);

    // Play switches over at once: the walk already counts as stopped before the next step.
    ASSERT_TRUE(t.anim->Play("cut_anim1"));
    EXPECT_FALSE(t.anim->IsPlaying("walk")) << "one clip at a time";
    t.w.Step(2);
    EXPECT_FLOAT_EQ(t.r.hips->LocalPosition().z, 0.5f) << "the walk no longer moves the hips";
    EXPECT_NEAR(t.r.spine->LocalEulerAngles().z, 22.5f, 1e-3f);
    // From 0.25 s to 0.75 s.
    t.w.Step(2);
    EXPECT_TRUE(t.anim->IsPlaying()) << "0.75 s of 1 s";
    // The fifth step since Play lands on 1 s. That same step poses the last key and ends the
    // playing.
    t.w.Step();
    EXPECT_FALSE(t.anim->IsPlaying()) << "the end was reached";
    EXPECT_NEAR(t.r.spine->LocalEulerAngles().z, 90, 1e-3f) << "and its pose is held";

    // The walk begins again from 0, so two steps put the hips at 0.25, not further on from the 0.5
    // they were left at.
    ASSERT_TRUE(t.anim->Play("walk"));
    t.w.Step(2);
    t.anim->Stop();
    t.w.Step(2);
    EXPECT_FALSE(t.anim->IsPlaying());
    EXPECT_FLOAT_EQ(t.r.hips->LocalPosition().z, 0.25f) << "stopping keeps the pose";

    // Empties the log so that the count and the last entry below belong to the failed Play alone.
    engine::Debug::Clear();
    EXPECT_FALSE(t.anim->Play("cut_anim2"));
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
    EXPECT_NE(engine::Debug::Entries().back().text.find("cut_anim2"), std::string::npos);
}

TEST(Animation, PlaysItsDefaultClipWhenItStartsAndOnPlay) {
    LegacyRig t;
    // Set after the component was added but before the first step, which is early enough for the
    // clip to start by itself. Three steps then show 0.5 s, or 45 degrees.
    t.anim->clip = anim_test::DanceClip();
    t.w.Step(3);
    EXPECT_TRUE(t.anim->IsPlaying("dance"));
    EXPECT_NEAR(t.r.spine->LocalEulerAngles().z, 45, 1e-3f);

    t.anim->SetEnabled(false);
    t.w.Step(2);
    EXPECT_NEAR(t.r.spine->LocalEulerAngles().z, 45, 1e-3f) << "a disabled player poses nothing";
    t.anim->SetEnabled(true);
    // Without a name, Play takes the default clip from its beginning, so the next step poses time
    // 0 and the spine goes from 45 back to 0.
    ASSERT_TRUE(t.anim->Play());
    t.w.Step();
    EXPECT_NEAR(t.r.spine->LocalEulerAngles().z, 0, 1e-3f) << "Play() starts the default clip over";

    // With no default clip there is nothing to play, so Play returns false and logs a warning.
    engine::Animation* none = t.w.Create("Empty")->AddComponent<engine::Animation>();
    engine::Debug::Clear();
    EXPECT_FALSE(none->Play());
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
