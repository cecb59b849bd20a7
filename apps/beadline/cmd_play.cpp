// beadline play (what `beadline` alone runs): the game in its window, a program of its own
// beside this one (BEADLINE_WINDOW_PROGRAM) that this process becomes, with the same id, so
// that the headless commands here load no video, font or audio library. A build without the
// desktop front end runs the headless check of every shipped level instead, with a one-line
// summary.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "assets.h"
#include "cli.h"
#include "command.h"
#include "level_check.h"

namespace app {
namespace {

#ifdef BEADLINE_WINDOW_PROGRAM
// Runs the window program that sits beside this executable with `args`; returns only when it
// cannot be started.
int ExecWindow(const std::vector<std::string>& args) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path window =
        (ec ? std::filesystem::path(".") : self.parent_path()) / BEADLINE_WINDOW_PROGRAM;
    const std::string path = window.string();
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    execv(path.c_str(), argv.data());
    std::fprintf(stderr, "beadline: cannot start the window program %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return 1;
}
#endif

int RunPlay(std::vector<std::string> args) {
#ifdef BEADLINE_WINDOW_PROGRAM
    return ExecWindow(args);
#else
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
#endif
}

const Registration registration{{"play", "start the game (the default command)", RunPlay}};

}  // namespace
}  // namespace app
