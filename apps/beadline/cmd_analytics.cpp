// beadline analytics: prints the analytics events the game wrote to a data folder, oldest first
// (the rotated file, then the current one), one JSON line each.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "cli.h"
#include "command.h"
#include "platform/native/analytics_file.h"
#include "platform/native/sqlite_preferences.h"

namespace app {
namespace {

constexpr int FAILED = 1;

// Copies a file to stdout; false with the reason printed when it cannot be read.
bool Print(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "analytics: %s: cannot read: %s\n", file.c_str(),
                     std::strerror(errno));
        return false;
    }
    char buffer[1 << 14];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, stdout);
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    if (!ok) std::fprintf(stderr, "analytics: %s: cannot read\n", file.c_str());
    return ok;
}

int Run(std::vector<std::string> args) {
    CLI::App cli{"Prints the analytics events the game logged, one JSON line each.", "analytics"};
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "data folder the game wrote to (default: the game's)")
        ->check(kNotEmpty);
    if (const auto exit = ParseArgs(cli, std::move(args))) return *exit;
    const std::filesystem::path folder =
        dataDir.empty() ? platform::DefaultDataFolder() : std::filesystem::path(dataDir);
    if (folder.empty()) {
        std::fprintf(stderr, "analytics: neither XDG_DATA_HOME nor HOME is set; give --data-dir\n");
        return FAILED;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "analytics: %s: no such data folder\n", folder.c_str());
        return FAILED;
    }
    bool ok = true, any = false;
    for (const auto& file :
         {platform::RotatedAnalyticsFilePath(folder), platform::AnalyticsFilePath(folder)}) {
        if (!std::filesystem::exists(file, ec)) continue;
        any = true;
        ok = Print(file) && ok;
    }
    if (!any) std::fprintf(stderr, "analytics: no events logged in %s yet\n", folder.c_str());
    return ok ? 0 : FAILED;
}

const Registration registration{{"analytics", "print the analytics events the game logged", Run}};

}  // namespace
}  // namespace app
