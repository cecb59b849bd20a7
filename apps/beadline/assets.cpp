/*
 * A folder named by the caller settles the search, accepted or refused with no fallback; otherwise
 * the first candidate that contains a levels directory wins.
 */
#include "assets.h"

#include <system_error>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

bool HoldsLevels(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "levels", ec);
}

// Follows Linux's link to the running program. If the link can't be read the path is empty, and
// FindAssets leaves out both candidates beside the executable.
fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

AssetsDir FindAssets(const std::string& override) {
    std::error_code ec;
    if (!override.empty()) {
        // Unlike the candidates below, a given folder is not checked for levels/.
        if (!fs::is_directory(override, ec))
            return {std::nullopt, "--assets " + override + ": no such folder"};
        return {fs::path(override), {}};
    }
    std::vector<fs::path> candidates;
    if (const fs::path exe = ExecutableDir(); !exe.empty()) {
        candidates.push_back(exe / ".." / "share" / "beadline" / "assets");
        candidates.push_back(exe / "assets");
    }
#ifdef BEADLINE_INSTALL_ASSETS
    candidates.emplace_back(BEADLINE_INSTALL_ASSETS);
#endif
#ifdef BEADLINE_SOURCE_ASSETS
    candidates.emplace_back(BEADLINE_SOURCE_ASSETS);
#endif
    // Order decides between several matches; canonicalising removes the ".." from the first
    // candidate.
    for (const fs::path& dir : candidates)
        if (HoldsLevels(dir)) return {fs::weakly_canonical(dir, ec), {}};
    return {std::nullopt,
            "no assets folder found beside the executable, in the install prefix or in the "
            "source tree; give one with --assets DIR"};
}

}  // namespace app
