// Painting the game's pictures at start-up: a few single pictures, the groups a scene needs
// before its first frame (the home screen, the level's interface), and every picture.
//
//   ./build/release/bench/bench_art
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "content/art.h"

namespace {

constexpr std::array<std::string_view, 6> BALLS = {"ball_1", "ball_2", "ball_3",
                                                   "ball_4", "ball_5", "ball_6"};
// What the home screen shows: the ring of balls, its backdrop, the play button and the switches.
constexpr std::array<std::string_view, 11> HOME = {
    "ball_1", "ball_2",      "ball_3",     "ball_4",     "ball_5",        "ball_6",
    "button", "button_blue", "icon_music", "icon_sound", "backdrop_candy"};
// The level's interface and play field furniture.
constexpr std::array<std::string_view, 13> LEVEL_HUD = {
    "panel", "button_blue", "bar_back", "bar_fill", "star",        "star_empty",   "ruby",
    "disc",  "icon_pause",  "track",    "hole",     "cannon_base", "cannon_barrel"};

void PaintAll(benchmark::State& state, std::span<const std::string_view> names) {
    for (auto _ : state) {
        for (std::string_view name : names) {
            std::optional<content::ArtImage> img = content::PaintArt(name);
            benchmark::DoNotOptimize(img);
        }
    }
    state.counters["pictures"] = static_cast<double>(names.size());
}

void BM_Paint(benchmark::State& state, std::string_view name) {
    PaintAll(state, std::span<const std::string_view>(&name, 1));
}
BENCHMARK_CAPTURE(BM_Paint, ball_1, "ball_1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paint, ball_5, "ball_5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paint, ball_multicolor, "ball_multicolor")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paint, star, "star")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paint, cannon_base, "cannon_base")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paint, backdrop_candy, "backdrop_candy")->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(PaintAll, balls, std::span<const std::string_view>(BALLS))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintAll, home, std::span<const std::string_view>(HOME))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintAll, level_hud, std::span<const std::string_view>(LEVEL_HUD))
    ->Unit(benchmark::kMillisecond);

void BM_GenerateArt(benchmark::State& state) {
    for (auto _ : state) {
        auto art = content::GenerateArt();
        benchmark::DoNotOptimize(art);
        state.counters["pictures"] = static_cast<double>(art.size());
    }
}
BENCHMARK(BM_GenerateArt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
