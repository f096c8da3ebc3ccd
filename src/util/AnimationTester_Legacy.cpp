/*
 * Init fills the component reference only when it is empty; Play starts the default clip through
 * it, or logs a warning when it leads nowhere.
 */
#include "util/AnimationTester_Legacy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AnimationTester_Legacy::Init() {
    if (!anim) anim = GetComponent<engine::Animation>();
}

void AnimationTester_Legacy::Play() {
    engine::Animation* target = anim.Get();
    if (!target) {
        engine::Debug::LogWarning("no animation component to play: call Init on an object that has one",
                                  GetGameObject());
        return;
    }
    target->Play();
}
