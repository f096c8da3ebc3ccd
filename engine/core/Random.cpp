/*
 * Each number comes from one generator owned by the current world: NextU32 advances a 64-bit state
 * and scrambles the old value into 32 bits, and the other draws are built on it. The static Random
 * functions only forward to that generator, so each draw moves the one shared sequence on.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

void RandomGenerator::Seed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL + seed;
    NextU32();
}

uint32_t RandomGenerator::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint32_t limit = static_cast<uint32_t>(-span) % span;
    uint32_t r;
    // For a span of 6 the limit is 2^32 % 6 = 4: draws 0 to 3 are thrown away, and the 4294967292
    // left divide evenly by 6.
    do {
        r = NextU32();
    } while (r < limit);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float RandomGenerator::Value() {
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

void Random::InitState(uint64_t seed) {
    World::Current().Rng().Seed(seed);
}
int Random::Range(int min, int max) {
    return World::Current().Rng().Range(min, max);
}
float Random::Range(float min, float max) {
    return World::Current().Rng().Range(min, max);
}
float Random::Value() {
    return World::Current().Rng().Value();
}

}  // namespace engine
