// Chain step cost: one World::Step of a level whose chains roll one long section each — the
// controllers' movement pass, every ball's own step and the shadows. Reported per ball per frame;
// the 1 × 100, 1 × 400 and 2 × 400 cases show that the cost grows linearly with the balls.
#include <benchmark/benchmark.h>

#include <cmath>

#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "content/ball_templates.h"
#include "engine/world.h"
#include "level/main_controller.h"

namespace {

using namespace beadline;

// A gentle wave along x, long enough for 400 balls (208 units) and some rolling.
NodeList WavyPath(float y0) {
    NodeList nodes;
    for (int x = 0; x <= 240; ++x)
        nodes.push_back(engine::Vec3{static_cast<float>(x),
                                     y0 + 1.5f * std::sin(static_cast<float>(x) / 3.0f), 0.0f});
    return nodes;
}

void PlaceHead(Sphere& head, float at) {
    SphereController& chain = *head.controller;
    int idx = 0;
    if (auto p = chain.GetPosition(chain.waypoints().front(), 0, 1, at, idx)) {
        head.SetPosition(*p);
        head.pathIndex = idx;
    }
}

void BM_ChainStep(benchmark::State& state) {
    const int paths = static_cast<int>(state.range(0));
    const int balls = static_cast<int>(state.range(1));
    engine::World world;
    CreateTemplateHolder(world);
    auto& driver = world.CreateObject("Main").AddComponent<MainController>();
    Attacks level;
    level.numPaths = paths;
    for (int p = 0; p < paths; ++p) level.paths.push_back(WavyPath(static_cast<float>(p) * 6.0f));
    driver.StartLevel(level);
    world.Step();  // the chains build their paths

    const float headAt = static_cast<float>(balls) * 0.52f + 1.0f;
    std::vector<Sphere*> heads;
    for (auto& chain : driver.sphereControllers) {
        for (int i = 0; i < balls; ++i) chain->Spawn(i == 0, static_cast<Sphere::Type>(i % 4));
        heads.push_back(chain->spheres.front().get());
        PlaceHead(*heads.back(), headAt);
    }
    world.Run(60);  // starts, rush and followers in place: measure the steady state

    int frames = 0;
    for (auto _ : state) {
        world.Step();
        if (++frames == 600) {  // every 10 s of game time, roll the chains back to the start
            frames = 0;
            for (Sphere* h : heads) PlaceHead(*h, headAt);
        }
    }
    const double total = static_cast<double>(paths * balls);
    state.counters["balls"] = total;
    state.counters["per_ball"] = benchmark::Counter(
        total, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainStep)
    ->Args({1, 100})
    ->Args({1, 400})
    ->Args({2, 400})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
