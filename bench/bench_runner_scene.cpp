// A runner level on its own: a capsule runner on a track of 20 boxes, through N trigger
// pickups, for 6,000 steps of 1/60 s, in two ways:
//   physics  the physics world is stepped directly, one FixedStep(1/60) per step (no frames
//            around it), so the wall time is the physics alone; the steering is set before
//            each step and the runner counts the pickups it enters;
//   frames   whole frames (World::Tick(1/60), physics at 60 Hz): a behaviour on the runner
//            steers it from its Update, and every pickup has a listener of its own that
//            counts how often the runner enters it.
// Both runners follow x = 2 sin(2 pi t / 5) at 2 units a second, so they end at z = 200.
//
//   bench_runner_scene                    N = 100, 1,000 and 10,000, both ways
//   bench_runner_scene --n N              one N
//   bench_runner_scene --variant frames   one way
//
// One line per N and way: RESULT engine=ringrun variant=V n=N frames=6000 wall_s=...
// ms_per_frame=... pickups_entered=... build_ms=... final_z=... max_deviation=...
// entered_twice=...  (build_ms: making the world, its objects and the static tree; wall_s: the
// steps only; max_deviation: the largest distance across from the path after a step;
// entered_twice: pickups entered more than once, which should be none).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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

// Counts how often the runner enters this pickup.
class PickupListener : public engine::Behaviour {
public:
    int entered = 0;
    void OnTriggerEnter(engine::Collider*) override { ++entered; }
};

double PathX(double z);

// Steers the runner onto the path and along it from its Update; gravity and the track take
// care of the height. Physics runs before the frame's updates, so each Update aims at where
// the runner should be after the next step.
class Steering : public engine::Behaviour {
public:
    engine::Rigidbody* body = nullptr;
    double maxDeviation = 0;
    int steps = 0;
    void Update() override {
        const double t = engine::Time::Seconds();
        const Vec3 p = GetTransform()->Position();
        if (t > 0) {
            ++steps;
            maxDeviation = std::max(maxDeviation, std::fabs(p.x - PathX(p.z)));
        }
        const double next = t + kStep;
        body->velocity.x = static_cast<float>((2 * std::sin(kTwoPi * next / 5) - p.x) * 60);
        body->velocity.z = static_cast<float>((2 * next - p.z) * 60);
    }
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

void Run(int n, bool frames) {
    using Clock = std::chrono::steady_clock;
    const auto buildStart = Clock::now();
    auto world = std::make_unique<engine::World>();
    world->Scenes().CreateScene("Runner");
    world->GetTime().fixedDeltaTime = static_cast<float>(kStep);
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
    PickupCounter* counter = frames ? nullptr : player->AddComponent<PickupCounter>();
    Steering* steering = nullptr;
    if (frames) {
        steering = player->AddComponent<Steering>();
        steering->body = body;
    }

    Lcg rng;
    std::vector<PickupListener*> listeners;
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
        if (frames) listeners.push_back(pickup->AddComponent<PickupListener>());
    }
    physics.SyncTransforms();  // the static tree, built here rather than in the first step
    const double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - buildStart).count();

    engine::Transform* transform = player->GetTransform();
    double maxDeviation = 0;
    const auto start = Clock::now();
    if (frames) {
        // The first frame has game time 0 and no step; each one after it steps once.
        for (int k = 0; k <= kSteps; ++k) world->Tick(static_cast<float>(kStep));
        maxDeviation = steering->maxDeviation;
    } else {
        for (int k = 0; k < kSteps; ++k) {
            const double t = k * kStep;
            const Vec3 p = transform->Position();
            body->velocity.x = static_cast<float>((2 * std::sin(kTwoPi * t / 5) - p.x) * 60);
            body->velocity.z = static_cast<float>((2 * t - p.z) * 60);
            physics.FixedStep(static_cast<float>(kStep));
            const Vec3 q = transform->Position();
            maxDeviation = std::max(maxDeviation, std::fabs(q.x - PathX(q.z)));
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    int entered = 0, twice = 0;
    if (frames) {
        for (const PickupListener* l : listeners) {
            entered += l->entered;
            twice += l->entered > 1 ? 1 : 0;
        }
    } else {
        entered = counter->entered;
    }
    const int steps = frames ? steering->steps : kSteps;
    std::printf(
        "RESULT engine=ringrun variant=%s n=%d frames=%d wall_s=%.6f ms_per_frame=%.6f pickups_entered=%d "
        "build_ms=%.3f final_z=%.3f max_deviation=%.4f entered_twice=%d\n",
        frames ? "frames" : "physics", n, steps, wall, wall * 1000.0 / kSteps, entered, buildMs,
        transform->Position().z, maxDeviation, twice);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes{100, 1000, 10000};
    std::vector<bool> variants{false, true};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--n") == 0 && i + 1 < argc) {
            const int n = std::atoi(argv[++i]);
            if (n <= 0) {
                std::fprintf(stderr, "bench_runner_scene: --n needs a positive count\n");
                return 2;
            }
            sizes = {n};
        } else if (std::strcmp(argv[i], "--variant") == 0 && i + 1 < argc) {
            const std::string v = argv[++i];
            if (v != "physics" && v != "frames") {
                std::fprintf(stderr, "bench_runner_scene: --variant is physics or frames\n");
                return 2;
            }
            variants = {v == "frames"};
        } else if (std::strncmp(argv[i], "--benchmark_", 12) == 0) {
            // scripts/bench passes the library benchmarks' options to every program.
        } else {
            std::fprintf(stderr, "usage: bench_runner_scene [--n N] [--variant physics|frames]\n");
            return 2;
        }
    }
    for (const bool frames : variants) {
        for (const int n : sizes) Run(n, frames);
    }
    return 0;
}
