/*
 * Runs a CLI11 parse and reduces its outcome to an exit code, or to nothing when the program
 * should carry on. The validators accept by returning an empty string and reject by returning a
 * message, which CLI11 raises as a parse error that ParseArgs prints with the help. Rejected
 * values are quoted through Excerpt, so control bytes don't reach the terminal.
 */
#include "cli.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "command.h"

namespace app {
namespace {

// The whole of `text` as a finite number, or nothing.
std::optional<double> FiniteNumber(const std::string& text) {
    // strtod would skip leading spaces, so they are refused first.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a stale ERANGE would reject a
    // good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The end check refuses "1.5x"; isfinite refuses "inf" and "nan", which strtod accepts.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

CLI::Validator NumberCheck(double lo, double hi, bool aboveLo, const std::string& range) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const std::optional<double> value = FiniteNumber(text);
            if (value && (aboveLo ? *value > lo : *value >= lo) && *value <= hi) return {};
            return fmt::format("must be a number {}, found \"{}\"", range, Excerpt(text));
        },
        "NUMBER " + range);
}

}  // namespace

const CLI::Validator kNotEmpty(
    [](std::string& value) {
        return value.empty() ? std::string("must not be empty") : std::string();
    },
    "");

std::optional<int> ParseArgs(CLI::App& cli, std::vector<std::string> args) {
    // CLI11 takes a vector of arguments last-first.
    std::reverse(args.begin(), args.end());
    // Both help exceptions derive from ParseError, so they must be caught before it.
    try {
        cli.parse(args);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::fputs(cli.help("", CLI::AppFormatMode::All).c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "beadline %s: %s\n\n%s", cli.get_name().c_str(), e.what(),
                     cli.help().c_str());
        return kUsageError;
    }
    return std::nullopt;
}

CLI::Validator NumberIn(double lo, double hi) {
    return NumberCheck(lo, hi, false, fmt::format("from {} to {}", lo, hi));
}

CLI::Validator PositiveUpTo(double hi) {
    return NumberCheck(0.0, hi, true, fmt::format("above 0 and at most {}", hi));
}

CLI::Validator WholeNumberUpTo(std::uint64_t hi) {
    const std::string range = fmt::format("from 0 to {}", hi);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            // Digits only, because strtoull would wrap "-1" to a huge value. The largest 64-bit
            // number has 20 digits, but 99999999999999999999 also fits that length and overflows,
            // which the ERANGE test catches.
            const bool digits =
                !text.empty() && text.size() <= 20 &&
                std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
            errno = 0;
            if (digits && std::strtoull(text.c_str(), nullptr, 10) <= hi && errno != ERANGE)
                return {};
            return fmt::format("must be a whole number {}, found \"{}\"", range, Excerpt(text));
        },
        "INTEGER " + range);
}

std::string Excerpt(std::string_view text, std::size_t max) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < max; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (text.size() > max) out += "...";
    return out;
}

}  // namespace app
