// What the engine core costs per frame: the world loop over many behaviours (with and without
// a waiting routine each), and making and removing objects. Heap allocations are counted by
// replacing the global operator new: waiting routines must need none in steady state.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace {

std::atomic<size_t> gAllocations{0};

}  // namespace

// The replacements below pair malloc with free; GCC, seeing them inlined, takes the pairing
// for a mismatch of new and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Routine WaitEveryFrame(int* frames) {
    while (true) {
        co_await engine::WaitForNextFrame{};
        ++*frames;
    }
}

// Runs a routine that waits one frame, for ever.
class Waiter final : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(WaitEveryFrame(&frames_)); }

private:
    int frames_ = 0;
};

class EmptyUpdate final : public engine::Behaviour {
public:
    void Update() override {}
};

class Plain final : public engine::Behaviour {};

// One Tick of a world holding `state.range(0)` objects with one B each, after warm-up frames.
template <class B>
void RunFrames(benchmark::State& state) {
    engine::World world;
    world.Scenes().CreateScene("Bench");
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("Object")->AddComponent<B>();
    for (int i = 0; i < 10; ++i) world.Tick(kFrame);  // starts, first waits; lists reach their size

    const size_t before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) world.Tick(kFrame);
    const size_t allocations = gAllocations.load(std::memory_order_relaxed) - before;

    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["per_behaviour"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    RunFrames<Waiter>(state);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    RunFrames<EmptyUpdate>(state);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Makes `state.range(0)` objects with one behaviour each, destroys them all, and runs the
// frame that removes them (in which they also start and update once).
void BM_CreateAndDestroyObjects(benchmark::State& state) {
    engine::World world;
    world.Scenes().CreateScene("Bench");
    const auto n = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> objects(static_cast<size_t>(n));
    world.Tick(kFrame);

    const size_t before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        for (auto& object : objects) {
            object = engine::GameObject::Create("Object");
            object->AddComponent<Plain>();
        }
        for (engine::GameObject* object : objects) engine::Destroy(object);
        world.Tick(kFrame);
    }
    const size_t allocations = gAllocations.load(std::memory_order_relaxed) - before;

    state.counters["allocs_per_object"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations() * n));
    state.counters["per_object"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateAndDestroyObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
