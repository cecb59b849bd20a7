/*
 * Serves asset texts and folder listings from below a root directory. A name must pass
 * engine::IsValidAssetName before it is joined to the root; a file that cannot be read gives
 * nullopt, and a folder that cannot be opened an empty list.
 */
#include "platform/native/directory_assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

std::optional<std::string> DirectoryAssetSource::ReadText(std::string_view name) const {
    if (!engine::IsValidAssetName(name)) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path file = root_ / std::filesystem::path(std::string(name));
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // For an empty file this sets the fail bit on text, not on in, so the result is an empty
    // string rather than nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::vector<std::string> DirectoryAssetSource::List(std::string_view folder) const {
    std::vector<std::string> out;
    if (!engine::IsValidAssetName(folder)) return out;
    std::error_code ec;
    std::filesystem::directory_iterator it(root_ / std::string(folder), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = std::string(folder) + "/" + it->path().filename().string();
        if (it->is_regular_file(ec) && engine::IsValidAssetName(name)) out.push_back(name);
    }
    // Directory order is unspecified; sorting makes the listing repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace platform
