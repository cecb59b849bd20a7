#include "cli.h"

#include <algorithm>
#include <cstdio>

#include "command.h"

namespace app {

const CLI::Validator kNotEmpty(
    [](std::string& value) {
        return value.empty() ? std::string("must not be empty") : std::string();
    },
    "");

std::optional<int> ParseArgs(CLI::App& cli, std::vector<std::string> args) {
    // CLI11 takes a vector of arguments last-first.
    std::reverse(args.begin(), args.end());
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

}  // namespace app
