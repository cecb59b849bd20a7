// CPU time per frame of the desktop front end: one fixed step (update) plus drawing and
// presenting (render), on the demo level scene with two chains of balls on a two-path level.
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/release/bench/bench_sdl_frame_time [FRAMES] [BALLS] [LEVEL]
// Uses the renderer SDL picks (SDL_VIDEODRIVER=dummy: the software renderer, no GL stack).
// Prints the median and 99th percentile of the main thread's CPU time, of the whole process's
// CPU time (a GL driver may rasterise on threads of its own) and of wall time, the number of
// draws per frame, and the peak resident memory of the run.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "content/demo_scene.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "platform/native/directory_assets.h"
#include "platform/sdl/desktop.h"

namespace {

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
    std::printf("%-22s median %.3f ms   p99 %.3f ms   max %.3f ms\n", what, at(0.5), at(0.99), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1200;
    const int balls = argc > 2 ? std::atoi(argv[2]) : 150;
    const int level = argc > 3 ? std::atoi(argv[3]) : 6;

    const platform::DirectoryAssetSource assets(BEADLINE_SOURCE_ASSETS);
    const beadline::LevelLoad load = beadline::LevelLoader::Load(assets, beadline::LevelLoader::LevelName(level));
    if (!load.ok()) {
        std::fprintf(stderr, "frame_time: %s\n", load.problems.front().ToString().c_str());
        return 1;
    }
    platform::sdl::DesktopConfig config;
    config.vsync = false;
    config.audio = false;
    std::string error;
    auto desktop = platform::sdl::Desktop::Create(config, error);
    if (!desktop) {
        std::fprintf(stderr, "frame_time: %s\n", error.c_str());
        return 1;
    }
    engine::World world;
    desktop->Attach(world, nullptr);
    content::DemoSceneOptions options;
    content::UseLevel(*load.attacks, options);
    options.ballsPerChain = balls;
    options.speed = 0.6f;
    content::BuildDemoScene(world, options);
    // Warm up: every image painted, every label rendered, caches full.
    while (desktop->renderer().PaintAhead(100)) {
    }
    for (int i = 0; i < 60; ++i) {
        world.Step();
        desktop->Draw(world);
        desktop->Present();
    }
    std::vector<double> thread, process, wall;
    for (int i = 0; i < frames; ++i) {
        const double t0 = Seconds(CLOCK_THREAD_CPUTIME_ID), p0 = Seconds(CLOCK_PROCESS_CPUTIME_ID),
                     w0 = Seconds(CLOCK_MONOTONIC);
        world.Step();
        desktop->Draw(world);
        desktop->Present();
        thread.push_back((Seconds(CLOCK_THREAD_CPUTIME_ID) - t0) * 1e3);
        process.push_back((Seconds(CLOCK_PROCESS_CPUTIME_ID) - p0) * 1e3);
        wall.push_back((Seconds(CLOCK_MONOTONIC) - w0) * 1e3);
    }
    std::printf("renderer %s, video %s, %zu paths x %d balls, %d draws per frame, %d frames\n", desktop->rendererName(),
                SDL_GetCurrentVideoDriver(), options.pathNodes.size(), balls, desktop->renderer().drawCount(), frames);
    Report("main thread CPU", thread);
    Report("process CPU", process);
    Report("wall", wall);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
