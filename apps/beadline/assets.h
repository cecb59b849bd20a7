#pragma once
// Where the executable finds its assets folder (the one holding levels/), wherever it is started
// from. Tried in order: --assets DIR; beside the executable (../share/beadline/assets, then
// assets/); the install prefix; the source tree it was built from.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct AssetsDir {
    std::optional<std::filesystem::path> dir;
    std::string error;  // why none was found, for the user
};

/// `override` is the --assets value, empty when not given. A given folder must exist.
AssetsDir FindAssets(const std::string& override);

}  // namespace app
