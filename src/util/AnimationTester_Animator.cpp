/*
 * Init keeps the controller it finds, and Play fires the trigger through that reference, so Init
 * has to run first unless the field was already set.
 */
#include "util/AnimationTester_Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AnimationTester_Animator::Init() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

void AnimationTester_Animator::Play() {
    engine::Animator* target = animator.Get();
    if (!target) {
        engine::Debug::LogWarning("no animation controller to play: call Init on an object that has one",
                                  GetGameObject());
        return;
    }
    target->SetTrigger("Play");
}
