// The animation phase allocates nothing once every clip has been bound: playing, sampling,
// transitions and bone offsets reuse what they have.
//
// This program counts allocations by replacing the global operator new; counting is on only
// inside the measured stretch.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "AnimRig.h"
#include "TestWorld.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoneOffsets.h"

namespace {
// Replaces the global allocation functions with malloc and free and counts calls to new while
// gCounting is set. The test steps the animation system by hand through a fixed round of state
// changes on two rigs. A first, uncounted round lets clips be bound, then fifty counted rounds
// must leave gAllocations at 0.
bool gCounting = false;
long gAllocations = 0;

// A size of 0 is raised to 1 because malloc(0) may return null, while operator new must return a
// usable pointer or throw.
void* Allocate(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Does not go through Allocate, which throws on failure: this form is noexcept and has to report
// failure by returning null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
// Memory now comes from malloc, so every matching form of delete has to hand it to free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

TEST(AnimationPhase, AllocatesNothingOnceEveryClipHasPlayed) {
    TestWorld w(0.25f);
    anim_test::Rig r = anim_test::MakeRig(w.Create("Player"));
    auto* animator = r.root->AddComponent<engine::Animator>(anim_test::BodyController());
    auto* offsets = r.root->AddComponent<engine::BoneOffsets>();
    offsets->offsets = {{r.spine, engine::Vec3(0, 0, 10)}, {r.neck, engine::Vec3(5, 0, 0)}};
    anim_test::Rig other = anim_test::MakeRig(w.Create("Ribbon"));
    auto* legacy = other.root->AddComponent<engine::Animation>();
    legacy->clip = anim_test::WalkClip();
    // Calling the system directly keeps the rest of the frame's work out of the count.
    engine::AnimationSystem& system = engine::AnimationSystem::Of(w.World());

    // One round through every state binds every clip.
    auto round = [&] {
        animator->SetBool("walk", true);
        system.Animate();
        system.AfterLateUpdate();
        animator->SetTrigger("Play");
        system.Animate();
        animator->Play("Armature|dance1 0");
        system.Animate();
        system.AfterLateUpdate();
        // Switched off before the jump to Walk, so the way back to Idle is taken too and the next
        // round starts from the same state.
        animator->SetBool("walk", false);
        animator->Play("Walk");
        system.Animate();
        system.Animate();
        system.AfterLateUpdate();
        // Changes the offset each round, so the measured rounds work with new values.
        offsets->offsets[0].offset.z += 1;
    };
    w.Step();
    round();
    // Confirms that the second rig's clip still runs and is part of what gets measured.
    ASSERT_TRUE(legacy->IsPlaying());

    gCounting = true;
    for (int i = 0; i < 50; ++i) round();
    // Counting stops before the checks, since the test framework may allocate in them.
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace
