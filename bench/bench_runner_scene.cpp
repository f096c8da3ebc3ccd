// The physics of a runner level on its own: a capsule runner on a track of 20 boxes, through
// N trigger pickups, for 6,000 steps of 1/60 s. The physics world is stepped directly, one
// FixedStep(1/60) per step (no frames around it), so the wall time is the physics alone.
//
//   bench_runner_scene            N = 100, 1,000 and 10,000
//   bench_runner_scene --n N      one N
//
// One line per N: RESULT engine=ringrun n=N frames=6000 wall_s=... ms_per_frame=...
// pickups_entered=... build_ms=...  (build_ms: making the world, its objects and the static
// tree; wall_s: the steps only).
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kSteps = 6000;
constexpr double kStep = 1.0 / 60.0;
constexpr double kTwoPi = 6.283185307179586;

// Counts the pickups the runner enters; staying in one counts once.
class PickupCounter : public engine::Behaviour {
public:
    int entered = 0;
    void OnTriggerEnter(engine::Collider*) override { ++entered; }
};

// The scene's random numbers: s <- (1664525 s + 1013904223) mod 2^32, u = s / 2^32.
struct Lcg {
    uint32_t s = 12345;
    double Next() {
        s = 1664525u * s + 1013904223u;
        return s / 4294967296.0;
    }
};

double PathX(double z) {
    return 2 * std::sin(kTwoPi * (z / 2) / 5);
}

void Run(int n) {
    using Clock = std::chrono::steady_clock;
    const auto buildStart = Clock::now();
    auto world = std::make_unique<engine::World>();
    world->Scenes().CreateScene("Runner");
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(*world);
    physics.SetGravity({0, -9.8f, 0});

    for (int s = 0; s < 20; ++s) {
        GameObject* box = GameObject::Create("Track");
        box->GetTransform()->SetPosition({0, -0.5f, 10.0f * s + 5});
        box->AddComponent<engine::BoxCollider>()->size = {10, 1, 10};
    }
    GameObject* player = GameObject::Create("Player");
    player->GetTransform()->SetPosition({0, 0.95f, 0});
    engine::Rigidbody* body = player->AddComponent<engine::Rigidbody>();
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;  // a cylinder of 1.0 and two caps of 0.4
    capsule->direction = 1;
    auto* counter = player->AddComponent<PickupCounter>();

    Lcg rng;
    for (int i = 0; i < n; ++i) {
        const double z = (i + 0.5) * 200.0 / n;
        const double path = PathX(z);
        double x = path;
        if (rng.Next() >= 0.25) {
            const double d = 2 + 2 * rng.Next();
            x = path >= 0 ? path - d : path + d;
        }
        GameObject* pickup = GameObject::Create("Pickup");
        pickup->GetTransform()->SetPosition({static_cast<float>(x), 0.9f, static_cast<float>(z)});
        auto* sphere = pickup->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.25f;
        sphere->isTrigger = true;
    }
    physics.SyncTransforms();  // the static tree, built here rather than in the first step
    const double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - buildStart).count();

    engine::Transform* transform = player->GetTransform();
    const auto start = Clock::now();
    for (int k = 0; k < kSteps; ++k) {
        // Steer onto the path and along it; gravity and the track take care of the height.
        const double t = k * kStep;
        const Vec3 p = transform->Position();
        body->velocity.x = static_cast<float>((2 * std::sin(kTwoPi * t / 5) - p.x) * 60);
        body->velocity.z = static_cast<float>((2 * t - p.z) * 60);
        physics.FixedStep(static_cast<float>(kStep));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    std::printf(
        "RESULT engine=ringrun n=%d frames=%d wall_s=%.6f ms_per_frame=%.6f pickups_entered=%d "
        "build_ms=%.3f\n",
        n, kSteps, wall, wall * 1000.0 / kSteps, counter->entered, buildMs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes{100, 1000, 10000};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--n") == 0 && i + 1 < argc) {
            const int n = std::atoi(argv[++i]);
            if (n <= 0) {
                std::fprintf(stderr, "bench_runner_scene: --n needs a positive count\n");
                return 2;
            }
            sizes = {n};
        } else {
            std::fprintf(stderr, "usage: bench_runner_scene [--n N]\n");
            return 2;
        }
    }
    for (const int n : sizes) Run(n);
    return 0;
}
