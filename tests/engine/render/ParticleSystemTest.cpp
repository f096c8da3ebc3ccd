// A particle system's step: particles age, fall and move, and go at the end of their lives, the
// rest keeping the order they came out in, whether they are read every frame or now and then.
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/render/ParticleSystem.h"

namespace {

TEST(ParticleSystemTest, ParticlesFallAndGoAtTheEndOfTheirLivesInTheOrderTheyCameOut) {
    TestWorld w;
    engine::GameObject* object = w.Create("Sparkles");
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetBurst(0, {0, 40});
    particles->gravityModifier = 0.5f;
    particles->startLifetime = 0.3f;  // each lives 0.21 to 0.3 s
    particles->Play();
    w.Step();
    // Each frame, by hand: a particle ages; one at the end of its life goes; the rest fall and move.
    std::vector<engine::ParticleSystem::Particle> expected = particles->Particles();
    const float dt = w.FrameTime();
    size_t seenGoing = 0;
    int framesWithGoing = 0;
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE(frame);
        std::vector<engine::ParticleSystem::Particle> next;
        for (engine::ParticleSystem::Particle p : expected) {
            p.age += dt;
            if (p.age >= p.lifetime) continue;
            p.velocity.y -= 9.81f * 0.5f * dt;
            p.position += p.velocity * dt;
            next.push_back(p);
        }
        seenGoing += expected.size() - next.size();
        if (next.size() < expected.size()) ++framesWithGoing;
        expected = next;
        w.Step();
        ASSERT_EQ(particles->ParticleCount(), expected.size());
        // Read now and then: between reads the ones that went may wait in their places.
        if (frame % 7 != 6 && frame != 29) continue;
        const auto& got = particles->Particles();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].position, expected[i].position);
            EXPECT_EQ(got[i].velocity, expected[i].velocity);
            EXPECT_EQ(got[i].age, expected[i].age);
            EXPECT_EQ(got[i].lifetime, expected[i].lifetime);
        }
    }
    // Some went before others (from the middle of the list too), and by the end all of them.
    EXPECT_GT(framesWithGoing, 1);
    EXPECT_EQ(seenGoing, 40u);
    EXPECT_FALSE(particles->IsPlaying());
}

}  // namespace
