#pragma once
// Reading level configurations. A level is the asset "levels/Level_<n>.json" (found through the
// World's asset source); its JSON object uses the configuration's own field names (attacks.h) and
// absent fields keep their defaults. Nothing here throws: every fault in a file comes back as a
// problem naming the file and the field, e.g.
//   Level_3.json: attacks[2].listBalls: piece 1 "3ix" has no digit after "i"
// Every number has a range a level can be played with, and the file's size, its nesting and
// its lists are bounded, so a hostile or mistyped file is refused before the game computes with
// it (a wave of two billion balls is no level).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/attacks.h"
#include "engine/resources.h"

namespace beadline {

struct LevelProblem {
    std::string file;   // "Level_3.json", or the path a tool was given
    std::string field;  // "attacks[2].listBalls"; empty for a fault of the whole file
    std::string message;
    /// "file: field: message" (or "file: message").
    std::string ToString() const;
};

struct LevelLoad {
    /// The configuration, present exactly when there are no problems.
    std::optional<Attacks> attacks;
    /// Faults that make the level unplayable: bad JSON, wrong field types, bad paths, bad ball
    /// lists, special-ball counts a random wave has no room for.
    std::vector<LevelProblem> problems;
    /// Things a designer should know that do not stop the level (unknown fields, ignored).
    std::vector<LevelProblem> warnings;
    bool ok() const { return problems.empty(); }
};

class LevelLoader {
  public:
    /// The largest level file read; shipped levels are a few kilobytes.
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
    /// How deep arrays and objects may nest, extras included (values are copied and printed
    /// recursively; shipped levels nest four deep).
    static constexpr int MAX_NESTING = 32;
    /// Nodes of one path. The window's track picture costs memory per node, and a path needs
    /// only a few dozen: shipped levels have at most 27.
    static constexpr int MAX_PATH_NODES = 100;
    /// Waves of one level, and balls of one wave (random or listed).
    static constexpr int MAX_WAVES = 100;
    static constexpr int MAX_WAVE_BALLS = 500;
    /// Nodes and the cannon stay within this distance of the centre on every axis (the field
    /// is about 2.8 by 5).
    static constexpr double MAX_COORDINATE = 50.0;
    /// A level timer's seconds, and its bonus-time pick-ups: how many places, and how far from
    /// the centre (inside the visible field, where a ball can hit them).
    static constexpr int MIN_TIMER_SECONDS = 10;
    static constexpr int MAX_TIMER_SECONDS = 3600;
    static constexpr int MAX_TIMER_PLACES = 16;
    static constexpr double MAX_TIMER_PLACE = 2.55;
    /// Bosses, and entries of each other list of field objects, in one level.
    static constexpr int MAX_FIELD_OBJECTS = 50;

    /// "Level_" + the level number in plain decimal: 12 → "Level_12".
    static std::string LevelName(int level);
    /// The asset holding a level: "Level_12" → "levels/Level_12.json".
    static std::string AssetName(std::string_view levelName);
    /// Loads the level asset `levelName` ("Level_12") from `source`; a missing asset or a name that
    /// is not a plain level name is a problem too.
    static LevelLoad Load(const engine::AssetSource& source, std::string_view levelName);
    /// Reads and checks one configuration; `file` only labels the problems.
    static LevelLoad Parse(std::string_view text, std::string_view file);
};

}  // namespace beadline
