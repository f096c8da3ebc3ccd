/*
 * Plays tweens and pauses laid end to end on a loop's time line. The handle's methods edit a
 * shared state, which Create also gives to the world's tween system; that system calls
 * AdvanceSequence with the game time until it returns false. Each advance turns the time into a
 * position in the loop, and PlayTo brings the steps up to it. Once the end mark is set the state
 * never plays again, so steps must be appended before the loops run out.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

namespace detail {

struct Step {
    float start = 0;  // seconds into the loop
    float duration = 0;
    std::optional<Tween> tween;  // none: a pause
    bool begun = false;
    bool done = false;
};

struct SequenceState {
    enum class End { None, Complete, Killed };

    std::vector<Step> steps;
    float length = 0;  // of one loop
    int loops = 1;     // -1: for ever
    int completed = 0;
    // A double, as game time is; only the small offset into the loop is narrowed to float.
    double loopStart = 0;  // the game time at which the current loop began
    End end = End::None;
    bool resting = false;  // the targets are left alone for now
};

namespace {

// Plays the steps of the current loop on to `t` seconds into it.
void PlayTo(SequenceState& sequence, float t) {
    for (Step& step : sequence.steps) {
        if (step.done) continue;
        if (t < step.start) break;
        if (!step.begun) {
            step.begun = true;
            if (step.tween) step.tween->Begin();
        }
        const bool over = t >= step.start + step.duration;
        // A step of no length is over as soon as it is reached, so the division never sees a
        // duration of 0.
        const float fraction = over ? 1.0f : (t - step.start) / step.duration;
        if (step.tween) step.tween->Advance(fraction);
        if (!over) break;  // the steps after it have not begun
        // A long frame can finish several steps: each gets its final fraction of 1 before the next
        // begins, so no part of a turn is skipped.
        step.done = true;
    }
}

bool TargetRemoved(const SequenceState& sequence) {
    return std::any_of(sequence.steps.begin(), sequence.steps.end(),
                       [](const Step& step) { return step.tween && !step.tween->HasTarget(); });
}

}  // namespace

bool AdvanceSequence(SequenceState& sequence, double now) {
    if (sequence.end != SequenceState::End::None) return false;
    // Looked for before the resting check, so a resting sequence also ends when a target goes.
    if (TargetRemoved(sequence)) {
        sequence.end = SequenceState::End::Killed;
        return false;
    }
    if (sequence.resting) return true;
    for (;;) {
        const double t = std::max(now - sequence.loopStart, 0.0);
        if (t < sequence.length) {
            PlayTo(sequence, static_cast<float>(t));
            return true;
        }
        // Finishes the steps the frame jumped over before the loop is counted.
        PlayTo(sequence, sequence.length);
        ++sequence.completed;
        if (sequence.loops >= 0 && sequence.completed >= sequence.loops) {
            sequence.end = SequenceState::End::Complete;
            return false;
        }
        // Clearing begun makes each tween call Begin again and start from where its target now
        // stands.
        for (Step& step : sequence.steps) step.begun = step.done = false;
        // A loop that takes no time plays once a frame, not endlessly within one.
        if (sequence.length <= 0) {
            sequence.loopStart = now;
            return true;
        }
        // Moves on by one length rather than to now, so the time left over carries into the next
        // loop: with length 2, start 0 and now 5, two loops complete and the third stands at 1
        // second.
        sequence.loopStart += sequence.length;
    }
}

}  // namespace detail

Sequence Sequence::Create() {
    Sequence sequence;
    sequence.state_ = std::make_shared<detail::SequenceState>();
    World& world = World::Current();
    sequence.state_->loopStart = world.GetTime().time;
    // The system shares ownership, so the sequence plays on even if the caller drops its handle.
    // Left empty until the next tween phase, it completes there and is dropped.
    TweenSystem::Of(world).Add(sequence.state_);
    return sequence;
}

Sequence& Sequence::Append(Tween tween) {
    assert(state_ && "Append on an empty Sequence: make one with Sequence::Create()");
    if (!state_) return *this;
    detail::Step step;
    // The step starts where the loop ended so far, so this is read before the length grows.
    step.start = state_->length;
    step.duration = tween.Duration();
    step.tween = std::move(tween);
    state_->length += step.duration;
    state_->steps.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    assert(state_ && "AppendInterval on an empty Sequence: make one with Sequence::Create()");
    if (!state_ || seconds <= 0) return *this;
    detail::Step step;
    step.start = state_->length;
    step.duration = seconds;
    state_->length += seconds;
    state_->steps.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::SetLoops(int loops) {
    assert(state_ && "SetLoops on an empty Sequence: make one with Sequence::Create()");
    if (state_) state_->loops = loops == -1 || loops >= 1 ? loops : 1;
    return *this;
}

int Sequence::Loops() const {
    return state_ ? state_->loops : 0;
}

void Sequence::Kill() {
    // Only marks the state; the tween system drops it at its next Animate. A completed sequence
    // stays complete.
    if (state_ && state_->end == detail::SequenceState::End::None)
        state_->end = detail::SequenceState::End::Killed;
}

void Sequence::SetResting(bool resting) {
    if (state_) state_->resting = resting;
}

bool Sequence::IsResting() const {
    return state_ && state_->resting;
}

bool Sequence::IsPlaying() const {
    // Checks the targets itself, because a removed one is marked in the state only at the next
    // advance.
    return state_ && state_->end == detail::SequenceState::End::None && !detail::TargetRemoved(*state_);
}

bool Sequence::IsComplete() const {
    return state_ && state_->end == detail::SequenceState::End::Complete;
}

int Sequence::CompletedLoops() const {
    return state_ ? state_->completed : 0;
}

float Sequence::Duration() const {
    return state_ ? state_->length : 0;
}

}  // namespace engine::tween
