/*
 * Emits particles in timed bursts, then ages and moves them once per Update. Play rewinds the
 * clock and the burst list; Update emits the bursts that have come due and marks expired particles
 * in gone_, which runs parallel to particles_. Expired particles keep their slots until CloseGaps
 * packs the list, so code that walks particles_ has to check gone_ as well.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Copies the settings only: live particles, the clock and the playing state stay behind. A new
// setting must be added to this list, or copies will lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : RenderSource(other),
      bursts(other.bursts),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      gravityModifier(other.gravityModifier),
      coneAngle(other.coneAngle),
      startColorA(other.startColorA),
      startColorB(other.startColorB),
      playOnAwake(other.playOnAwake),
      simulateInWorldSpace(other.simulateInWorldSpace) {}

void ParticleSystem::SetBurst(int index, ParticleBurst burst) {
    if (index < 0) return;
    // Setting an index past the end fills the slots between with default bursts. Play sorts the
    // list by time, so an index may name a different burst afterwards.
    if (static_cast<size_t>(index) >= bursts.size()) bursts.resize(index + 1);
    bursts[index] = burst;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    nextBurst_ = 0;
    emitted_ = 0;
    // nextBurst_ only moves forward, so an early burst listed behind a later one would come out
    // late.
    std::sort(bursts.begin(), bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    // Bursts at time 0 come out at once, in this frame.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0) Emit(bursts[nextBurst_++].count);
}

void ParticleSystem::Stop() {
    // Living particles stay and run out their lifetimes in Update; only further bursts are held
    // back.
    playing_ = false;
}

void ParticleSystem::Clear() {
    playing_ = false;
    particles_.clear();
    gone_.clear();
    goneCount_ = 0;
}

void ParticleSystem::CloseGaps() const {
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        if (gone_[i]) continue;
        // Survivors move down in their original order; kept never passes i, so no unread particle
        // is overwritten.
        if (kept != i) particles_[kept] = particles_[i];
        ++kept;
    }
    particles_.resize(kept);
    gone_.assign(kept, 0);
    goneCount_ = 0;
}

void ParticleSystem::Emit(int count) {
    const Transform* t = GetTransform();
    const Vec3 origin = simulateInWorldSpace ? t->Position() : Vec3(0);
    const Quat rotation = simulateInWorldSpace ? t->Rotation() : Quat(1, 0, 0, 0);
    const float cone = glm::radians(coneAngle);
    for (int i = 0; i < count; ++i) {
        // A direction in the cone round the up axis.
        const float tilt = Random::Range(0.0f, cone);
        const float turn = Random::Range(0.0f, 2 * math::kPi);
        // Up is +y: a tilt of 0 gives (0, 1, 0), and turn then swings the direction round that
        // axis.
        const Vec3 local{std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
        const float mix = Random::Value();
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * (startSpeed * Random::Range(0.6f, 1.0f));
        p.color = startColorA + (startColorB - startColorA) * mix;
        p.size = startSize * Random::Range(0.7f, 1.0f);
        p.age = 0;
        p.lifetime = startLifetime * Random::Range(0.7f, 1.0f);
        particles_.push_back(p);
        gone_.push_back(0);
    }
    emitted_ += count;
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    if (playing_) {
        time_ += dt;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_)
            Emit(bursts[nextBurst_++].count);
        // Tested before this frame's ageing, so playback ends in the Update after the last
        // particle expires.
        if (nextBurst_ >= bursts.size() && ParticleCount() == 0) playing_ = false;
    }
    const float fall = 9.81f * gravityModifier * dt;
    // Taken after the bursts above, because Emit may reallocate both vectors and leave earlier
    // pointers dangling.
    Particle* const particles = particles_.data();
    uint8_t* const gone = gone_.data();
    const size_t count = particles_.size();
    size_t going = 0;
    for (size_t i = 0; i < count; ++i) {
        if (gone[i]) continue;
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            gone[i] = 1;
            ++going;
            continue;
        }
        // Speed changes before position, so this frame's fall already counts in this frame's move.
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
    }
    goneCount_ += going;
    // Packs only when more than half the slots are gone: of 10 slots, 5 gone are left alone and 6
    // trigger it. This spares moving particles at every expiry.
    if (goneCount_ * 2 > count) CloseGaps();
}

void ParticleSystem::Gather(FrameGather& frame) {
    frame.AddParticles(*this);
}

}  // namespace engine
