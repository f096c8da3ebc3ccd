// The character's movement in a small game scene: the hand-over and the first swipe, the walk
// on a physics track, steering inside the lane, the lean, the corner turn, the ragdoll switch
// and the finish, with the pointer going through the real UI event system.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "RunnerWorld.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

namespace {

using engine::Vec3;
using runner_test::BuildTrack;
using runner_test::Character;
using runner_test::RunnerWorld;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFirstLeanShare = kFrame / 0.2f;  // one frame's share of offsetTime

// Degrees between the character's rotation and a heading of `yaw`.
float DegreesFrom(const Character& c, float yaw) {
    const engine::Quat a = c.root->GetTransform()->Rotation();
    const engine::Quat b = engine::math::FromEuler({0, yaw, 0});
    return glm::degrees(2 * std::acos(std::min(std::fabs(glm::dot(a, b)), 1.0f)));
}

TEST(PlayerMovementTest, StandsStillUntilTheFirstSwipeAndOnlyLaterDragsSteer) {
    RunnerWorld world;
    BuildTrack(-5, 100);
    Character c = world.Spawn();
    EXPECT_EQ(world.game->PlayerMovementController.Get(), c.movement);
    EXPECT_FALSE(c.movement->Enabled());
    EXPECT_FALSE(c.animator->GetBool("walk"));
    EXPECT_EQ(c.movement->MinClamp, Vec3(-1.8f, 1.8f, 0));
    EXPECT_EQ(c.movement->MaxClamp, Vec3(1.8f, 1.8f, 0));
    EXPECT_EQ(c.movement->ForwardSpeed(), 2.0f);
    EXPECT_EQ(c.movement->SideSpeedScale(), 0.1f);
    world.w.Simulate(0.5);
    EXPECT_NEAR(c.Position().z, 0, 1e-4f);

    // The swipe's own drag comes before control is on: it does not steer.
    world.SwipeRight();
    EXPECT_TRUE(c.movement->Enabled());
    EXPECT_TRUE(c.animator->GetBool("walk"));
    EXPECT_EQ(c.Position().x, 0);

    // 0.1 units per pixel per second, for one frame of 60 px.
    world.PressAndDrag(60);
    EXPECT_NEAR(c.Position().x, 0.1f * kFrame * 60, 1e-5f);
}

// A drag is a distance the finger moved, in reference pixels: the same drag steers the same
// at any frame rate and on any screen, as it does at 60 fps on a 720 px wide screen.
TEST(PlayerMovementTest, ADragSteersTheSameAtEveryFrameRateAndOnEveryScreen) {
    const struct {
        float frameTime;
        int screenWidth;
    } cases[] = {{1.0f / 60, 720}, {1.0f / 144, 720}, {1.0f / 30, 720}, {1.0f / 60, 405}, {1.0f / 144, 1170}};
    for (const auto& k : cases) {
        SCOPED_TRACE("frame time " + std::to_string(k.frameTime) + ", " + std::to_string(k.screenWidth) +
                     " px");
        RunnerWorld world(k.frameTime);
        engine::Screen::SetSize(k.screenWidth, k.screenWidth * 16 / 9);
        BuildTrack(-5, 100);
        Character c = world.Running();
        const float scale = k.screenWidth / 720.0f;
        // 60 reference pixels, on this screen's pixels.
        world.PressAndDrag(60 * scale);
        EXPECT_NEAR(c.Position().x, 0.1f * kFrame * 60, 1e-4f);
    }
}

TEST(PlayerMovementTest, WalksAlongItsFacingOnTheTrackAndFallsOffItsEnd) {
    RunnerWorld world;
    BuildTrack(-5, 4);
    Character c = world.Running();
    const float z0 = c.Position().z;
    world.w.Simulate(1.0);
    EXPECT_NEAR(c.Position().z - z0, 2.0f, 0.05f) << "ForwardSpeed units per second";
    EXPECT_NEAR(c.Position().y, 0, 0.05f) << "the track carries it";
    EXPECT_NEAR(c.Position().x, 0, 1e-4f);

    world.w.Simulate(2.0);  // past the track's end at z = 4
    EXPECT_LT(c.Position().y, -1.0f) << "nothing carries it there";
}

// Dragging far beyond the lane leaves the character exactly on the bound, on the world axis
// across the track only; after a corner that is z, between the corner's markers.
TEST(PlayerMovementTest, TheLaneBoundsTheAxisAcrossTheTrack) {
    RunnerWorld world;
    BuildTrack(-50, 50, 100);
    Character c = world.Running();
    world.w.Simulate(0.5);

    world.PressAndDrag(2000);  // 3.3 units
    EXPECT_EQ(c.Position().x, 1.8f);
    EXPECT_GT(c.Position().z, 0.5f) << "z is free before a corner";
    world.w.MoveTo(-3000, 640);
    EXPECT_EQ(c.Position().x, -1.8f);
    world.w.Release();

    // A right turn; the lane is now z from 5 to 9, whatever the markers' x.
    engine::Transform* lower = world.w.Create("Min")->GetTransform();
    engine::Transform* upper = world.w.Create("Max")->GetTransform();
    lower->SetPosition({-20, 0, 5});
    upper->SetPosition({-20, 0, 9});
    world.game->TurnPlayerAndCamera(true, upper, lower);
    EXPECT_EQ(c.movement->MinClamp, lower->Position());
    EXPECT_EQ(c.movement->MaxClamp, upper->Position());
    world.w.Simulate(1.0);
    ASSERT_LT(DegreesFrom(c, 90), 1e-3f);
    const float x = c.Position().x;

    // Facing +x, the character's right is world -z.
    world.PressAndDrag(2000);
    EXPECT_EQ(c.Position().z, 5.0f);
    EXPECT_GT(c.Position().x, x) << "x is free after the corner: it walks on";
    world.w.MoveTo(-3000, 640);
    EXPECT_EQ(c.Position().z, 9.0f);
}

// One drag notification, the finger then held: the lean eases towards the drag (clamped to
// ±50 px) × 0.5°; the release straightens it to exactly 0 once offsetTime has passed, and it
// stays there.
TEST(PlayerMovementTest, LeansWithTheDragUpTo50PixelsAndStraightensToExactlyZero) {
    struct Case {
        float dx, dy;
        float lean;  // the target, degrees
    } const cases[] = {
        {20, 0, 10},    {50, 0, 25}, {80, 0, 25},
        {-200, 0, -25}, {0, 40, 0},  // along y alone: no lean, no sideways move
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("drag " + std::to_string(k.dx) + "," + std::to_string(k.dy));
        RunnerWorld world;
        BuildTrack(-50, 50);
        Character c = world.Running();
        world.PressAndDrag(k.dx, k.dy);
        EXPECT_NEAR(c.Lean(), k.lean * kFirstLeanShare, 1e-4f) << "the first frame's share";
        if (k.dx == 0) {
            EXPECT_EQ(c.Position().x, 0);
        }
        world.w.Simulate(2.0);
        EXPECT_NEAR(c.Lean(), k.lean, 0.01f);

        world.w.Release();
        world.w.Step(5);
        if (k.lean != 0) {
            EXPECT_NE(c.Lean(), 0);
            EXPECT_LT(std::fabs(c.Lean()), std::fabs(k.lean));
        }
        world.w.Simulate(0.2);
        EXPECT_EQ(c.Lean(), 0.0f);
        world.w.Simulate(1.0);
        EXPECT_EQ(c.Lean(), 0.0f) << "the drag's lean does not come back";
    }
}

TEST(PlayerMovementTest, ADragAlongYAloneLeansBackTowardsStraight) {
    RunnerWorld world;
    BuildTrack(-50, 50);
    Character c = world.Running();
    world.PressAndDrag(80);
    world.w.Simulate(1.0);
    const float lean = c.Lean();
    const float x = c.Position().x;
    world.w.MoveTo(440, 700);  // (0, 60)
    EXPECT_NEAR(c.Lean(), lean * (1 - kFirstLeanShare), 1e-4f);
    EXPECT_EQ(c.Position().x, x);
}

// A turn's first step comes at once, the later ones at the ends of frames, each covering
// 12.5% of what remains the short way round; within 1° it snaps to the target.
TEST(PlayerMovementTest, CornerTurnsAimAtTheSignedYawAndSnapAtTheEnd) {
    struct Case {
        float from;
        bool right;
        float firstStep;  // yaw right after the call, as reported (0 to 360)
        float target;
    } const cases[] = {
        {350, true, 1.25f, 80},     // aims at 440 - 360
        {10, false, 358.75f, -80},  // aims at -80
        {0, true, 11.25f, 90},
        {90, false, 78.75f, 0},
        // Across the 180° heading it still turns the way it was asked to, by 90°.
        {270, false, 258.75f, 180},
        {180, true, 191.25f, 270},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.from) + (k.right ? " right" : " left"));
        RunnerWorld world;
        Character c = world.Spawn();
        c.root->GetTransform()->SetEulerAngles({0, k.from, 0});
        c.movement->RotatePlayerTo90Degree(k.right);
        EXPECT_NEAR(c.Yaw(), k.firstStep, 1e-3f);
        world.w.Step(20);
        EXPECT_GT(DegreesFrom(c, k.target), 1.0f) << "still turning";
        world.w.Step(20);
        EXPECT_LT(DegreesFrom(c, k.target), 1e-3f) << "snapped";
    }
}

TEST(PlayerMovementTest, ATurnThatStartsWithinTheStopAngleSnapsAtOnce) {
    RunnerWorld world;
    Character c = world.Spawn();
    c.movement->StartCoroutine(c.movement->RotateTo({0, 0.5f, 0}));
    EXPECT_LT(DegreesFrom(c, 0.5f), 1e-3f);

    c.movement->rotationStopAngle = 91;
    c.movement->RotatePlayerTo90Degree(false);
    EXPECT_LT(DegreesFrom(c, -89.5f), 1e-3f);
}

// A second corner during a turn aims at the heading of that moment + 90° and gets there; the
// first turn does not hold the character somewhere between the two.
TEST(PlayerMovementTest, ASecondCornerDuringATurnTakesOverTheHeading) {
    RunnerWorld world;
    Character c = world.Spawn();
    c.movement->RotatePlayerTo90Degree(true);
    world.w.Step(5);
    const float yaw = c.Yaw();
    ASSERT_GT(yaw, 30);
    ASSERT_LT(yaw, 80);
    c.movement->RotatePlayerTo90Degree(true);
    world.w.Simulate(2.0);
    EXPECT_LT(DegreesFrom(c, yaw + 90), 1e-3f);
}

// At start the character is animated: limbs follow without physics, the root body and
// collider carry it. Ragdoll: the reverse, and the limbs fall onto the track.
TEST(PlayerMovementTest, TheRagdollSwitchHandsTheCharacterBetweenRootAndLimbs) {
    struct Case {
        int bodies, colliders;
    } const cases[] = {{3, 2}, {2, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.bodies) + " bodies, " + std::to_string(k.colliders) + " colliders");
        RunnerWorld world;
        BuildTrack(-5, 5);
        Character c = world.Spawn(Vec3(0), k.bodies, k.colliders);
        auto expectMode = [&](bool ragdoll) {
            for (engine::Rigidbody* limb : c.limbBodies) {
                EXPECT_EQ(limb->isKinematic, !ragdoll);
                EXPECT_EQ(limb->detectCollisions, ragdoll);
            }
            for (engine::Collider* limb : c.limbColliders) EXPECT_EQ(limb->Enabled(), ragdoll);
            EXPECT_EQ(c.body->isKinematic, ragdoll);
            EXPECT_EQ(c.body->detectCollisions, !ragdoll);
            EXPECT_EQ(c.collider->Enabled(), !ragdoll);
            EXPECT_EQ(c.animator->Enabled(), !ragdoll);
            EXPECT_EQ(c.offsets->Enabled(), !ragdoll);
        };
        expectMode(false);
        world.w.Simulate(0.5);
        EXPECT_NEAR(c.limbBodies[0]->GetTransform()->Position().y, 1.0f, 1e-4f) << "the limb is carried";

        c.movement->ChangeRagdollActivity(true);
        expectMode(true);
        world.w.Simulate(2.0);
        EXPECT_NEAR(c.limbBodies[0]->GetTransform()->Position().y, 0.15f, 0.05f) << "resting on the track";
        EXPECT_NEAR(c.Position().y, 0, 1e-4f) << "the root stays where it was";

        c.movement->ChangeRagdollActivity(false);
        expectMode(false);
    }
}

// Steering ends at the finish approach (the character straightens and walks on) and when the
// component is disabled (the character stops; the running lean goes on).
TEST(PlayerMovementTest, ControlOffAndDisablingDropTheDrags) {
    struct Case {
        const char* what;
        std::function<void(RunnerWorld&, Character&)> stop;
        bool walks;
    } const cases[] = {
        {"finish approach", [](RunnerWorld&, Character& c) { c.movement->TurnOfPlayerControll(); }, true},
        {"disabled", [](RunnerWorld&, Character& c) { c.movement->SetEnabled(false); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RunnerWorld world;
        BuildTrack(-50, 50);
        Character c = world.Running();
        world.PressAndDrag(80);
        world.w.Step(3);
        const float lean = c.Lean();
        k.stop(world, c);
        world.w.Step(3);
        if (k.walks) {
            EXPECT_LT(std::fabs(c.Lean()), lean) << "straightening";
        } else {
            EXPECT_GT(c.Lean(), lean) << "the lean routine goes on";
        }
        const Vec3 before = c.Position();
        world.w.MoveTo(700, 640);
        world.w.Simulate(0.5);
        EXPECT_EQ(c.Position().x, before.x) << "the drag does not steer";
        if (k.walks) {
            EXPECT_EQ(c.Lean(), 0.0f);
            EXPECT_GT(c.Position().z, before.z + 0.9f);
        } else {
            EXPECT_NEAR(c.Position().z, before.z, 1e-4f);
        }
    }
}

TEST(PlayerMovementTest, ADestroyedCharacterHearsNoMoreDrags) {
    RunnerWorld world;
    BuildTrack(-50, 50);
    Character c = world.Running();
    world.PressAndDrag(80);
    engine::Destroy(c.root);
    world.w.Step();
    world.w.MoveTo(600, 640);
    world.w.Release();
    EXPECT_TRUE(world.input->OnDragAction.Empty());
    EXPECT_TRUE(world.input->OnRelease.Empty());
}

TEST(PlayerMovementTest, AWinWithADanceSwitchesTheBodyToTheDanceAndStops) {
    RunnerWorld world;
    BuildTrack(-50, 50);
    Character c = world.Running();
    engine::Transform* centre = world.w.Create("Centre")->GetTransform();
    centre->SetPosition({3, 0, 4});
    world.game->PlayeMoveToCenterPosition(centre);
    world.game->HitWinGame(true);
    world.w.Step();
    EXPECT_TRUE(c.animator->IsInState("Armature|dance1 0"));
    EXPECT_FALSE(c.movement->Enabled());
}

// A clone of a live character (as a template's instance is) points at its own parts and runs
// its own lean, without touching the original's.
TEST(PlayerMovementTest, ACloneWorksOnItsOwnParts) {
    TestWorld w;
    Character c = runner_test::BuildCharacter(Vec3(0));
    w.Step();
    c.movement->Instance_OnDragAction({40, 0});
    w.Step();

    engine::GameObject* copy = engine::Instantiate(c.root);
    auto* clone = copy->GetComponent<PlayerMovementController>();
    ASSERT_NE(clone, nullptr) << "the component must stay copyable";
    auto inClone = [&](const engine::Component* part) {
        return part && part->GetTransform()->IsChildOf(copy->GetTransform());
    };
    EXPECT_EQ(clone->bodyOffset.Get(), copy->GetComponent<engine::BoneOffsets>());
    EXPECT_TRUE(inClone(clone->bodyOffset->offsets[0].bone.Get()));
    EXPECT_EQ(clone->BodyAnimator.Get(), copy->GetComponent<engine::Animator>());
    EXPECT_EQ(clone->actualRigidbody.Get(), copy->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(clone->actualCollider.Get(), copy->GetComponent<engine::CapsuleCollider>());
    EXPECT_TRUE(inClone(clone->FKOffset.Get()));
    for (const auto& body : clone->ragdollRigidbodies) EXPECT_TRUE(inClone(body.Get()));
    for (const auto& limb : clone->ragdollColliders) EXPECT_TRUE(inClone(limb.Get()));

    const float lean = c.Lean();
    clone->Instance_OnDragAction({-40, 0});
    w.Step();
    EXPECT_GT(c.Lean(), lean) << "the original's lean goes on";
    EXPECT_LT(copy->GetComponent<engine::BoneOffsets>()->offsets[0].offset.z, lean);
}

}  // namespace
