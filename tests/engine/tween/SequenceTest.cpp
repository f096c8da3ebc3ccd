// Sequences of relative rotations over game time: modes, blending, eases, pauses, loops and
// the end of a sequence.
#include <cmath>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Quat;
using engine::Vec3;
using engine::tween::Ease;
using engine::tween::RotateMode;
using engine::tween::Sequence;
using engine::tween::Tween;

// Degrees between two rotations.
float AngleBetween(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the dot product just above 1, where acos would give NaN, hence the limit.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
    return glm::degrees(2 * std::acos(d));
}

// Gives each test a world and one object to turn. StepTo only moves forward, so a test has to ask
// for rising times. The world is declared first because the target is created in it.
class Sequences : public ::testing::Test {
protected:
    // Frames until the game time is `seconds` (the first frame is at 0).
    void StepTo(double seconds) {
        while (w.Now() < seconds - 1e-6 || w.Frame() < 0) w.Step();
    }
    float Yaw() const { return target->EulerAngles().y; }

    TestWorld w;
    engine::Transform* target = w.Create("Target")->GetTransform();
};

TEST_F(Sequences, ARotationTurnsItsTargetOverItsTimeAndStops) {
    Sequence s = Sequence::Create();
    // Nothing starts the sequence explicitly: it plays from here as the world steps.
    s.Append(Tween::RotateBy(target, {0, 90, 0}, 1.0f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    StepTo(0.5);
    EXPECT_NEAR(Yaw(), 45, 0.01);
    EXPECT_TRUE(s.IsPlaying());
    StepTo(1.0);
    EXPECT_NEAR(Yaw(), 90, 0.01);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_FALSE(s.IsPlaying());
    // A further second past the end must not turn the target any more, and the finished sequence
    // no longer counts as playing.
    StepTo(2.0);
    EXPECT_NEAR(Yaw(), 90, 0.01);
    EXPECT_EQ(engine::tween::TweenSystem::Of(w.World()).PlayingCount(), 0u);
}

TEST_F(Sequences, TheRotateModeDecidesWhetherTurnsBeyondAHalfTurnAreKept) {
    struct Case {
        RotateMode mode;
        Vec3 by;
        double at;      // seconds into a 1-second turn
        Vec3 expected;  // Euler degrees then
    };
    // Fast drops whole turns and takes the shorter way: 370 becomes 10, -190 becomes 170 and 720
    // becomes no turn at all. FastBeyond360 keeps the full angle, so 720 at 0.45 s is 324 degrees.
    const Case cases[] = {
        {RotateMode::Fast, {0, 370, 0}, 1.0, {0, 10, 0}},
        {RotateMode::Fast, {0, 370, 0}, 0.5, {0, 5, 0}},
        {RotateMode::Fast, {0, -190, 0}, 1.0, {0, 170, 0}},  // the short way round
        {RotateMode::Fast, {0, 720, 0}, 0.5, {0, 0, 0}},
        {RotateMode::FastBeyond360, {0, 370, 0}, 0.5, {0, 185, 0}},
        {RotateMode::FastBeyond360, {0, 720, 0}, 0.25, {0, 180, 0}},
        {RotateMode::FastBeyond360, {0, 720, 0}, 0.45, {0, 324, 0}},
        {RotateMode::FastBeyond360, {0, 0, 540}, 0.5, {0, 0, 270}},
    };
    for (const Case& c : cases) {
        // Each row gets a world whose clock starts at 0, next to the fixture's own.
        // Sequence::Create takes no world, so it has to pick this newer one for the steps below to
        // turn t.
        TestWorld world;
        engine::Transform* t = world.Create("Target")->GetTransform();
        // The handle is thrown away at once, and the sequence plays on without it.
        Sequence::Create().Append(Tween::RotateBy(t, c.by, 1.0f, c.mode));
        while (world.Now() < c.at - 1e-6 || world.Frame() < 0) world.Step();
        // Compares rotations, not Euler angles, because the same rotation can be read back as
        // different angles.
        EXPECT_LT(AngleBetween(t->LocalRotation(), engine::math::FromEuler(c.expected)), 0.05f)
            << "mode " << static_cast<int>(c.mode) << " by " << c.by.y << "/" << c.by.z << " at " << c.at;
    }
}

TEST_F(Sequences, RotationsOfOneTargetAddUpWithEachOtherAndWithCode) {
    Sequence::Create().Append(Tween::RotateBy(target, {0, 90, 0}, 1.0f));
    Sequence::Create().Append(Tween::RotateBy(target, {0, -30, 0}, 0.5f));
    StepTo(0.5);
    // The first is half done at 45 and the second complete at -30, which makes 15.
    EXPECT_NEAR(Yaw(), 45 - 30, 0.01);
    // Kept at the end as 90 - 30 + 100 = 160, so a tween has to add its change to the rotation it
    // finds. Setting an absolute angle would wipe out this turn and the other sequence's.
    target->Rotate({0, 100, 0});  // something else turns it meanwhile
    StepTo(1.0);
    EXPECT_NEAR(Yaw(), 90 - 30 + 100, 0.01);
}

TEST_F(Sequences, StepsPlayInOrderWithTheirEasesAndPauses) {
    Sequence s = Sequence::Create();
    s.Append(Tween::RotateBy(target, {0, 90, 0}, 0.5f).SetEase(Ease::InQuad))
        .AppendInterval(0.5f)
        .Append(Tween::RotateBy(target, {0, 90, 0}, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    struct Case {
        double at;
        float yaw;
    };
    // The first row is 0.5 squared of 90, or 22.5. The last turn starts at 1.0 s after the pause,
    // so at 1.25 s it is half done: 90 + 45 = 135.
    const Case cases[] = {
        {0.25, 90 * 0.25f},              // half way through an in-quad: a quarter of the turn
        {0.5, 90},          {0.75, 90},  // the pause
        {1.25, 135},        {1.5, 180},
    };
    // The rows share one running sequence, so their times have to rise.
    for (const Case& c : cases) {
        StepTo(c.at);
        EXPECT_NEAR(Yaw(), c.yaw, 0.05) << "at " << c.at;
    }
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(Sequences, LoopsTurnOnFromWhereTheLastLoopStopped) {
    Sequence three = Sequence::Create();
    // Three loops of 90 degrees in 0.5 s each end at 270 degrees after 1.5 s.
    three.Append(Tween::RotateBy(target, {0, 90, 0}, 0.5f)).SetLoops(3);
    engine::Transform* other = w.Create("Other")->GetTransform();
    Sequence forever = Sequence::Create();
    // A loop count of -1 repeats without end.
    forever.Append(Tween::RotateBy(other, {0, 90, 0}, 0.5f, RotateMode::FastBeyond360)).SetLoops(-1);

    StepTo(1.0);
    EXPECT_NEAR(Yaw(), 180, 0.05);
    EXPECT_EQ(three.CompletedLoops(), 2);
    StepTo(2.0);
    EXPECT_NEAR(Yaw(), 270, 0.05);
    EXPECT_TRUE(three.IsComplete());
    EXPECT_EQ(three.CompletedLoops(), 3);

    StepTo(2.25);
    // 2.25 s are 4.5 loops, or 405 degrees, which reads as 45. Only the four whole loops count as
    // completed.
    EXPECT_NEAR(other->EulerAngles().y, 45, 0.05) << "four and a half turns of 90";
    EXPECT_EQ(forever.CompletedLoops(), 4);
    EXPECT_TRUE(forever.IsPlaying());
    EXPECT_EQ(forever.Loops(), -1);
}

TEST_F(Sequences, ASequenceEndsWhenKilledOrWhenItsTargetIsRemoved) {
    Sequence killed = Sequence::Create();
    // Both sequences loop without end, so only the kill and the removal of the target can stop
    // them.
    killed.Append(Tween::RotateBy(target, {0, 90, 0}, 1.0f)).SetLoops(-1);
    engine::GameObject* doomed = w.Create("Doomed");
    Sequence orphan = Sequence::Create();
    orphan.Append(Tween::RotateBy(doomed->GetTransform(), {0, 90, 0}, 1.0f)).SetLoops(-1);
    StepTo(0.5);
    killed.Kill();
    engine::Destroy(doomed);
    // Steps on past the removal: the orphan has to end by itself and not turn a transform whose
    // object is gone.
    StepTo(1.0);
    EXPECT_NEAR(Yaw(), 45, 0.05) << "a killed sequence leaves what it turned so far";
    EXPECT_FALSE(killed.IsPlaying());
    // Killed is not complete: both answers are false, unlike after a normal end.
    EXPECT_FALSE(killed.IsComplete());
    EXPECT_FALSE(orphan.IsPlaying());
    EXPECT_EQ(engine::tween::TweenSystem::Of(w.World()).PlayingCount(), 0u);
}

TEST_F(Sequences, ASequenceMadeWhileAFrameRunsCountsFromThatFramesTime) {
    StepTo(1.0);
    // Made after the frame at 1.0 s has run, and counted from that time: at 1.5 s it is half done,
    // at 30 degrees. Counted from the next frame, it would be at 29, outside the tolerance.
    Sequence s = Sequence::Create();
    s.Append(Tween::RotateBy(target, {0, 60, 0}, 1.0f));
    w.Step();
    StepTo(1.5);
    EXPECT_NEAR(Yaw(), 30, 0.05);
}

TEST_F(Sequences, ARestingSequenceLeavesItsTargetAndPlaysOnToTheTimeWhenItWakes) {
    engine::Transform* other = w.Create("Other")->GetTransform();
    Sequence looping = Sequence::Create();
    looping.Append(Tween::RotateBy(target, {0, 90, 0}, 1.0f)).SetLoops(-1);
    Sequence once = Sequence::Create();
    once.Append(Tween::RotateBy(other, {0, 60, 0}, 1.0f));
    StepTo(0.5);
    looping.SetResting(true);
    once.SetResting(true);
    EXPECT_TRUE(looping.IsResting());
    // The clock passes the end of the one-second sequence and two loop ends of the other, but
    // nothing is applied while they rest.
    StepTo(2.25);
    EXPECT_NEAR(Yaw(), 45, 0.05) << "left alone while resting";
    EXPECT_NEAR(other->EulerAngles().y, 30, 0.05);
    EXPECT_TRUE(once.IsPlaying()) << "ends its loops only once awake";
    looping.SetResting(false);
    once.SetResting(false);
    // A single frame has to make up for all the time missed: the looping target jumps from 45 to
    // about 204 degrees.
    w.Step();
    // Two and a quarter turns of 90, as if it had played all along, and the other done.
    EXPECT_NEAR(Yaw(), 90 * (2.25 + 1 / 60.0), 0.05);
    // 2.27 s hold two whole one-second loops, and those passed while resting are counted too.
    EXPECT_EQ(looping.CompletedLoops(), 2);
    EXPECT_NEAR(other->EulerAngles().y, 60, 0.05);
    EXPECT_TRUE(once.IsComplete());
}

}  // namespace
