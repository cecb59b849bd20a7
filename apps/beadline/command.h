#pragma once
// Subcommands of the beadline executable. Each lives in its own file and registers itself with
// a static Registration; main() dispatches by name.
#include <functional>
#include <string>
#include <vector>

namespace app {

struct Command {
    std::string name;
    std::string summary;  // one line for the usage text
    /// args excludes the program and command names; returns the process exit code.
    std::function<int(std::vector<std::string> args)> run;
};

std::vector<Command>& Commands();

struct Registration {
    explicit Registration(Command c) { Commands().push_back(std::move(c)); }
};

/// Exit code for a bad command line (usage printed).
inline constexpr int kUsageError = 2;

}  // namespace app
