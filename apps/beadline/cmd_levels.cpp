// beadline levels check [FILES…]: validates level configurations.
#include <cstdio>

#include "assets.h"
#include "cli.h"
#include "command.h"
#include "level_check.h"

namespace app {
namespace {

int RunLevels(std::vector<std::string> args) {
    CLI::App cli{"Level configuration tools.", "levels"};
    // Without a subcommand the parse itself fails and ParseArgs stops the run, so the code below
    // can take "check" as given and never asks whether it was parsed.
    cli.require_subcommand(1);
    CLI::App* check = cli.add_subcommand(
        "check", "Validate level files (no files: every level shipped); exits 1 if any is bad.");
    std::vector<std::string> files;
    std::string assets;
    bool strict = false;
    check->add_option("files", files, "Level files (JSON)");
    check->add_flag("--strict", strict, "Exit 1 on warnings too (layout, unknown fields)");
    check->add_option("--assets", assets, "Assets folder (holds levels/)");
    if (const auto exit = ParseArgs(cli, std::move(args))) return *exit;

    LevelCheckSummary summary;
    // Named files are checked without looking for the assets folder, so --assets matters just when
    // the list is empty.
    if (files.empty()) {
        const AssetsDir dir = FindAssets(assets);
        if (!dir.dir) {
            std::fprintf(stderr, "beadline levels check: %s\n", dir.error.c_str());
            return 1;
        }
        summary = CheckShippedLevels(*dir.dir, stdout);
    } else {
        summary = CheckLevelFiles(files, stdout);
    }
    std::printf("%s\n", summary.ToString().c_str());
    // The summary line is printed whatever the outcome. Strict is passed on here, after the check,
    // so it changes the exit code and not what is reported.
    return summary.ok(strict) ? 0 : 1;
}

const Registration registration{
    {"levels", "levels check [FILES...]: validate level files", RunLevels}};

}  // namespace
}  // namespace app
