// The shared random generator: one seeded stream (PCG32) per world, the same on every target.
#pragma once

#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

// The current world's generator.
class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
};

}  // namespace engine
