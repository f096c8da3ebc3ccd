/*
 * Runs a state machine over shared controller data, keeping per object the parameter values, the
 * current state's index, the seconds spent in it and the transforms its clips pose. Setters and
 * Play change the values or the state between steps; Advance then moves the time, tries the
 * transitions and poses the children, in that order. A state's transforms are looked up the first
 * time it is posed and stay in one flat list until ResetBindings clears it. The animation system
 * holds a raw pointer to the animator while it is joined, so it has to leave before it dies.
 */
#include "engine/anim/Animator.h"

#include <span>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Lives for the whole program because CurrentStateName returns a reference to it.
const std::string kNoState;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// A clone (see Instantiate) shares the controller and takes the parameter values and the state;
// it binds to its own children and joins the animation phase when it wakes.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      controller_(other.controller_),
      values_(other.values_),
      state_(other.state_),
      stateTime_(other.stateTime_),
      entered_(other.entered_) {
    // Needs controller_ in place, as both lists are sized from it. system_ and systemSlot_ are
    // left at their defaults, so the copy does not claim the original's place in the system's
    // list.
    ResetBindings();
}

Animator::~Animator() {
    if (system_) system_->Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    if (controller_) {
        for (const AnimatorParameter& p : controller_->Parameters())
            values_.push_back(p.defaultValue ? 1 : 0);
    }
    // Without a controller the state becomes -1, which makes Advance return at once.
    Enter(controller_ ? controller_->DefaultState() : -1);
    entered_ = true;
    ResetBindings();
}

// Marks every state as unbound, so the next Pose of each looks its children up again. The state
// and its time are untouched.
void Animator::ResetBindings() {
    targets_.clear();
    firstTarget_.assign(controller_ ? controller_->States().size() : 0, -1);
    // One reservation for every clip, so binding never reallocates during play.
    if (controller_) targets_.reserve(controller_->TrackCount());
}

void Animator::Rebind() {
    ResetBindings();
}

// Turns a name into an index into values_, or warns and gives -1, on which the callers do nothing.
// The check against values_.size() also rejects a parameter added to the controller after
// SetController, since this animator has no value for it.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* use) const {
    const int p = controller_ ? controller_->FindParameter(name) : -1;
    const bool found = p >= 0 && static_cast<size_t>(p) < values_.size();
    if (found && controller_->Parameters()[p].type == type) return p;
    const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string("?");
    if (!controller_) {
        Debug::LogWarning("animator on '" + owner + "' has no controller: " + use + " '" + std::string(name) +
                              "' is ignored",
                          GetGameObject());
    } else if (!found) {
        Debug::LogWarning("animator on '" + owner + "': controller '" + controller_->name +
                              "' has no parameter '" + std::string(name) + "' (" + use + ")",
                          GetGameObject());
    } else {
        Debug::LogWarning("animator on '" + owner + "': parameter '" + std::string(name) + "' is not a " +
                              (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " (" + use + ")",
                          GetGameObject());
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int p = Parameter(name, AnimatorParameterType::Bool, "SetBool"); p >= 0) values_[p] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return p >= 0 && values_[p] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int p = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); p >= 0) values_[p] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int p = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); p >= 0) values_[p] = 0;
}

void Animator::Play(std::string_view stateName) {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string("?");
        Debug::LogWarning("animator on '" + owner + "': no state '" + std::string(stateName) + "' to play",
                          GetGameObject());
        return;
    }
    // Also restarts the state when it is already playing.
    Enter(s);
    entered_ = true;
}

const std::string& Animator::CurrentStateName() const {
    if (!controller_ || state_ < 0 || static_cast<size_t>(state_) >= controller_->States().size())
        return kNoState;
    return controller_->States()[state_].name;
}

bool Animator::IsInState(std::string_view stateName) const {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string("?");
        Debug::LogWarning("animator on '" + owner + "': no state '" + std::string(stateName) + "'",
                          GetGameObject());
        return false;
    }
    // Compares indices, not text, so a name with the layer in front matches too.
    return s == state_;
}

void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || state_ < 0) return;
    // A state begun by Play or SetController is posed at time 0 in its first step: with steps of
    // 0.02 s its times run 0, 0.02, 0.04. A state entered by a transition needs no flag, because
    // its time is reset after this point and posed in the same step.
    if (entered_) {
        entered_ = false;
    } else {
        stateTime_ += deltaTime;
    }
    TakeTransition();
    Pose();
}

// The first transition in list order that passes wins, so the order they were added in is their
// priority. One without conditions passes as soon as its exit time does.
void Animator::TakeTransition() {
    for (const AnimatorTransition& t : controller_->Transitions()) {
        // An any-state transition is skipped while its target is already playing, else it would
        // restart that state on every step its conditions hold. One that names the same state at
        // both ends may restart it.
        if (t.from != state_ && !(t.from == AnimatorTransition::kAnyState && t.to != state_)) continue;
        // Compares unwrapped seconds, so an exit time of 1.5 on a looping clip of 1 s is reached
        // halfway through the second round. A negative exit time means no waiting.
        if (t.exitTime >= 0 && stateTime_ < t.exitTime) continue;
        bool holds = true;
        for (const AnimatorTransition::Condition& c : t.conditions) {
            if (static_cast<size_t>(c.parameter) >= values_.size() ||
                (values_[c.parameter] != 0) != c.value) {
                holds = false;
                break;
            }
        }
        if (!holds) continue;
        // Triggers are cleared only once every condition holds; a transition that fails leaves
        // them set for a later one or a later step.
        for (const AnimatorTransition::Condition& c : t.conditions) {
            if (controller_->Parameters()[c.parameter].type == AnimatorParameterType::Trigger) {
                values_[c.parameter] = 0;
            }
        }
        Enter(t.to);
        return;
    }
}

void Animator::Pose() {
    const auto& states = controller_->States();
    if (static_cast<size_t>(state_) >= states.size()) return;
    const AnimationClip* clip = states[state_].clip.get();
    // A state without a clip leaves the children as they are.
    if (!clip || !GetGameObject()) return;
    // States added to the shared controller after this animator set it up.
    if (firstTarget_.size() < states.size()) firstTarget_.resize(states.size(), -1);
    // Bind appends one entry per track, so slices lie in the order states are first posed: if a
    // clip of 5 tracks comes first and one of 3 next, they start at 0 and 5.
    if (firstTarget_[state_] < 0) {
        firstTarget_[state_] = static_cast<int32_t>(targets_.size());
        clip->Bind(*GetTransform(), targets_);
    }
    const std::span<const Ref<Transform>> all(targets_);
    const size_t first = static_cast<size_t>(firstTarget_[state_]);
    clip->Sample(clip->ClipTime(stateTime_),
                 all.subspan(first, std::min(clip->tracks.size(), all.size() - first)));
}

void Animator::OnEnable() {
    AnimationSystem::Of(World::Current()).Add(this);
}

void Animator::OnDisable() {
    // Goes through system_, not World::Current(), so it leaves the system it joined even if
    // another world is current by now.
    if (system_) system_->Remove(this);
}

}  // namespace engine
