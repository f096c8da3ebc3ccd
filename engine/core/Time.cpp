/*
 * Forwards each static call to the TimeState of whichever world is current at that moment, so a
 * World must exist before any call. Apart from the two setters these are plain reads; World::Tick
 * advances the frame clocks.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

double Time::Seconds() {
    return World::Current().GetTime().time;
}
float Time::DeltaTime() {
    return World::Current().GetTime().deltaTime;
}
float Time::FixedDeltaTime() {
    return World::Current().GetTime().fixedDeltaTime;
}
float Time::MaximumDeltaTime() {
    return World::Current().GetTime().maximumDeltaTime;
}
int Time::FrameCount() {
    return World::Current().GetTime().frameCount;
}
int Time::TargetFrameRate() {
    return World::Current().GetTime().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    World::Current().GetTime().targetFrameRate = framesPerSecond;
}
double Time::RealtimeSinceStartup() {
    return World::Current().GetTime().realtimeSinceStartup;
}
float Time::TimeScale() {
    return World::Current().GetTime().timeScale;
}
// Tick multiplies the clamped frame time by this value: at 0.5, a 0.02 s frame adds 0.01 s of game
// time.
void Time::SetTimeScale(float scale) {
    World::Current().GetTime().timeScale = scale > 0 ? scale : 0.0f;  // NaN fails the test too
}
float Time::UnscaledDeltaTime() {
    return World::Current().GetTime().unscaledDeltaTime;
}
double Time::UnscaledTime() {
    return World::Current().GetTime().unscaledTime;
}

}  // namespace engine
