#include "sdl/desktop_main.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "assets.h"
#include "cli.h"
#include "command.h"
#include "content/demo_scene.h"
#include "engine/audio_clips.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "platform/native/directory_assets.h"
#include "platform/sdl/desktop.h"

namespace app {
namespace {

// Milliseconds since BEADLINE_T0 (nanoseconds since the epoch, set by the cold-start script),
// else since this process's clock started.
double MillisSinceLaunch() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    if (const char* t0 = std::getenv("BEADLINE_T0")) {
        const double start = std::strtod(t0, nullptr);
        return (static_cast<double>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) -
                start) /
               1e6;
    }
    return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

}  // namespace

int RunDesktop(std::vector<std::string> args) {
    CLI::App cli{"Start the game in its window.", "play"};
    std::string screenshot, scene = "level", shots, assets;
    int level = 1;
    double after = 0.0;
    bool software = false, firstFrame = false;
    cli.add_option("--screenshot", screenshot, "Render, save this PNG and exit");
    cli.add_option("--scene", scene, "Scene for the screenshot")
        ->check(CLI::IsMember({"home", "map", "level"}));
    cli.add_option("--level", level, "Level number")->check(CLI::Range(1, 9999));
    cli.add_option("--after", after, "Seconds of game time to run before the screenshot")
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_option("--shots", shots, "Scripted shots to play before the screenshot")
        ->check(CLI::ExistingFile);
    cli.add_option("--assets", assets, "Assets folder (holds levels/)")
        ->check(CLI::ExistingDirectory);
    cli.add_flag("--software", software, "Use SDL's software renderer");
    cli.add_flag("--exit-after-first-frame", firstFrame,
                 "Print the time to the first presented frame and exit");
    if (const auto exit = ParseArgs(cli, std::move(args))) return *exit;
    const AssetsDir dir = FindAssets(assets);
    if (!dir.dir) {
        std::fprintf(stderr, "beadline: %s\n", dir.error.c_str());
        return 1;
    }
    // A level that does not load is the player's clear error, before any window opens.
    const platform::DirectoryAssetSource source(*dir.dir);
    const beadline::LevelLoad load =
        beadline::LevelLoader::Load(source, beadline::LevelLoader::LevelName(level));
    if (!load.ok()) {
        for (const beadline::LevelProblem& p : load.problems)
            std::fprintf(stderr, "beadline: %s\n", p.ToString().c_str());
        return 1;
    }

    platform::sdl::DesktopConfig config;
    config.software = software;
    config.audio = screenshot.empty() && !firstFrame;
    std::string error;
    std::unique_ptr<platform::sdl::Desktop> desktop = platform::sdl::Desktop::Create(config, error);
    if (!desktop) {
        std::fprintf(stderr, "beadline: %s\n", error.c_str());
        return 1;
    }

    content::DemoSceneOptions demo;
    demo.level = level;
    content::UseLevel(*load.attacks, demo);
    engine::World world;
    desktop->Attach(world, std::make_shared<engine::AudioClipLibrary>());
    world.RegisterScene(0, "demo", [demo](engine::World& w) { content::BuildDemoScene(w, demo); });
    world.LoadSceneNow(0);

    if (firstFrame) {
        world.Step();
        desktop->Draw(world);
        desktop->Present();
        std::printf("first-frame-ms %.2f renderer %s\n", MillisSinceLaunch(),
                    desktop->rendererName());
        return 0;
    }
    if (screenshot.empty()) return desktop->Run(world);

    // Game time, not real time: the same picture on every run.
    const int steps = std::max(1, static_cast<int>(std::lround(after * 60.0)));
    SDL_Event e;
    for (int i = 0; i < steps; ++i) {
        while (SDL_PollEvent(&e) != 0) {
        }
        world.Step();
    }
    desktop->Draw(world);
    if (!desktop->SaveScreenshot(screenshot, error)) {
        std::fprintf(stderr, "beadline: %s\n", error.c_str());
        return 1;
    }
    desktop->Present();
    return 0;
}

namespace {
// Until the level engineer's play command carries the window.
const Registration registration{
    {"play", "start the game in its window (the default command)", RunDesktop}};
}  // namespace

}  // namespace app
