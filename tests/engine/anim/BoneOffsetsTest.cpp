// Bone offsets: on top of the animated pose, after LateUpdate, never adding up, off when
// disabled.
#include <gtest/gtest.h>

#include "AnimRig.h"
#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoneOffsets.h"
#include "engine/core/Math.h"

namespace {

using anim_test::MakeRig;
using anim_test::Rig;
using anim_test::SameRotation;
using engine::Quat;
using engine::Vec3;
using engine::math::FromEuler;

constexpr float kFrame = 0.25f;

// Turns the neck in LateUpdate, as game code after the animation does, and notes what the
// spine looked like then.
class LateTurner : public engine::Behaviour {
public:
    engine::Transform* spine = nullptr;
    engine::Ref<engine::Transform> neck;
    Quat spineSeen{1, 0, 0, 0};
    void LateUpdate() override {
        spineSeen = spine->LocalRotation();
        if (neck) neck->SetLocalRotation(FromEuler({0, 30, 0}));
    }
};

// A dancing character (the clip rolls the spine) with offsets on the spine and on a bone no
// clip animates (the hips), and a LateUpdate that turns the neck.
struct OffsetRig {
    TestWorld w{kFrame};
    Rig r = MakeRig(w.Create("Player"));
    engine::Animator* animator = r.root->AddComponent<engine::Animator>(anim_test::BodyController());
    LateTurner* late = r.root->AddComponent<LateTurner>();
    engine::BoneOffsets* offsets = r.root->AddComponent<engine::BoneOffsets>();
    const Quat hipsRest = FromEuler({0, 15, 0});

    OffsetRig() {
        late->spine = r.spine;
        late->neck = r.neck;
        r.hips->SetLocalRotation(hipsRest);
        offsets->offsets = {{r.spine, Vec3(0, 0, 10)}, {r.hips, Vec3(20, 0, 0)}, {r.neck, Vec3(0, 0, -5)}};
        animator->Play("Armature|dance1 0");
    }
    // The spine's roll from the clip after `frames` frames of the dance.
    static Quat Danced(int frames) { return FromEuler({0, 0, 90.0f * kFrame * static_cast<float>(frames)}); }
};

TEST(BoneOffsets, TurnTheAnimatedPoseAfterLateUpdateWithoutAddingUpOverFrames) {
    OffsetRig t;
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        t.w.Step();
        const Quat danced = OffsetRig::Danced(std::min(frame, 4));
        EXPECT_TRUE(SameRotation(t.late->spineSeen, danced))
            << "LateUpdate sees the animation, not the offset";
        EXPECT_TRUE(SameRotation(t.r.spine->LocalRotation(), danced * FromEuler({0, 0, 10})));
        EXPECT_TRUE(SameRotation(t.r.hips->LocalRotation(), t.hipsRest * FromEuler({20, 0, 0})))
            << "a bone no clip animates is turned once, not once more every frame";
        EXPECT_TRUE(SameRotation(t.r.neck->LocalRotation(), FromEuler({0, 30, 0}) * FromEuler({0, 0, -5})))
            << "the offset goes on top of what LateUpdate did";
    }

    // A new offset replaces the old one from the next frame on.
    t.offsets->offsets[1].offset = Vec3(-40, 0, 0);
    t.w.Step();
    EXPECT_TRUE(SameRotation(t.r.hips->LocalRotation(), t.hipsRest * FromEuler({-40, 0, 0})));

    // A bone that game code turns between frames keeps that turn as its new pose.
    const Quat turned = FromEuler({0, 60, 0});
    t.r.hips->SetLocalRotation(turned);
    t.w.Step(3);
    EXPECT_TRUE(SameRotation(t.r.hips->LocalRotation(), turned * FromEuler({-40, 0, 0})));
}

TEST(BoneOffsets, DisablingPutsTheBonesBackAndKeepsThemThere) {
    OffsetRig t;
    t.w.Step(2);
    t.offsets->SetEnabled(false);
    EXPECT_TRUE(SameRotation(t.r.hips->LocalRotation(), t.hipsRest)) << "back at once";
    EXPECT_TRUE(SameRotation(t.r.spine->LocalRotation(), OffsetRig::Danced(1)));
    t.w.Step(2);
    EXPECT_TRUE(SameRotation(t.r.hips->LocalRotation(), t.hipsRest));
    EXPECT_TRUE(SameRotation(t.r.spine->LocalRotation(), OffsetRig::Danced(3)));
    EXPECT_TRUE(SameRotation(t.r.neck->LocalRotation(), FromEuler({0, 30, 0})));

    t.offsets->SetEnabled(true);
    t.w.Step();
    EXPECT_TRUE(SameRotation(t.r.hips->LocalRotation(), t.hipsRest * FromEuler({20, 0, 0})));
    EXPECT_TRUE(SameRotation(t.r.spine->LocalRotation(), OffsetRig::Danced(4) * FromEuler({0, 0, 10})));

    // A bone that goes away leaves its entry empty; the others still turn.
    engine::Destroy(t.r.neck->GetGameObject());
    t.w.Step(2);
    EXPECT_TRUE(SameRotation(t.r.hips->LocalRotation(), t.hipsRest * FromEuler({20, 0, 0})));
}

}  // namespace
