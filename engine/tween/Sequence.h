// Sequence: tweens played one after another, with pauses between them if asked, once, a
// number of times or for ever.
//
// Sequences belong to the world's tween system (TweenSystem), which advances every playing one
// by the game time in the animation phase of each frame (phase 5: after the updates and the
// routines, before LateUpdate). A sequence plays from the moment it is made: its clock counts
// from the game time then (Time::Seconds()), so one made during a frame stands at 0 in that
// frame's tween phase, and one made between two frames has played the later frame's time in
// it. Each loop plays the steps from the start again; as tweens are relative, each loop
// changes the targets on from where the last one left them.
//
// A sequence ends when it has played all its loops, when it is killed, or as soon as the target
// of one of its tweens is removed, so a sequence that loops for ever never outlives what it
// turns. A Sequence is a handle: copies name the same sequence; a default one names none.
#pragma once

#include <memory>

#include "engine/tween/Tween.h"

namespace engine::tween {

namespace detail {
struct SequenceState;
// One step of the tween system: plays `sequence` on to the game time `now`; false once it
// has ended.
bool AdvanceSequence(SequenceState& sequence, double now);
}  // namespace detail

class Sequence {
public:
    // Names no sequence.
    Sequence() = default;
    // A new, empty sequence in the current world, playing.
    static Sequence Create();

    // Adds a tween after the steps already there; the loop grows by its duration.
    Sequence& Append(Tween tween);
    // Adds a pause of `seconds` (0 or less: none).
    Sequence& AppendInterval(float seconds);
    // How many times the steps play: 1 unless set, -1 for ever; 0 and values below -1 count
    // as 1.
    Sequence& SetLoops(int loops);
    int Loops() const;

    // While resting, the sequence's clock runs on but its targets are left as they are; when it
    // stops resting it plays on to the time then, as if it had played all along (loops that
    // ended meanwhile count as played). A sequence that ends its loops only does so awake.
    void SetResting(bool resting);
    bool IsResting() const;

    // Ends the sequence where it is; its targets keep what it changed so far.
    void Kill();
    // Made, and neither finished, killed nor ended by a removed target.
    bool IsPlaying() const;
    // Played all its loops.
    bool IsComplete() const;
    // Loops played to their end.
    int CompletedLoops() const;
    // Seconds of one loop.
    float Duration() const;

    explicit operator bool() const { return state_ != nullptr; }
    friend bool operator==(const Sequence&, const Sequence&) = default;

private:
    std::shared_ptr<detail::SequenceState> state_;
};

}  // namespace engine::tween
