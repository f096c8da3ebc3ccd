// Animator: parameters, transitions taken in the animation phase, Play, bad names, clones.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "AnimRig.h"
#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoneOffsets.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace {

using anim_test::BodyController;
using anim_test::MakeRig;
using anim_test::Rig;
using engine::Animator;

// Drives an Animator frame by frame on a small rig and checks both its state and the pose of its
// bones. Calls such as SetBool and SetTrigger only record a parameter. The next Step runs the
// animation phase, which takes the transition and poses the new clip at time 0. Play is the
// exception and changes the state within the call. Since the first step after a switch shows time
// 0, N steps after a switch leave the clip at (N - 1) * kFrame, and the expected positions and
// angles below are counted that way.
constexpr float kFrame = 0.25f;  // exact in binary, so clip times compare exactly

// The walk clip moves the hips one unit along z per second, so hip z doubles as a reading of clip
// time: 0.75 after three more frames. Two frames later the time is 1.25 s, which wraps to 0.25.
TEST(Animator, ABoolSwitchesStateInTheFrameItIsSetAndPosesTheNewClip) {
    TestWorld w(kFrame);
    Rig r = MakeRig(w.Create("Player"));
    auto* animator = r.root->AddComponent<Animator>(BodyController());
    w.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    animator->SetBool("walk", true);
    EXPECT_TRUE(animator->GetBool("walk"));
    EXPECT_TRUE(animator->IsInState("Idle")) << "transitions wait for the animation phase";
    w.Step();
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_EQ(animator->StateTime(), 0);
    w.Step(3);
    EXPECT_EQ(animator->StateTime(), 3 * kFrame);
    EXPECT_FLOAT_EQ(r.hips->LocalPosition().z, 0.75f) << "the walk clip poses the hips";
    w.Step(2);
    EXPECT_FLOAT_EQ(r.hips->LocalPosition().z, 0.25f) << "the walk clip loops every second";

    animator->SetBool("walk", false);
    w.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(r.hips->LocalPosition().z, 0) << "idle poses at once, without blending";
}

// Idle and Action are joined in both directions by the same trigger. A trigger that outlived its
// transition would therefore bounce the animator straight back to Idle.
TEST(Animator, ATriggerIsConsumedByTheOneTransitionItTakes) {
    TestWorld w(kFrame);
    Rig r = MakeRig(w.Create("Player"));
    auto* animator = r.root->AddComponent<Animator>(BodyController());
    w.Step();

    // Set twice in a frame: still one transition, and the way back (on the same trigger)
    // is not taken by the same setting.
    animator->SetTrigger("Play");
    animator->SetTrigger("Play");
    w.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Action");
    // Four further frames give the way back every chance to fire if the second SetTrigger had been
    // queued or the first left set.
    w.Step(4);
    EXPECT_EQ(animator->CurrentStateName(), "Action");

    animator->SetTrigger("Play");
    w.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    // Reset before the animation phase: nothing happens, and nothing later either.
    animator->SetTrigger("Play");
    animator->ResetTrigger("Play");
    // Several frames rather than one, so that a trigger merely postponed by the reset would show
    // up as well.
    w.Step(3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// The animator starts in the first state added, Locked, which has no transition on "Play". The
// trigger has to stay set through frames in which nothing can consume it.
TEST(Animator, AnUnusedTriggerWaitsForAStateThatUsesIt) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger("Play");
    c->AddState("Locked");
    c->AddState("Ready");
    c->AddState("Done");
    // An empty condition list leaves the exit time of 0.5 s as the sole requirement. Two steps do
    // not get there; the third does.
    c->AddTransition("Locked", "Ready", {}, 2 * kFrame);  // by time alone
    c->AddTransition("Ready", "Done", {{"Play"}});
    TestWorld w(kFrame);
    auto* animator = w.Create("Ribbon")->AddComponent<Animator>(c);
    animator->SetTrigger("Play");
    w.Step(2);
    EXPECT_EQ(animator->CurrentStateName(), "Locked");
    // One transition per frame: the trigger is already set when Ready is entered, yet Done is
    // reached only in the following step.
    w.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Ready") << "left after its exit time";
    w.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Done") << "the trigger set earlier was kept";
}

// The dance turns the spine 90 degrees in one second. The first step after Play shows time 0, two
// more reach 0.5 s and 45 degrees, and six more reach 2 s, well past the end, where the angle
// stays at 90.
TEST(Animator, PlaySwitchesAtOnceAndStartsTheClipFromItsBeginning) {
    TestWorld w(kFrame);
    Rig r = MakeRig(w.Create("Player"));
    auto* animator = r.root->AddComponent<Animator>(BodyController());
    // Left on for the whole test. It brings the animator into Walk here, and later keeps Walk from
    // going back to Idle after the final Play.
    animator->SetBool("walk", true);
    w.Step(3);
    ASSERT_TRUE(animator->IsInState("Walk"));

    animator->Play("Armature|dance1 0");
    EXPECT_EQ(animator->CurrentStateName(), "Armature|dance1 0") << "within the call";
    // State names are accepted with or without the "Base Layer." prefix, by IsInState here and by
    // Play further down.
    EXPECT_TRUE(animator->IsInState("Base Layer.Armature|dance1 0"));
    w.Step();
    EXPECT_NEAR(r.spine->LocalEulerAngles().z, 0, 1e-4f) << "the first frame of the dance";
    w.Step(2);
    EXPECT_NEAR(r.spine->LocalEulerAngles().z, 45, 1e-3f);
    w.Step(6);
    EXPECT_NEAR(r.spine->LocalEulerAngles().z, 90, 1e-3f) << "a clip that does not loop holds its end";
    EXPECT_TRUE(animator->IsInState("Armature|dance1 0")) << "\"walk\" leads nowhere from the dance";

    animator->Play("Base Layer.Walk");
    animator->Play("Walk");  // again: from the start again
    w.Step();
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_EQ(animator->StateTime(), 0);
}

// Runs each bad call against an animator with a controller and against one without. Either way it
// must log exactly one warning containing the name, and return false where it returns a value.
TEST(Animator, UnknownNamesAreWarnedAboutByNameAndChangeNothing) {
    struct Case {
        const char* name;  // what the warning must name
        std::function<void(Animator&)> call;
    };
    const Case cases[] = {
        {"wlak", [](Animator& a) { a.SetBool("wlak", true); }},
        {"run", [](Animator& a) { EXPECT_FALSE(a.GetBool("run")); }},
        {"Jump", [](Animator& a) { a.SetTrigger("Jump"); }},
        {"Jump", [](Animator& a) { a.ResetTrigger("Jump"); }},
        // The right name of the wrong kind.
        {"walk", [](Animator& a) { a.SetTrigger("walk"); }},
        {"Play", [](Animator& a) { a.SetBool("Play", true); }},
        {"Fly", [](Animator& a) { a.Play("Fly"); }},
        {"Swim", [](Animator& a) { EXPECT_FALSE(a.IsInState("Swim")); }},
    };
    TestWorld w(kFrame);
    Rig r = MakeRig(w.Create("Player"));
    auto* animator = r.root->AddComponent<Animator>(BodyController());
    auto* bare = w.Create("Bare")->AddComponent<Animator>();  // no controller at all
    w.Step();
    for (const Case& c : cases) {
        for (Animator* a : {animator, bare}) {
            SCOPED_TRACE(std::string(c.name) + (a == bare ? " without a controller" : ""));
            // Cleared before each call, so that the count and the last entry belong to that call
            // alone.
            engine::Debug::Clear();
            c.call(*a);
            // An ASSERT, because the next line reads the last log entry and needs one to exist.
            ASSERT_EQ(engine::Debug::Count(engine::LogLevel::Warning), 1u);
            EXPECT_NE(engine::Debug::Entries().back().text.find(c.name), std::string::npos)
                << engine::Debug::Entries().back().text;
        }
        // The step lets the animation phase act on any parameter or state a bad call might have
        // altered; checking before it would miss a pending transition.
        w.Step();
        EXPECT_EQ(animator->CurrentStateName(), "Idle");
        EXPECT_EQ(bare->CurrentStateName(), "");
    }
}

TEST(Animator, TemplateClonesPlayIndependentlyOnTheirOwnBones) {
    TestWorld w(kFrame);
    Rig original = MakeRig(engine::CreateTemplate("Character"));
    original.root->AddComponent<Animator>(BodyController());
    // The offset names a bone by reference, so cloning has to redirect it to the matching bone of
    // the clone. Otherwise every clone would turn the template's neck.
    original.root->AddComponent<engine::BoneOffsets>()->offsets.push_back(
        {original.neck, engine::Vec3(0, 0, 10)});

    engine::GameObject* a = engine::Instantiate(original.root);
    engine::GameObject* b = engine::Instantiate(original.root);
    auto* animA = a->GetComponent<Animator>();
    auto* animB = b->GetComponent<Animator>();
    ASSERT_TRUE(animA && animB);
    EXPECT_EQ(animA->Controller(), animB->Controller()) << "the controller is shared";
    engine::Transform* hipsA = a->GetTransform()->Find("Armature/Hips");
    engine::Transform* hipsB = b->GetTransform()->Find("Armature/Hips");
    EXPECT_EQ(a->GetComponent<engine::BoneOffsets>()->offsets[0].bone.Get(),
              a->GetTransform()->Find("Armature/Hips/Spine/Neck"));

    animA->SetBool("walk", true);
    // The first frame enters Walk at time 0 and two more bring it to 0.5 s, hence hip z of 0.5 on
    // this clone.
    w.Step(3);
    EXPECT_TRUE(animA->IsInState("Walk"));
    EXPECT_TRUE(animB->IsInState("Idle")) << "parameters belong to each animator";
    EXPECT_FALSE(animB->GetBool("walk"));
    EXPECT_FLOAT_EQ(hipsA->LocalPosition().z, 0.5f);
    EXPECT_FLOAT_EQ(hipsB->LocalPosition().z, 0);
    EXPECT_FLOAT_EQ(original.hips->LocalPosition().z, 0) << "the template is never posed";
    EXPECT_EQ(original.neck->LocalRotation(), engine::Quat(1, 0, 0, 0)) << "nor offset";

    animB->Play("Armature|dance1 0");
    // The clones share one controller, so removing one must leave the other playing. Three frames
    // after Play the dance is at 0.5 s, which is 45 degrees.
    engine::Destroy(a);
    w.Step(3);
    EXPECT_NEAR(b->GetTransform()->Find("Armature/Hips/Spine")->LocalEulerAngles().z, 45, 1e-3f);
}

}  // namespace
