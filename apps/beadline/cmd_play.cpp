// beadline play (what `beadline` alone runs). Until the game window exists this is the headless
// check of every shipped level, with a one-line summary.
#include <cstdio>

#include "assets.h"
#include "cli.h"
#include "command.h"
#include "level_check.h"

namespace app {
namespace {

int RunPlay(std::vector<std::string> args) {
    CLI::App cli{"Start the game.", "play"};
    std::string assets;
    cli.add_option("--assets", assets, "Assets folder (holds levels/)");
    if (const auto exit = ParseArgs(cli, std::move(args))) return *exit;

    const AssetsDir dir = FindAssets(assets);
    if (!dir.dir) {
        std::fprintf(stderr, "beadline: %s\n", dir.error.c_str());
        return 1;
    }
    const LevelCheckSummary summary = CheckShippedLevels(*dir.dir, stderr);
    std::printf("beadline: %s (%s)\n", summary.ToString().c_str(), dir.dir->string().c_str());
    return summary.ok() ? 0 : 1;
}

const Registration registration{{"play", "start the game (the default command)", RunPlay}};

}  // namespace
}  // namespace app
