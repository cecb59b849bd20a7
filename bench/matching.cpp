// The chain's match check and gap check on a long chain, and a whole frame of a two-path level
// with a ball in flight against 400 chain balls.
//
//   ./build/release/bench/bench_matching
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "chain/mono_utils.h"
#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "content/ball_templates.h"
#include "content/shooter_scene.h"
#include "core/game_state.h"
#include "engine/world.h"
#include "level/main_controller.h"

namespace {

using beadline::Sphere;
using beadline::SphereController;
using engine::Vec3;
using Type = Sphere::Type;

// A zig-zag of horizontal passes 0.8 apart, `passes` long, in the half of the plane given by
// `side` (−1 left, +1 right).
std::vector<Vec3> ZigZag(int passes, float side) {
    std::vector<Vec3> nodes;
    const float x0 = side < 0 ? -6.0f : 0.8f, x1 = side < 0 ? -0.8f : 6.0f;
    for (int i = 0; i < passes; ++i) {
        const float y = -20.0f + 0.8f * static_cast<float>(i);
        const bool right = (i % 2 == 0) == (side > 0);
        nodes.push_back({right ? x0 : x1, y, 0.0f});
        nodes.push_back({right ? x1 : x0, y, 0.0f});
    }
    return nodes;
}

struct Level {
    explicit Level(int numPaths, float speed) : world(engine::WorldConfig{1, 1.0 / 60.0}) {
        beadline::Attacks a;
        a.speed = speed;
        a.numPaths = numPaths;
        a.colorball = 4;
        beadline::Attack far;  // a wave that never comes, so that no path counts as cleared
        far.listBalls = "1";
        far.delay = 1e6f;
        a.attacks = {far};
        a.paths.push_back(ZigZag(50, -1.0f));
        if (numPaths == 2) a.paths.push_back(ZigZag(50, 1.0f));
        utils = &beadline::CreateTemplateHolder(world);
        driver = &world.CreateObject("MainController").AddComponent<beadline::MainController>();
        beadline::ShooterScene::Create(world, *utils, *driver);
        driver->StartLevel(a);
        world.Step();
    }

    SphereController& Chain(int i) {
        return *driver->sphereControllers.at(static_cast<std::size_t>(i));
    }

    // A section of n balls in colour pairs (no group of three), its head `at` along the path.
    void Section(int chain, int n, float at) {
        SphereController& c = Chain(chain);
        Sphere* head = nullptr;
        for (int i = 0; i < n; ++i) {
            Sphere& b = c.Spawn(i == 0, static_cast<Type>((i / 2) % 4));
            if (i == 0) head = &b;
        }
        int idx = 0;
        if (auto p = c.GetPosition(c.waypoints().front(), 0, 1, at, idx)) {
            head->SetPosition(*p);
            head->pathIndex = idx;
        }
        for (Sphere* s = head->follower(); s != nullptr; s = s->follower()) {
            s->pathIndex = s->leader()->pathIndex;
            if (auto p = s->GetPosition(*s->leader(), -1, 2 * Sphere::RADIUS, idx)) {
                s->SetPosition(*p);
                s->pathIndex = idx;
            }
        }
    }

    engine::World world;
    beadline::MonoUtils* utils = nullptr;
    beadline::MainController* driver = nullptr;
};

// The check at a ball whose run is too short, then the gap check over all 200 balls.
void BM_MatchAndGapCheck_NoGroup(benchmark::State& state) {
    Level level(1, 0.0f);
    level.Section(0, 200, 150.0f);
    SphereController& chain = level.Chain(0);
    Sphere& middle = *chain.spheres[100];
    for (auto _ : state) chain.OnListSpheresChanged(middle, 3);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchAndGapCheck_NoGroup);

// A group of three explodes in the middle of a 200-ball chain, and the gap check stops the
// front section (its sides differ).
void BM_MatchAndGapCheck_Explosion(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>(1, 0.0f);
        level->Section(0, 200, 150.0f);
        SphereController& chain = level->Chain(0);
        Sphere& middle = *chain.spheres[100];
        middle.follower()->type = middle.type;  // a run of three: 100, 101 and 99 or 102
        if (middle.leader()->type == middle.type)
            middle.follower()->follower()->type = Type::Sphere6;
        beadline::GameState::Init();
        state.ResumeTiming();
        chain.OnListSpheresChanged(middle, 3);
        benchmark::DoNotOptimize(chain.spheres.size());
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MatchAndGapCheck_Explosion);

// One whole frame (input, contacts, chain motion, routines, destruction) of a two-path level
// with 200 moving balls on each path and a fired ball in the air between them.
void BM_Frame_TwoPaths400_BallInFlight(benchmark::State& state) {
    Level level(2, 0.5f);
    level.Section(0, 200, 140.0f);
    level.Section(1, 200, 140.0f);
    const Vec3 lane{0.0f, -4.0f, 0.0f};
    engine::Ref<Sphere> flyer;
    for (auto _ : state) {
        Sphere* f = flyer.get();
        if (f == nullptr || f->status != Sphere::Status::Flying || f->position().y > 4.0f) {
            if (f != nullptr && f->status == Sphere::Status::Flying) f->MyDestroy();
            beadline::GameState::Init();
            Sphere& b = SphereController::Spawn(Type::Sphere1);
            b.SetPosition(lane);
            b.flyingDirection = Vec3{0.0f, 1.0f, 0.0f};
            b.Fly();
            flyer = &b;
        }
        level.world.Step();
    }
    state.counters["chain_balls"] =
        static_cast<double>(level.Chain(0).spheres.size() + level.Chain(1).spheres.size());
}
BENCHMARK(BM_Frame_TwoPaths400_BallInFlight);

}  // namespace

BENCHMARK_MAIN();
