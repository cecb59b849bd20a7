// beadline: the desktop game, and the headless tools tests, bots and benchmarks drive.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "platform/native/mbedtls_crypto.h"

namespace app {

// The list is built on the first call, so a command can be added during static initialisation
// regardless of the order in which source files are initialised.
std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out, "usage: beadline [COMMAND] [OPTIONS]\n\n");
    std::fprintf(out, "With no command, starts the game.\n\ncommands:\n");
    // A copy is sorted, which leaves the registered order alone.
    auto sorted = Commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    for (const Command& c : sorted)
        std::fprintf(out, "  %-14s %s\n", c.name.c_str(), c.summary.c_str());
    std::fprintf(out, "\nbeadline COMMAND --help shows a command's options.\n");
}

// The pointer refers into the shared list, so it holds only while no command is added.
const Command* FindCommand(const std::string& name) {
    for (const Command& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace
}  // namespace app

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::InstallMbedTlsCrypto();  // the preference store's cipher, for every command
    // No command (or only options such as --assets): the game's main job.
    if (args.empty() ||
        (args[0].size() > 1 && args[0][0] == '-' && args[0] != "--help" && args[0] != "-h")) {
        if (const app::Command* play = app::FindCommand("play")) return play->run(args);
        // Usage goes to stderr with an error code here, but to stdout with 0 when it was asked
        // for.
        app::PrintUsage(stderr);
        return app::kUsageError;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        app::PrintUsage(stdout);
        return 0;
    }
    const app::Command* cmd = app::FindCommand(args[0]);
    if (cmd == nullptr) {
        std::fprintf(stderr, "beadline: unknown command '%s'\n\n", args[0].c_str());
        app::PrintUsage(stderr);
        return app::kUsageError;
    }
    // The command's own name is dropped, so it sees only its options.
    return cmd->run(std::vector<std::string>(args.begin() + 1, args.end()));
}
