// AnimatorController: the description an Animator plays: parameters, states (each playing a
// clip), transitions between them on conditions, and the state to begin in. Built once (by
// content code) and shared by every Animator that uses it, through a
// std::shared_ptr<const AnimatorController>; Animators keep their own parameter values.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;  // a trigger always starts unset
};

struct AnimatorState {
    std::string name;
    // May be empty: the state then leaves the pose as it is.
    std::shared_ptr<const AnimationClip> clip;
};

// One condition of a transition, as content writes it: a bool parameter that must equal
// `value`, or a trigger (by name) that must be set (`value` is then ignored).
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    struct Condition {
        int parameter = 0;  // index into the parameters
        bool value = true;
    };
    // All must hold. Taking the transition consumes (resets) the triggers among them.
    std::vector<Condition> conditions;
    // Seconds the `from` state must have played before the transition may be taken; negative:
    // any time.
    float exitTime = -1;
};

class AnimatorController {
public:
    std::string name;
    // States may also be named "<layerName>.<state>".
    std::string layerName = "Base Layer";

    // Adding returns the new index, or the index already holding that name (with a warning).
    int AddBool(std::string name, bool defaultValue = false);
    int AddTrigger(std::string name);
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    // A transition from the state `from` ("" for any state; a transition from any state never
    // leads into the state already playing) to `to`. Unknown state or parameter names are
    // warned about and the transition is not added (false). Transitions are checked in the
    // order they were added; the first that holds is taken, at most one per frame.
    bool AddTransition(std::string_view from, std::string_view to,
                       const std::vector<AnimatorCondition>& conditions, float exitTime = -1);
    // The state an Animator begins in; by default the first one added. Unknown: a warning.
    bool SetDefaultState(std::string_view name);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    // Index of the default state, -1 without states.
    int DefaultState() const { return states_.empty() ? -1 : defaultState_; }

    // Index of the state called `name` (or "<layerName>.<name>"), -1 if none.
    int FindState(std::string_view name) const;
    // Index of the parameter called `name`, -1 if none.
    int FindParameter(std::string_view name) const;
    // Number of tracks of all states' clips together (what an Animator binds at most).
    size_t TrackCount() const;

private:
    int AddParameter(std::string name, AnimatorParameterType type, bool defaultValue);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace engine
