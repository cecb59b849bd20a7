#pragma once
// Assets read from a directory on disk: asset "levels/Level_1.json" is <root>/levels/Level_1.json.
#include <filesystem>

#include "engine/resources.h"

namespace platform {

class DirectoryAssetSource final : public engine::AssetSource {
  public:
    explicit DirectoryAssetSource(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    std::optional<std::string> ReadText(std::string_view name) const override;
    std::vector<std::string> List(std::string_view folder) const override;

  private:
    std::filesystem::path root_;
};

}  // namespace platform
