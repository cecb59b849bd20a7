// CPU time per frame of the desktop front end: one fixed step (update) plus drawing and
// presenting (render), in the level scene with two chains of many balls each. The level is the
// shipped Level_6 with its two paths replaced by two long serpentines and one wave of BALLS (200)
// balls per path, so both chains are on screen whole: it counts the balls lying wholly inside the
// camera's view every frame and prints the fewest it drew.
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/release/bench/bench_sdl_frame_time [FRAMES]
//   [BALLS]
// Uses the renderer SDL picks (SDL_VIDEODRIVER=dummy: the software renderer, no GL stack).
// Prints the median and 99th percentile of the main thread's CPU time (with its update, drawing
// and presenting parts; presenting starts by running SDL's queue of the frame's commands through
// the driver, shown as its own part), of the whole process's CPU time (a GL driver may rasterise
// on threads of its own) and of wall time, the number of draws per frame, and the peak resident
// memory of the run.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <nlohmann/json.hpp>

#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "content/art_pictures.h"
#include "content/scenes.h"
#include "engine/camera.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "level/main_controller.h"
#include "platform/native/directory_assets.h"
#include "platform/native/mbedtls_crypto.h"
#include "platform/sdl/desktop.h"
#include "shell/level_controller.h"

namespace {

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
    };
    std::printf("%-22s median %.3f ms   p90 %.3f ms   p99 %.3f ms   max %.3f ms\n", what, at(0.5),
                at(0.9), at(0.99), ms.back());
}

// The shipped assets with one level file laid over them.
class OverlayAssets final : public engine::AssetSource {
  public:
    explicit OverlayAssets(std::filesystem::path dir) : base_(std::move(dir)) {}
    engine::MemoryAssetSource top;
    std::optional<std::string> ReadText(std::string_view name) const override {
        if (auto t = top.ReadText(name)) return t;
        return base_.ReadText(name);
    }
    std::vector<std::string> List(std::string_view folder) const override {
        return base_.List(folder);
    }

  private:
    platform::DirectoryAssetSource base_;
};

// Rows across the play field, back and forth, from the top down; the second path runs between
// the rows of the first.
nlohmann::json Serpentine(float offset) {
    // 28 rows of 3.7 units 0.34 apart, the two paths' rows between each other. The smoothed
    // turns bulge about 0.6 beyond the row ends, so every ball stays wholly inside a 9:16 screen
    // (half-width 2.81); about 117 units of path, room for 200 balls and 20 s of rolling.
    nlohmann::json path = nlohmann::json::array();
    for (int row = 0; row < 28; ++row) {
        const float y = 4.62f - 0.34f * static_cast<float>(row) - offset;
        const float a = row % 2 == 0 ? -1.85f : 1.85f;
        path.push_back({a, y});
        path.push_back({-a, y});
    }
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1200;
    const int balls = argc > 2 ? std::atoi(argv[2]) : 200;
    constexpr int LEVEL = 6;
    platform::InstallMbedTlsCrypto();  // the preference store's cipher

    auto assets = std::make_shared<OverlayAssets>(BEADLINE_SOURCE_ASSETS);
    auto text = assets->ReadText("levels/Level_6.json");
    if (!text) {
        std::fprintf(stderr, "frame_time: no levels/Level_6.json under %s\n",
                     BEADLINE_SOURCE_ASSETS);
        return 1;
    }
    nlohmann::json level = nlohmann::json::parse(*text);
    level["paths"] = {Serpentine(0.0f), Serpentine(0.17f)};
    level["speed"] = 4.0;  // a fast entry; slowed once both chains are in whole
    level["attacks"] = {{{"numHidden", 0},
                         {"numBlack", 0},
                         {"numGhost", 0},
                         {"numStone", 0},
                         {"listBalls", ""},
                         {"ballFrom", balls},
                         {"ballTo", balls},
                         {"delay", 0}}};
    level["cannonPosition"] = {0, -4.3, 0};
    assets->top.Set("levels/Level_6.json", level.dump());

    platform::sdl::DesktopConfig config;
    config.vsync = false;
    config.audio = false;
    config.pictures = content::ArtPictures();
    std::string error;
    auto desktop = platform::sdl::Desktop::Create(config, error);
    if (!desktop) {
        std::fprintf(stderr, "frame_time: %s\n", error.c_str());
        return 1;
    }
    engine::World world(engine::WorldConfig{1, 1.0 / 60.0});
    world.services().assets = assets;
    desktop->Attach(world, nullptr);
    beadline::LevelController::SetCurrentLevel(LEVEL);
    content::RegisterScenes(world);
    world.LoadSceneNow(content::LEVEL_SCENE);
    // Warm up: what the frames show painted and rendered, and both chains in whole.
    // The fewer of the two chains' balls lying wholly inside the camera's view.
    auto ballsOnScreen = [] {
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) return std::size_t{0};
        const engine::Vec2 half = camera->HalfExtents();
        const engine::Vec3 centre = camera->transform().position();
        std::size_t least = 0;
        bool first = true;
        if (auto* driver = beadline::MainController::instance.get())
            for (auto& chain : driver->sphereControllers) {
                std::size_t n = 0;
                if (chain)
                    for (auto& ref : chain->spheres)
                        if (const beadline::Sphere* ball = ref.get()) {
                            const engine::Vec3 p = ball->transform().position() - centre;
                            if (std::abs(p.x) + beadline::Sphere::RADIUS <= half.x &&
                                std::abs(p.y) + beadline::Sphere::RADIUS <= half.y)
                                ++n;
                        }
                least = first ? n : std::min(least, n);
                first = false;
            }
        return least;
    };
    // The game slows an entering wave down after a few seconds: a chain is held at the entry
    // speed until it holds all its balls, and then rolls at a calm pace, so that neither reaches
    // the hole while the other comes in.
    auto holdEntrySpeed = [balls] {
        if (auto* driver = beadline::MainController::instance.get())
            for (auto& chain : driver->sphereControllers)
                if (chain) {
                    const bool in = chain->spheres.size() >= static_cast<std::size_t>(balls);
                    chain->defaultSpeed = in ? 0.3f : 4.0f;
                    for (auto& ref : chain->spheres)
                        if (beadline::Sphere* ball = ref.get())
                            ball->speed = in ? std::min(ball->speed, 0.3f) : 4.0f;
                }
    };
    for (int i = 0; i < 60 * 60 && (i < 120 || ballsOnScreen() < static_cast<std::size_t>(balls));
         ++i) {
        holdEntrySpeed();
        world.Step();
        desktop->Draw(world);
        desktop->Present();
    }
    holdEntrySpeed();  // both chains in: from here on they roll at a calm pace
    std::vector<double> flush, thread, process, wall, update, draw, present;
    std::size_t fewest = ballsOnScreen();
    for (int i = 0; i < frames; ++i) {
        const double t0 = Seconds(CLOCK_THREAD_CPUTIME_ID), c0 = Seconds(CLOCK_PROCESS_CPUTIME_ID),
                     w0 = Seconds(CLOCK_MONOTONIC);
        world.Step();
        update.push_back((Seconds(CLOCK_THREAD_CPUTIME_ID) - t0) * 1e3);
        const double d0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        desktop->Draw(world);
        const double p0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        SDL_RenderFlush(desktop->sdlRenderer());
        flush.push_back((Seconds(CLOCK_THREAD_CPUTIME_ID) - p0) * 1e3);
        desktop->Present();
        const double p1 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        draw.push_back((p0 - d0) * 1e3);
        present.push_back((p1 - p0) * 1e3);
        thread.push_back((p1 - t0) * 1e3);
        process.push_back((Seconds(CLOCK_PROCESS_CPUTIME_ID) - c0) * 1e3);
        wall.push_back((Seconds(CLOCK_MONOTONIC) - w0) * 1e3);
        fewest = std::min(fewest, ballsOnScreen());
    }
    std::printf(
        "renderer %s, video %s, 2 chains, at least %zu balls each wholly on screen throughout, "
        "%d draws in %d "
        "batches per frame, %d frames\n",
        desktop->rendererName(), SDL_GetCurrentVideoDriver(), fewest,
        desktop->renderer().drawCount(), desktop->renderer().batchCount(), frames);
    Report("main thread CPU", thread);
    Report("  of which update", update);
    Report("  of which drawing", draw);
    Report("  of which presenting", present);
    Report("    of which commands", flush);
    Report("process CPU", process);
    Report("wall", wall);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
