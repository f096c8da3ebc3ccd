// Game time of the current world. The world advances it once per frame; game code reads it.
// Game time runs at the time scale (1 by default; 0 stands the game still: frame time, physics,
// timed routines, tweens and timed destruction), while the unscaled clock always follows the
// frames, for what must go on under a paused game (the SDKs, a full-screen ad's own timer).
#pragma once

namespace engine {

struct TimeState {
    double time = 0;                       // game seconds at the start of this frame (0 in frame 0)
    float deltaTime = 0;                   // game seconds since the previous frame
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped to this
    float fixedDeltaTime = 0.02f;          // physics step: 50 Hz
    int frameCount = -1;                   // index of the current frame; -1 before the first
    int targetFrameRate = -1;              // frames per second the platform aims at; -1: platform default
    double realtimeSinceStartup = 0;       // wall seconds, set by the platform
    float timeScale = 1;                   // game seconds per unscaled second; 0 pauses the game
    double unscaledTime = 0;               // seconds at the start of this frame, ignoring the scale
    float unscaledDeltaTime = 0;           // seconds since the previous frame, ignoring the scale
};

// The current world's time, for game code.
class Time {
public:
    static double Seconds();
    static float DeltaTime();
    static float FixedDeltaTime();
    static float MaximumDeltaTime();
    static int FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static double RealtimeSinceStartup();
    // How fast game time runs; 1 by default. The new scale applies from the next frame on.
    static float TimeScale();
    // Negative values and NaN count as 0 (game time never runs backwards).
    static void SetTimeScale(float scale);
    // The frame time and the time since the first frame, both at scale 1 whatever the time
    // scale (the maximum frame time still clamps them).
    static float UnscaledDeltaTime();
    static double UnscaledTime();
};

}  // namespace engine
