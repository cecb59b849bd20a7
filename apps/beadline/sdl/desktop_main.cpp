#include "sdl/desktop_main.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>

#include "assets.h"
#include "autoplay_bot.h"
#include "cli.h"
#include "command.h"
#include "content/art_pictures.h"
#include "content/audio_clips.h"
#include "content/scenes.h"
#include "content/screen_fader_object.h"
#include "core/level_loader.h"
#include "core/play_trace.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/world.h"
#include "headless_run.h"
#include "platform/native/analytics_file.h"
#include "platform/native/directory_assets.h"
#include "platform/native/sqlite_preferences.h"
#include "platform/sdl/desktop.h"
#include "services/house_ads.h"
#include "shell/level_controller.h"
#include "shell/music.h"
#include "shell/screen_fader.h"
#include "shooter/ball_shooter.h"
#include "traced_store.h"

namespace app {
namespace {

using beadline::PlayTrace;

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

// The longest scripted screenshot run, in game seconds.
constexpr double MAX_SCRIPT_SECONDS = 3600.0;

struct DesktopOptions {
    std::string screenshot, scene, shots, trace, dataDir, assets, ads;
    std::vector<double> backAt;
    int level = 1;
    double after = 0.0;
    std::uint64_t seed = 0;
    bool software = false, firstFrame = false, autoplay = false;
};

// The trace as JSON lines, flushed line by line so a watcher sees each event as it happens.
// Once a line cannot be written (a full disk, say) tracing stops and Close reports it.
class TraceFile {
  public:
    ~TraceFile() {
        if (file_ == nullptr) return;
        PlayTrace::SetSink({});
        std::fclose(file_);
    }
    bool Open(const std::string& path, std::string& error) {
        file_ = std::fopen(path.c_str(), "w");
        if (file_ == nullptr) {
            error = "--trace " + path + ": cannot write: " + std::strerror(errno);
            return false;
        }
        path_ = path;
        PlayTrace::SetSink([this](const nlohmann::ordered_json& line) {
            if (errno_ != 0) return;
            std::fputs(line.dump().c_str(), file_);
            std::fputc('\n', file_);
            if (std::fflush(file_) != 0 || std::ferror(file_)) errno_ = errno != 0 ? errno : EIO;
        });
        return true;
    }
    /// Closes the file; false with `error` naming it when any line could not be written.
    bool Close(std::string& error) {
        if (file_ == nullptr) return true;
        PlayTrace::SetSink({});
        if (std::fclose(file_) != 0 && errno_ == 0) errno_ = errno != 0 ? errno : EIO;
        file_ = nullptr;
        if (errno_ == 0) return true;
        error = "--trace " + path_ + ": cannot write: " + std::strerror(errno_);
        return false;
    }

  private:
    std::FILE* file_ = nullptr;
    std::string path_;
    int errno_ = 0;  // the reason of the first failed write
};

// Scripted input for a screenshot: taps at world points and back-key presses at game times,
// through the same input queue the window feeds.
class Script {
  public:
    std::vector<ScriptedShot> shots;
    std::vector<double> backAt;

    void BeforeStep(engine::World& world) {
        engine::Input& input = world.input();
        if (releaseIn_ == 0)
            input.QueuePointer({engine::PointerEvent::Kind::Up, input.pointerScreen()});
        if (releaseIn_ >= 0) --releaseIn_;
        const double now = world.time() + 1e-9;
        while (nextShot_ < shots.size() && shots[nextShot_].t <= now) {
            const ScriptedShot& shot = shots[nextShot_++];
            if (const auto control = ScriptedControlPoint(shot, world)) {
                input.QueuePointer({engine::PointerEvent::Kind::Down, *control});
                releaseIn_ = 1;
            } else if (shot.booster >= 0 || shot.hammer) {
                // The level screen has no such control: nothing to press.
            } else if (!shot.swap) {
                Tap(world, engine::Vec3(shot.at, 0.0f));
            } else if (auto* cannon = beadline::BallShooter::instance.get()) {
                Tap(world, cannon->transform().position());
            }
        }
        while (nextBack_ < backAt.size() && backAt[nextBack_] <= now) {
            ++nextBack_;
            input.QueueBack();
        }
    }

  private:
    void Tap(engine::World& world, engine::Vec3 at) {
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) return;
        world.input().QueuePointer({engine::PointerEvent::Kind::Down, camera->WorldToScreen(at)});
        releaseIn_ = 1;
    }
    std::size_t nextShot_ = 0, nextBack_ = 0;
    int releaseIn_ = -1;
};

// How the game's own advertisements fill: --ads, else BEADLINE_ADS, else after a short delay.
std::optional<beadline::AdsFill> AdsFillSetting(const std::string& option, std::string& error) {
    const char* env = std::getenv("BEADLINE_ADS");
    const bool fromOption = !option.empty();
    const std::string text = fromOption ? option : env != nullptr ? env : "fill";
    if (auto fill = beadline::ParseAdsFill(text)) return fill;
    error = std::string(fromOption ? "--ads" : "BEADLINE_ADS") +
            ": expected fill, nofill, failshow or instant, got \"" + text + "\"";
    return std::nullopt;
}

int SceneIndex(const std::string& scene) {
    if (scene == "map") return content::MAP_SCENE;
    if (scene == "level") return content::LEVEL_SCENE;
    return content::HOME_SCENE;
}

}  // namespace

int RunDesktop(std::vector<std::string> args) {
    CLI::App cli{"Start the game in its window.", "play"};
    DesktopOptions o;
    cli.add_option("--screenshot", o.screenshot, "Run in game time, save this PNG and exit");
    cli.add_option("--scene", o.scene, "Scene to start in (default home)")
        ->check(CLI::IsMember({"home", "map", "level"}));
    // Only a level asked for by name becomes the saved choice; a plain start keeps the player's.
    CLI::Option* levelOption =
        cli.add_option("--level", o.level, "Level the level scene plays (and the map's choice)")
            ->check(CLI::Range(1, 9999));
    cli.add_option("--after", o.after, "With --screenshot: game seconds to run first")
        ->check(NumberIn(0.0, MAX_SCRIPT_SECONDS));
    cli.add_option("--shots", o.shots,
                   "With --screenshot: scripted input, lines \"TIME X Y\", \"TIME swap\", "
                   "\"TIME booster ID\" or \"TIME hammer\"")
        ->check(CLI::ExistingFile);
    cli.add_option("--back-at", o.backAt, "With --screenshot: press the back key at these times")
        ->check(NumberIn(0.0, MAX_SCRIPT_SECONDS));
    cli.add_option("--trace", o.trace, "Write the play trace as JSON lines");
    cli.add_option("--data-dir", o.dataDir,
                   "Preference store folder (default: the player's data folder; with "
                   "--screenshot: a fresh one in memory)")
        ->check(kNotEmpty);
    cli.add_option("--seed", o.seed,
                   "Seed of the random source (default: the clock; 1 for a screenshot)")
        ->check(WholeNumberUpTo(std::numeric_limits<std::uint64_t>::max()));
    cli.add_option("--assets", o.assets, "Assets folder (holds levels/)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--ads", o.ads,
                   "How advertisements fill: fill (after a short delay, the default), nofill, "
                   "failshow or instant (also BEADLINE_ADS)");
    cli.add_flag("--software", o.software, "Use SDL's software renderer");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play the level");
    cli.add_flag("--exit-after-first-frame", o.firstFrame,
                 "Print the time to the first presented frame and exit");
    if (const auto exit = ParseArgs(cli, std::move(args))) return *exit;
    const bool screenshot = !o.screenshot.empty();
    if (o.scene.empty()) o.scene = "home";
    std::string adsError;
    const std::optional<beadline::AdsFill> adsFill = AdsFillSetting(o.ads, adsError);
    if (!adsFill) {
        std::fprintf(stderr, "beadline: %s\n", adsError.c_str());
        return kUsageError;
    }

    const AssetsDir dir = FindAssets(o.assets);
    if (!dir.dir) {
        std::fprintf(stderr, "beadline: %s\n", dir.error.c_str());
        return 1;
    }
    auto assets = std::make_shared<platform::DirectoryAssetSource>(*dir.dir);

    // The same game on every screenshot; a new one each time the player starts.
    if (o.seed == 0)
        o.seed = screenshot ? 1 : static_cast<std::uint64_t>(std::random_device{}()) + 1;
    engine::World world(engine::WorldConfig{o.seed, 1.0 / 60.0});
    world.services().assets = assets;
    world.services().ads = std::make_shared<beadline::HouseAds>(*adsFill);
    // The advertisement manager's event lines are for whoever runs the game from a terminal.
    engine::Log().set_level(spdlog::level::info);
    std::filesystem::path data = o.dataDir;
    if (data.empty() && !screenshot && !o.firstFrame) {
        data = platform::DefaultDataFolder();
        if (data.empty())
            std::fprintf(stderr,
                         "beadline: neither XDG_DATA_HOME nor HOME is set; playing "
                         "without saving\n");
    }
    if (!data.empty()) {
        using Store = platform::SqlitePreferences;
        auto store = Store::Open(data, Store::Access::Exclusive);
        if (store->fault() == Store::Fault::InUse) {
            std::fprintf(stderr, "beadline: %s; close it first (or use another --data-dir)\n",
                         store->problem().c_str());
            return 1;
        }
        if (!store->persistent())
            std::fprintf(stderr, "beadline: cannot keep progress in %s; playing without saving\n",
                         data.string().c_str());
        world.services().prefs = std::make_shared<TracedStore>(std::move(store));
        world.services().analytics = std::make_shared<platform::AnalyticsFile>(data);
    }
    if (levelOption->count() > 0) beadline::LevelController::SetCurrentLevel(o.level);

    if (o.scene == "level") {
        // A level that does not load is the player's clear error, before any window opens.
        const int level = beadline::LevelController::GetCurrentLevel();
        const beadline::LevelLoad load =
            beadline::LevelLoader::Load(*assets, beadline::LevelLoader::LevelName(level));
        if (!load.ok()) {
            for (const beadline::LevelProblem& p : load.problems)
                std::fprintf(stderr, "beadline: %s\n", p.ToString().c_str());
            return 1;
        }
    }
    Script script;
    script.backAt = o.backAt;
    std::sort(script.backAt.begin(), script.backAt.end());
    if (!o.shots.empty()) {
        std::string error;
        auto shots = ReadShots(o.shots, error);
        if (!shots) {
            std::fprintf(stderr, "beadline: %s\n", error.c_str());
            return 1;
        }
        script.shots = std::move(*shots);
    }
    TraceFile trace;
    if (std::string error; !o.trace.empty() && !trace.Open(o.trace, error)) {
        std::fprintf(stderr, "beadline: %s\n", error.c_str());
        return 1;
    }

    platform::sdl::DesktopConfig config;
    config.software = o.software;
    config.audio = !screenshot && !o.firstFrame;
    config.fitDisplay = !screenshot;  // the picture is the whole 540 × 960
    config.pictures = content::ArtPictures();
    std::string error;
    std::unique_ptr<platform::sdl::Desktop> desktop = platform::sdl::Desktop::Create(config, error);
    if (!desktop) {
        std::fprintf(stderr, "beadline: %s\n", error.c_str());
        return 1;
    }

    desktop->Attach(world, config.audio ? beadline::GameAudioLibrary() : nullptr);
    // A screenshot is the same picture on any day.
    if (screenshot) world.services().clock = std::make_shared<engine::ManualClock>();
    content::RegisterScenes(world);
    world.LoadSceneNow(SceneIndex(o.scene));
    // The music and sound players and the screen fader, unless the scene's persistent services
    // brought their own.
    if (!beadline::Music::instance) beadline::CreateAudioObject(world);
    if (!beadline::ScreenFader::instance) beadline::CreateScreenFader(world);

    if (o.firstFrame) {
        world.Step();
        desktop->Draw(world);
        desktop->Present();
        std::printf("first-frame-ms %.2f renderer %s\n", MillisSinceLaunch(),
                    desktop->rendererName());
        return 0;
    }
    std::unique_ptr<AutoplayBot> bot;
    if (o.autoplay) bot = std::make_unique<AutoplayBot>(world);
    if (!screenshot) {
        if (bot) desktop->beforeStep = [&bot] { bot->BeforeStep(); };
        const int code = desktop->Run(world);
        if (!trace.Close(error)) {
            std::fprintf(stderr, "beadline: %s\n", error.c_str());
            return 1;
        }
        return code;
    }

    // Game time, not real time: the same picture on every run. Every step is drawn, as in the
    // window, so what the picture shows has been through the renderer all along.
    const int steps = std::max(1, static_cast<int>(std::lround(o.after * 60.0)));
    SDL_Event e;
    for (int i = 0; i < steps && !desktop->quitRequested(); ++i) {
        while (SDL_PollEvent(&e) != 0) {
        }
        script.BeforeStep(world);
        if (bot) bot->BeforeStep();
        world.Step();
        desktop->Draw(world);
        if (i + 1 < steps) desktop->Present();
    }
    if (!desktop->SaveScreenshot(o.screenshot, error) || !trace.Close(error)) {
        std::fprintf(stderr, "beadline: %s\n", error.c_str());
        return 1;
    }
    desktop->Present();
    return 0;
}

}  // namespace app
