// ParticleSystem: bursts of small flat particles (sparkles, confetti, the lost rings). Play
// starts the emission: each burst emits its count at its time after the start. Particles fly
// with a random velocity in a cone, fall with gravity, shrink and fade over their lifetime.
// The simulation runs in the frame (no allocation once warmed up); the back end draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSource.h"

namespace engine {

struct ParticleBurst {
    float time = 0;       // seconds after Play
    uint16_t count = 10;  // particles emitted
};

class ParticleSystem : public RenderSource {
public:
    // The emission: bursts in time order. Game code replaces burst 0 at run time.
    std::vector<ParticleBurst> bursts{ParticleBurst{}};
    float startLifetime = 1.0f;    // seconds
    float startSpeed = 4.0f;       // units per second
    float startSize = 0.15f;       // units
    float gravityModifier = 1.0f;  // times the physics gravity's 9.81
    float coneAngle = 35.0f;       // degrees around the object's up axis
    // Colours are picked at random between these two per particle.
    Color startColorA{1, 0.85f, 0.2f, 1};
    Color startColorB{1, 1, 0.6f, 1};
    bool playOnAwake = false;
    // Emission follows the object (local) or stays where it was emitted (world).
    bool simulateInWorldSpace = true;

    // Replaces burst 0 with one burst at `time` of `count` particles.
    void SetBurst(int index, ParticleBurst burst);
    // Starts (or restarts) the emission.
    void Play();
    void Stop();
    // Stops the emission and removes every particle alive.
    void Clear();
    bool IsPlaying() const { return playing_; }
    // Particles alive now.
    size_t ParticleCount() const { return particles_.size() - goneCount_; }
    // Particles emitted since the last Play.
    int EmittedCount() const { return emitted_; }

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };
    // The particles alive now, in the order they came out.
    const std::vector<Particle>& Particles() const {
        if (goneCount_ > 0) CloseGaps();
        return particles_;
    }

    void Awake() override;
    void Update() override;
    void Gather(FrameGather& frame) override;

    ParticleSystem() = default;
    // A copy (a clone of a template) starts with no particles and not playing.
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;

private:
    void Emit(int count);
    // Takes out the particles whose lives have ended.
    void CloseGaps() const;

    // A particle whose life has ended keeps its place, marked gone, until gone ones are half of
    // them or the particles are read: what nobody reads is not moved up on every frame.
    mutable std::vector<Particle> particles_;
    mutable std::vector<uint8_t> gone_;  // beside particles_: 1 where its life has ended
    mutable size_t goneCount_ = 0;
    float time_ = 0;
    size_t nextBurst_ = 0;
    int emitted_ = 0;
    bool playing_ = false;
};

}  // namespace engine
