#pragma once
// Option parsing shared by the subcommands (CLI11 underneath).
#include <CLI/CLI.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// Parses `args` (without program and command names). Returns an exit code when the command must
/// stop: 0 after --help (help on stdout), kUsageError after a bad command line (the error and the
/// usage on stderr). Returns nothing when the command should go on.
std::optional<int> ParseArgs(CLI::App& cli, std::vector<std::string> args);

/// Refuses an empty value: `--data-dir ""` must not quietly stand for the default folder.
extern const CLI::Validator kNotEmpty;
/// A finite number from `lo` to `hi`. CLI11's own range check lets NaN through and spells an
/// unbounded end in 309 digits; this one names the real range.
CLI::Validator NumberIn(double lo, double hi);
/// A number above 0 and at most `hi`.
CLI::Validator PositiveUpTo(double hi);
/// A whole number from 0 to `hi` in plain digits; CLI11 would turn "-1" into the largest
/// unsigned value.
CLI::Validator WholeNumberUpTo(std::uint64_t hi);

/// At most `max` characters of `text` for an error message, anything unprintable shown as "?"
/// and a cut marked with "...", so a binary or huge input never floods the terminal.
std::string Excerpt(std::string_view text, std::size_t max = 40);

}  // namespace app
