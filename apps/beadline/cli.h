#pragma once
// Option parsing shared by the subcommands (CLI11 underneath).
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace app {

/// Parses `args` (without program and command names). Returns an exit code when the command must
/// stop: 0 after --help (help on stdout), kUsageError after a bad command line (the error and the
/// usage on stderr). Returns nothing when the command should go on.
std::optional<int> ParseArgs(CLI::App& cli, std::vector<std::string> args);

/// Refuses an empty value: `--data-dir ""` must not quietly stand for the default folder.
extern const CLI::Validator kNotEmpty;

}  // namespace app
