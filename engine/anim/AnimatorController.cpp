/*
 * Builds the tables an animator plays from: parameters, states with their clips, and transitions
 * between them. Names are resolved to indices while a transition is added, so its states and
 * parameters have to be there first. Lookups are linear and give -1 for an unknown name. Adding a
 * duplicate or naming something unknown logs a warning and leaves the tables as they were.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

// A repeated name gives back the first one's index, and the first one's type and default stand
// even if the new ones differ.
int AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type, bool defaultValue) {
    if (const int existing = FindParameter(paramName); existing >= 0) {
        Debug::LogWarning("animator controller '" + name + "': parameter '" + paramName + "' added twice");
        return existing;
    }
    // A trigger starts unset whatever default is passed.
    parameters_.push_back({std::move(paramName), type, type == AnimatorParameterType::Bool && defaultValue});
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddBool(std::string paramName, bool defaultValue) {
    return AddParameter(std::move(paramName), AnimatorParameterType::Bool, defaultValue);
}

int AnimatorController::AddTrigger(std::string paramName) {
    return AddParameter(std::move(paramName), AnimatorParameterType::Trigger, false);
}

int AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip) {
    // Compares whole names rather than calling FindState, which would also match a name with the
    // layer in front to an existing state.
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == stateName) {
            Debug::LogWarning("animator controller '" + name + "': state '" + stateName + "' added twice");
            return static_cast<int>(i);
        }
    }
    states_.push_back({std::move(stateName), std::move(clip)});
    return static_cast<int>(states_.size()) - 1;
}

bool AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       const std::vector<AnimatorCondition>& conditions, float exitTime) {
    AnimatorTransition t;
    t.from = from.empty() ? AnimatorTransition::kAnyState : FindState(from);
    t.to = FindState(to);
    t.exitTime = exitTime;
    const char* missing = nullptr;
    std::string_view what;
    // The test for an empty `from` keeps the any-state marker from being taken for a failed
    // lookup.
    if (t.from < 0 && !from.empty()) {
        missing = "state";
        what = from;
    } else if (t.to < 0) {
        missing = "state";
        what = to;
    }
    for (const AnimatorCondition& c : conditions) {
        if (missing) break;
        const int p = FindParameter(c.parameter);
        if (p < 0) {
            missing = "parameter";
            what = c.parameter;
            break;
        }
        const bool trigger = parameters_[p].type == AnimatorParameterType::Trigger;
        // A condition on a trigger always asks for it to be set; the value given for it is
        // ignored.
        t.conditions.push_back({p, trigger || c.value});
    }
    if (missing) {
        Debug::LogWarning("animator controller '" + name + "': no " + missing + " '" + std::string(what) +
                          "'; the transition from '" + std::string(from) + "' to '" + std::string(to) +
                          "' is left out");
        return false;
    }
    // Stored only when every name was found, so a failed call adds no half-built transition.
    transitions_.push_back(std::move(t));
    return true;
}

bool AnimatorController::SetDefaultState(std::string_view stateName) {
    const int s = FindState(stateName);
    if (s < 0) {
        Debug::LogWarning("animator controller '" + name + "': no state '" + std::string(stateName) +
                          "' to begin in");
        return false;
    }
    defaultState_ = s;
    return true;
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == stateName) return static_cast<int>(i);
    }
    // Tried only after the whole name failed. With the layer name "Base", "Base.Run" has a '.' at
    // index 4 and is searched again as "Run". The length test keeps that index inside the name.
    if (stateName.size() > layerName.size() && stateName.starts_with(layerName) &&
        stateName[layerName.size()] == '.') {
        const std::string_view shortName = stateName.substr(layerName.size() + 1);
        for (size_t i = 0; i < states_.size(); ++i) {
            if (states_[i].name == shortName) return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == paramName) return static_cast<int>(i);
    }
    return -1;
}

// A clip used by two states counts twice, matching animators, which bind its tracks once per
// state.
size_t AnimatorController::TrackCount() const {
    size_t n = 0;
    for (const AnimatorState& s : states_) {
        if (s.clip) n += s.clip->tracks.size();
    }
    return n;
}

}  // namespace engine
