/*
 * Checks asset names part by part and serves assets from a map in memory, where folders exist only
 * as prefixes of the full names.
 */
#include "engine/resources.h"

#include <algorithm>

namespace engine {

bool IsValidAssetName(std::string_view name) {
    if (name.empty()) return false;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = std::min(name.find('/', begin), name.size());
        const std::string_view part = name.substr(begin, end - begin);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        if (end == name.size()) return true;
        // After a trailing slash begin equals the size, so the next part is empty and the name is
        // refused: "a/" fails just as "a//b" does.
        begin = end + 1;
    }
}

std::optional<std::string> MemoryAssetSource::ReadText(std::string_view name) const {
    auto it = assets_.find(name);
    if (it == assets_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> MemoryAssetSource::List(std::string_view folder) const {
    // The slash keeps folder "a" from matching "ab/c". With "a/b" and "a/c/d" stored, listing "a"
    // gives only "a/b", as a full name.
    const std::string prefix = std::string(folder) + "/";
    std::vector<std::string> out;
    for (const auto& [name, text] : assets_)
        if (name.compare(0, prefix.size(), prefix) == 0 &&
            name.find('/', prefix.size()) == std::string::npos)
            out.push_back(name);
    return out;
}

}  // namespace engine
