// What raising an event costs with many object + member handlers.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Event.h"

namespace {

struct Listener {
    int sum = 0;
    void On(int value) { sum += value; }
};

void BM_RaiseEvent(benchmark::State& state) {
    // Sized once and not resized afterwards, so the listener addresses given to Add stay valid
    // while events are raised.
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    engine::Event<int> event;
    for (Listener& l : listeners) event.Add(&l, &Listener::On);
    int value = 0;
    for (auto _ : state) {
        event.Raise(++value);
        // Makes the compiler treat the sums as observed after each raise, so the handlers' writes
        // can't be merged across iterations or dropped.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.data());
    // Inverted rate, so it reads as time per handler: a raise taking 1 us with 100 handlers shows
    // 10 ns.
    state.counters["per_handler"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaiseEvent)->Arg(100)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
