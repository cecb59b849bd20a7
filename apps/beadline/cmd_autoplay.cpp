// beadline autoplay --level NAME|FILE --seed N [--seconds S]: the bot plays one level headless
// through the player's input path and the run's summary is printed.
#include <cstdio>
#include <string>

#include "assets.h"
#include "autoplay_bot.h"
#include "cli.h"
#include "command.h"
#include "headless_level.h"
#include "level/level_loader.h"
#include "level_check.h"
#include "platform/native/directory_assets.h"

namespace app {
namespace {

bool LooksLikeFile(const std::string& arg) {
    return arg.find('/') != std::string::npos ||
           (arg.size() > 5 && arg.compare(arg.size() - 5, 5, ".json") == 0);
}

int RunAutoplay(std::vector<std::string> args) {
    CLI::App cli{"Let the bot play a level headless and print the run's summary.", "autoplay"};
    std::string level, assets;
    std::uint64_t seed = 1;
    double seconds = 900.0;
    cli.add_option("--level", level, "Level name (Level_3) or level file")->required();
    cli.add_option("--seed", seed, "Seed of the run's random source")->required();
    cli.add_option("--seconds", seconds, "Game seconds before the run is stopped")
        ->check(CLI::PositiveNumber);
    cli.add_option("--assets", assets, "Assets folder (holds levels/)");
    if (const auto exit = ParseArgs(cli, std::move(args))) return *exit;

    beadline::LevelLoad load;
    std::string name = level;
    if (LooksLikeFile(level)) {
        load = LoadLevelFile(level);
    } else {
        const AssetsDir dir = FindAssets(assets);
        if (!dir.dir) {
            std::fprintf(stderr, "beadline autoplay: %s\n", dir.error.c_str());
            return 1;
        }
        load = beadline::LevelLoader::Load(platform::DirectoryAssetSource(*dir.dir), level);
    }
    for (const auto& p : load.problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
    if (!load.attacks) return 1;

    HeadlessLevel run(*load.attacks, name, seed);
    AutoplayBot bot(run.world);
    const auto frames = static_cast<long>(seconds * 60.0);
    for (long f = 0; f < frames && !run.Finished(); ++f) {
        bot.BeforeStep();
        run.Step();
    }
    std::printf("%s\n", run.Summary(bot.shots()).ToString().c_str());
    return 0;
}

const Registration registration{{"autoplay",
                                 "autoplay --level NAME|FILE --seed N [--seconds S]: let the bot "
                                 "play a level headless",
                                 RunAutoplay}};

}  // namespace
}  // namespace app
