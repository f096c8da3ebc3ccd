// Animator: plays an AnimatorController on its object. It keeps the controller's parameter
// values, the current state and the time in it; in the animation phase of every frame (while
// enabled and active) it takes a transition whose conditions hold, then poses the object's
// children by the current state's clip. State switches are at once, without blending.
//
// A copy (a template's clone) shares the controller, takes the parameter values and the state
// of the original, and binds to its own children.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationSystem;
class Transform;

class Animator : public Behaviour {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    // Replaces the controller: its parameters take their defaults and its default state
    // begins. nullptr: nothing plays.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Unknown names (or a trigger used as a bool, and the reverse) are warned about and
    // change nothing; GetBool then answers false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that needs it is taken, or until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Switches to the state at once, its clip from the start ("<layer>.<state>" works too);
    // this frame's animation phase poses its first frame. Unknown: a warning, no switch.
    void Play(std::string_view stateName);
    // Name of the state playing, empty without a controller or states.
    const std::string& CurrentStateName() const;
    // Whether `stateName` (or "<layer>.<state>") is the state playing. Unknown: a warning, false.
    bool IsInState(std::string_view stateName) const;
    // Seconds since the current state began (0 in the frame it began).
    double StateTime() const { return stateTime_; }

    // One step of the animation phase (the animation system calls it in phase 5 with the
    // frame time): advances the state's time, takes at most one transition, poses the children.
    void Advance(float deltaTime);
    // Looks the clips' children up again on the next pose (after the hierarchy changed).
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    int Parameter(std::string_view name, AnimatorParameterType type, const char* use) const;
    void Enter(int state);
    void TakeTransition();
    void Pose();
    void ResetBindings();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<uint8_t> values_;  // per parameter: bool value, or trigger set
    int state_ = -1;
    double stateTime_ = 0;
    bool entered_ = true;  // the state began since the last step: do not advance its time yet

    // Per state, where its clip's targets start in targets_ (-1: not bound yet).
    std::vector<int32_t> firstTarget_;
    std::vector<Ref<Transform>> targets_;

    AnimationSystem* system_ = nullptr;
    int32_t systemSlot_ = -1;
};

}  // namespace engine
