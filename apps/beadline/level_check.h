#pragma once
// The headless level check behind `beadline levels check` and, until the window exists, `play`.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/level_loader.h"

namespace app {

struct LevelCheckSummary {
    int checked = 0;
    int bad = 0;
    int warned = 0;     // levels with at least one warning (bad or not)
    std::string error;  // a fault of the check itself (no levels to check); counts as bad
    bool ok() const { return bad == 0 && error.empty(); }
    /// ok(), and with `strict` no warnings either.
    bool ok(bool strict) const { return ok() && !(strict && warned > 0); }
    /// "2 levels checked, all good" / "3 levels checked, 1 bad, 2 with warnings".
    std::string ToString() const;
};

/// Checks every level shipped in `assets`/levels (Level_<n>.json, in level order). One line per
/// problem (and per warning, prefixed "warning: ") goes to `out`; the warnings include the
/// layout of the level's paths on the screen (core/level_layout.h).
LevelCheckSummary CheckShippedLevels(const std::filesystem::path& assets, std::FILE* out);
/// Reads and checks one level file given by path; an unreadable or oversized file is a problem
/// too. `text`, when given, receives what was read.
beadline::LevelLoad LoadLevelFile(const std::string& path, std::string* text = nullptr);
/// Checks the given files; problems are labelled with each path as given.
LevelCheckSummary CheckLevelFiles(const std::vector<std::string>& files, std::FILE* out);

}  // namespace app
