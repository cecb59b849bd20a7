#pragma once
// Asset lookup by name. Game code asks for text assets by a relative, '/'-separated name such as
// "levels/Level_12.json" and never sees where they are stored: the front end installs a source
// (a directory on disk, or memory in tests) in the World's services.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetSource {
  public:
    virtual ~AssetSource() = default;
    /// The asset's text, or nothing when there is no such asset (or the name is not valid).
    virtual std::optional<std::string> ReadText(std::string_view name) const = 0;
    /// Names of the assets directly inside `folder` ("levels" → "levels/Level_1.json", …),
    /// sorted; empty when the folder does not exist.
    virtual std::vector<std::string> List(std::string_view folder) const = 0;
};

/// A valid asset name: one or more '/'-separated parts of letters, digits, '_', '-' and '.', none
/// of them "." or "..". Anything else (absolute names, backslashes, parent steps) never reaches
/// a storage backend.
bool IsValidAssetName(std::string_view name);

/// Assets held in memory (tests, generated content).
class MemoryAssetSource final : public AssetSource {
  public:
    void Set(std::string name, std::string text) { assets_[std::move(name)] = std::move(text); }
    std::optional<std::string> ReadText(std::string_view name) const override;
    std::vector<std::string> List(std::string_view folder) const override;

  private:
    std::map<std::string, std::string, std::less<>> assets_;
};

}  // namespace engine
