// Engine frame overhead: one World::Step with N objects carrying one trivial component each.
#include <benchmark/benchmark.h>

#include "engine/object.h"
#include "engine/world.h"

namespace {

class Spinner : public engine::Component {
  public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("object").AddComponent<Spinner>();
    world.Step();  // Start calls happen in the first frame; measure the steady state
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["objects"] = static_cast<double>(n);
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
