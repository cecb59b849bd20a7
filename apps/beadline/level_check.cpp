/*
 * Loads level files, prints what is wrong with them and counts the results. The shipped check
 * finds its files by listing the assets folder, and the other takes paths from the caller; both
 * end in Report, which does the printing and counting for one level. LoadLevelFile is also usable
 * alone and turns a failed read into an ordinary level problem, so its callers handle one kind of
 * result.
 */
#include "level_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "core/level_layout.h"
#include "core/level_loader.h"
#include "platform/native/directory_assets.h"
#include "platform/native/text_file.h"

namespace app {
namespace {

using beadline::LevelLoad;
using beadline::LevelLoader;

// Prints the findings of one file, its layout's too when it reads, and counts it.
void Report(LevelLoad load, std::string_view file, std::FILE* out, LevelCheckSummary& summary) {
    // A level can count as both bad and warned. The load is taken by value because layout warnings
    // are added to it before printing.
    ++summary.checked;
    if (load.attacks)
        for (auto& w : beadline::LevelLayout::Check(*load.attacks, file))
            load.warnings.push_back(std::move(w));
    for (const auto& w : load.warnings) std::fprintf(out, "warning: %s\n", w.ToString().c_str());
    for (const auto& p : load.problems) std::fprintf(out, "%s\n", p.ToString().c_str());
    if (!load.ok()) ++summary.bad;
    if (!load.warnings.empty()) ++summary.warned;
}

// The level number of "levels/Level_<n>.json", or nothing for any other asset.
std::optional<int> LevelNumber(const std::string& asset) {
    const std::string prefix = "levels/Level_", suffix = ".json";
    // The strict size test leaves at least one character between prefix and suffix, which makes
    // digits[0] below valid. "levels/Level_3.json" has 19 characters against 13 + 5, so one digit
    // remains.
    if (asset.size() <= prefix.size() + suffix.size() || asset.rfind(prefix, 0) != 0 ||
        asset.compare(asset.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string digits =
        asset.substr(prefix.size(), asset.size() - prefix.size() - suffix.size());
    // Plain decimal without leading zeros, as level names are written.
    if (digits.size() > 6 || (digits[0] == '0' && digits.size() > 1) ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(digits);
}

}  // namespace

// An error of the check replaces the counts. One level with only a warning gives "1 level checked,
// 1 with warnings".
std::string LevelCheckSummary::ToString() const {
    if (!error.empty()) return error;
    const char* noun = checked == 1 ? "level" : "levels";
    if (bad == 0 && warned == 0) return fmt::format("{} {} checked, all good", checked, noun);
    return fmt::format("{} {} checked{}{}", checked, noun,
                       bad == 0 ? "" : fmt::format(", {} bad", bad),
                       warned == 0 ? "" : fmt::format(", {} with warnings", warned));
}

LevelCheckSummary CheckShippedLevels(const std::filesystem::path& assets, std::FILE* out) {
    const platform::DirectoryAssetSource source(assets);
    std::vector<std::pair<int, std::string>> levels;
    for (const std::string& asset : source.List("levels"))
        if (const std::optional<int> n = LevelNumber(asset)) levels.emplace_back(*n, asset);
    // Sorts by number first, so Level_2 comes before Level_10, which plain name order would
    // reverse.
    std::sort(levels.begin(), levels.end());

    LevelCheckSummary summary;
    // Finding nothing is an error, so a wrong folder does not pass as a good one.
    if (levels.empty()) {
        summary.error = fmt::format("no Level_<n>.json files in {}", (assets / "levels").string());
        return summary;
    }
    for (const auto& [n, asset] : levels)
        Report(LevelLoader::Load(source, LevelLoader::LevelName(n)),
               LevelLoader::LevelName(n) + ".json", out, summary);
    return summary;
}

LevelLoad LoadLevelFile(const std::string& path, std::string* text) {
    std::string error;
    const std::optional<std::string> read =
        platform::ReadTextFile(path, LevelLoader::MAX_FILE_BYTES, error);
    if (!read) {
        LevelLoad unreadable;
        unreadable.problems.push_back({path, "", "cannot read the file: " + error});
        return unreadable;
    }
    // Copied before parsing, so the caller gets the text even when the level has problems; after a
    // failed read it is left untouched.
    if (text != nullptr) *text = *read;
    return LevelLoader::Parse(*read, path);
}

LevelCheckSummary CheckLevelFiles(const std::vector<std::string>& files, std::FILE* out) {
    LevelCheckSummary summary;
    for (const std::string& file : files) Report(LoadLevelFile(file), file, out, summary);
    return summary;
}

}  // namespace app
