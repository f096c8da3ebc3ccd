// AnimationTester_Animator: fires the "Play" trigger of an animation controller, for trying
// an animation out from a button in a test scene.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimationTester_Animator : public engine::Behaviour {
public:
    // The controller; empty: the one on this scene object, taken by Init.
    engine::Ref<engine::Animator> animator;

    // Takes the animation controller of this scene object when none is set.
    void Init();
    // Sets the controller's trigger "Play" (a warning, and nothing else, without one).
    void Play();
};
