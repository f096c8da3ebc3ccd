// Game time of the current world. The world advances it once per frame; game code reads it.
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
};

// Read-only view of the current world's time, for game code.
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
};

}  // namespace engine
