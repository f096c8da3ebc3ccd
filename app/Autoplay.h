// Autoplay (--autoplay): a built-in player that plays through the real input path only. Each
// frame, before the tick, it may press, move or release the pointer, or click the win or lose
// button by name, or the close button of a full-screen ad. It reads the world to choose where
// to steer, but never moves anything itself.
#pragma once

#include <memory>

#include "engine/core/Math.h"

class PlayerMovementController;

namespace app {

class Autoplay {
public:
    Autoplay();
    ~Autoplay();
    Autoplay(Autoplay&&) = delete;

    // Once per frame, before the tick. `levelEnds` is the number of level ends seen so far
    // (a new one makes the player go for the win or lose button).
    void Feed(int levelEnds);
    // Clicks on the win or lose button so far (one per level end).
    int Clicks() const { return clicks_; }
    // A player who ignores the rings: steers round ring pickups, giant rings and the gates
    // that hand rings out wherever the track lets it, and takes only what it cannot avoid.
    void SetIgnoreRings(bool ignore) { ignoreRings_ = ignore; }

private:
    enum class State { WaitForLevel, Swipe, Steer, Finish };

    void Press(engine::Vec2 at);
    void MoveTo(engine::Vec2 at);
    void Release();
    void Steer(PlayerMovementController& player);
    // The sideways offset (world units along the lane's axis) to aim for.
    float TargetOffset(PlayerMovementController& player, float current);
    struct Course;
    // The level now played, read once per level (nullptr while none is there).
    Course* CurrentCourse();

    State state_ = State::WaitForLevel;
    int seenEnds_ = 0;
    int step_ = 0;
    int clicks_ = 0;
    int adFrames_ = 0;  // frames the full-screen ad now showing has been watched
    bool pressed_ = false;
    engine::Vec2 pointer_{0, 0};
    std::unique_ptr<Course> course_;
    float target_ = 0;  // the offset planned last
    int planAge_ = 0;   // frames the plan still holds
    bool ignoreRings_ = false;
};

}  // namespace app
