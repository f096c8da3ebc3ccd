// AnimationTester_Legacy: plays the default clip of a legacy animation component, for trying
// an animation out from a button in a test scene.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimationTester_Legacy : public engine::Behaviour {
public:
    // The animation component; empty: the one on this scene object, taken by Init.
    engine::Ref<engine::Animation> anim;

    // Takes the animation component of this scene object when none is set.
    void Init();
    // Plays its default clip from the start (a warning, and nothing else, without one).
    void Play();
};
