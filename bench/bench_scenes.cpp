// What scene changes cost: loading and unloading a level scene of 1,000 objects (each with a
// transform and one behaviour), and instantiating a template of 50 objects. A load or an
// unload is measured as the call plus the frame that completes it; the frame's own work is
// a few microseconds of it.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevelObjects = 1000;
constexpr int kTemplateObjects = 50;

// A level object's behaviour: a few editor-set values and a reference to its neighbour.
class Piece final : public engine::Behaviour {
public:
    float width = 4;
    int lane = 0;
    engine::Ref<engine::GameObject> next;
    void Awake() override { lane = (lane + 1) % 3; }
};

// Rows of 10 under one parent each, as a level's track is laid out.
void BuildLevel(engine::Scene&) {
    engine::GameObject* row = nullptr;
    engine::GameObject* previous = nullptr;
    for (int i = 0; i < kLevelObjects; ++i) {
        engine::Transform* parent = row ? row->GetTransform() : nullptr;
        engine::GameObject* object = engine::GameObject::Create("Piece", i % 10 == 0 ? nullptr : parent);
        if (i % 10 == 0) row = object;
        object->GetTransform()->SetLocalPosition({0, 0, static_cast<float>(i)});
        auto* piece = object->AddComponent<Piece>();
        piece->lane = i % 3;
        if (previous) previous->GetComponent<Piece>()->next = object;
        previous = object;
    }
}

// A world with an empty main scene and the level at build index 1.
struct LevelWorld {
    engine::World world;
    LevelWorld() {
        world.Scenes().AddToBuildList("Main", [](engine::Scene&) {});
        world.Scenes().AddToBuildList("Level", BuildLevel);
        world.Scenes().LoadNow(0);
        world.Tick(kFrame);
    }
};

void BM_LoadLevelScene(benchmark::State& state) {
    LevelWorld w;
    for (auto _ : state) {
        engine::AsyncOperation op = w.world.Scenes().LoadSceneAsync(1);
        w.world.Tick(kFrame);
        if (!op.IsDone()) state.SkipWithError("the load did not complete");
        state.PauseTiming();
        w.world.Scenes().UnloadSceneAsync(1);
        w.world.Tick(kFrame);
        state.ResumeTiming();
    }
    state.counters["objects"] = kLevelObjects;
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMicrosecond);

void BM_UnloadLevelScene(benchmark::State& state) {
    LevelWorld w;
    for (auto _ : state) {
        state.PauseTiming();
        w.world.Scenes().LoadSceneAsync(1);
        w.world.Tick(kFrame);
        w.world.Tick(kFrame);  // its behaviours start: the unload frame only updates them
        state.ResumeTiming();
        engine::AsyncOperation op = w.world.Scenes().UnloadSceneAsync(1);
        w.world.Tick(kFrame);
        if (!op.IsDone()) state.SkipWithError("the unload did not complete");
    }
    state.counters["objects"] = kLevelObjects;
}
BENCHMARK(BM_UnloadLevelScene)->Unit(benchmark::kMicrosecond);

// A template of 50 objects (a root with rows of children), each with a behaviour holding a
// ref to its neighbour inside the template.
void BM_InstantiateTemplate(benchmark::State& state) {
    LevelWorld w;
    engine::GameObject* root = engine::CreateTemplate("Gate");
    root->AddComponent<Piece>();
    engine::GameObject* previous = root;
    engine::GameObject* row = root;
    for (int i = 1; i < kTemplateObjects; ++i) {
        if (i % 7 == 1) row = root;
        engine::GameObject* object = engine::GameObject::Create("Part", row->GetTransform());
        if (i % 7 == 1) row = object;
        object->AddComponent<Piece>()->width = static_cast<float>(i);
        previous->GetComponent<Piece>()->next = object;
        previous = object;
    }
    std::vector<engine::GameObject*> made;
    made.reserve(64);
    for (auto _ : state) {
        made.push_back(engine::Instantiate(root, engine::Vec3(0, 0, 10), engine::Quat(1, 0, 0, 0)));
        if (made.size() == 64) {
            state.PauseTiming();
            for (engine::GameObject* clone : made) engine::Destroy(clone);
            made.clear();
            w.world.Tick(kFrame);
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = kTemplateObjects;
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
