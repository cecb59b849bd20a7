/*
 * Turns a level's JSON text into an Attacks configuration, or into a list of everything found
 * wrong with it. Load finds the text by level name and hands it to Parse, which runs two passes
 * through one Reader: first each member is converted by type, then the values are checked against
 * each other. The second pass runs only if the first found no problem, and the configuration is
 * handed out only if both found none. Warnings, such as those for unknown fields, never hold a
 * level back.
 */
#include "level/level_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

#include "level/ball_list.h"
#include "level/paths.h"

namespace beadline {
namespace {

using nlohmann::json;

// The integer test comes first because is_number() is true for integers too: 3 gives "an integer",
// 3.5 gives "a number".
const char* JsonTypeName(const json& v) {
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number";
    return v.type_name();  // "object", "array", "string", "boolean", "null"
}

// A JSON number that converts to a finite float (converting a larger one is undefined).
bool FitsFloat(const json& v) {
    // The comparison is made in double, where a value such as 1e39 is still finite and can be seen
    // to exceed the float maximum of about 3.4e38.
    return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Reads one configuration object, collecting problems instead of stopping at the first.
class Reader {
  public:
    // Keeps a reference to `out`, so the LevelLoad must outlive the Reader; the file name is
    // copied.
    explicit Reader(std::string_view file, LevelLoad& out) : file_(file), out_(out) {}

    void Problem(std::string field, std::string message) {
        out_.problems.push_back({file_, std::move(field), std::move(message)});
    }
    void Warning(std::string field, std::string message) {
        out_.warnings.push_back({file_, std::move(field), std::move(message)});
    }

    // Returns nothing, so that a reader can report and leave in one statement, `return
    // Expect(...)`, with its target unchanged.
    void Expect(const std::string& field, const json& v, const char* what) {
        Problem(field, fmt::format("expected {}, found {}", what, JsonTypeName(v)));
    }

    // A number written with a fraction, even 3.0, is refused here, since the library stores it as
    // floating point.
    void Read(const std::string& field, const json& v, int& out) {
        if (!v.is_number_integer()) return Expect(field, v, "an integer");
        // Unsigned values need their own comparison: 18446744073709551615 read as a signed 64-bit
        // number would become −1 and pass the range test.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() >
                                         static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                   : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                      v.get<std::int64_t>() > std::numeric_limits<int>::max()))
            return Problem(field, "integer out of range");
        out = v.get<int>();
    }
    // Integers are accepted as well, so 2 reads as 2.0.
    void Read(const std::string& field, const json& v, float& out) {
        if (!v.is_number()) return Expect(field, v, "a number");
        if (!FitsFloat(v)) return Problem(field, "number out of range");
        out = v.get<float>();
    }
    void Read(const std::string& field, const json& v, bool& out) {
        if (!v.is_boolean()) return Expect(field, v, "true or false");
        out = v.get<bool>();
    }
    void Read(const std::string& field, const json& v, std::string& out) {
        if (!v.is_string()) return Expect(field, v, "a string");
        out = v.get<std::string>();
    }
    /// [x, y, z] or [x, y] (z = 0).
    bool Read(const std::string& field, const json& v, engine::Vec3& out) {
        // The array test must come before the size test, because an object with two or three
        // members has a fitting size too.
        if (!v.is_array() || v.size() < 2 || v.size() > 3) {
            Expect(field, v, "[x, y, z] or [x, y]");
            return false;
        }
        // Elements are gathered in a local value, so a bad one leaves `out` as it was; with only
        // two elements z stays 0.
        engine::Vec3 p{0.0f};
        for (std::size_t k = 0; k < v.size(); ++k) {
            // The index becomes part of the field name, so a bad y in cannonPosition is reported
            // as "cannonPosition[1]".
            const std::string f = fmt::format("{}[{}]", field, k);
            if (!v[k].is_number()) {
                Expect(f, v[k], "a number");
                return false;
            }
            if (!FitsFloat(v[k])) {
                Problem(f, "number out of range");
                return false;
            }
            p[static_cast<int>(k)] = v[k].get<float>();
        }
        out = p;
        return true;
    }
    void Read(const std::string& field, const json& v, BallShooterEnums::Type& out) {
        // −1 means no type found yet; both branches test for it before the value is cast to the
        // enum.
        int value = -1;
        if (v.is_string()) {
            // Relies on the enum values running from 0 to Down without gaps. Names must match
            // TypeName exactly, including case.
            for (int k = 0; k <= BallShooterEnums::Down; ++k)
                if (v.get<std::string>() == BallShooterEnums::TypeName(BallShooterEnums::Type(k)))
                    value = k;
            if (value < 0)
                return Problem(field, fmt::format("unknown shooter type \"{}\" (Rotate, Up, Down)",
                                                  v.get<std::string>()));
        } else {
            // Tested here, before the int reader does it, so that the message also mentions the
            // type names as a choice.
            if (!v.is_number_integer()) return Expect(field, v, "0, 1, 2 or a shooter type name");
            // An integer too large for int leaves `value` at −1, so the range test below stops it
            // as well.
            Read(field, v, value);
            if (value < 0 || value > BallShooterEnums::Down)
                return Problem(
                    field,
                    fmt::format("must be 0 (Rotate), 1 (Up) or 2 (Down), found {}", v.dump()));
        }
        out = BallShooterEnums::Type(value);
    }

    using Handler = std::function<void(const std::string& field, const json& value)>;

    /// A handler that reads a member into `target`.
    template <class T>
    Handler Into(T& target) {
        // The handler holds the reader and the target by reference, so it may run only while both
        // live; Members calls its handlers before it returns. The type of `target` picks the Read
        // overload.
        return [this, &target](const std::string& field, const json& value) {
            Read(field, value, target);
        };
    }

    /// Runs the handler of every member of `obj`; members without one get a warning.
    void Members(const std::string& prefix, const json& obj,
                 std::initializer_list<std::pair<const char*, Handler>> fields) {
        // The loop follows the members present in the file, so an absent one is no problem and its
        // target keeps its default. The library keeps keys sorted, not in file order, so no
        // handler may depend on another having run; conditions across fields wait for Check.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            // Nested names are joined by dots, as in "attacks[2].ballFrom"; a top-level member has
            // no prefix and gets no leading dot.
            const std::string field = prefix.empty() ? it.key() : prefix + "." + it.key();
            const auto known = std::find_if(fields.begin(), fields.end(),
                                            [&](const auto& f) { return it.key() == f.first; });
            if (known != fields.end())
                known->second(field, it.value());
            else
                Warning(field, "unknown field, ignored");
        }
    }

    void ReadItemConfig(const std::string& field, const json& v, ItemConfig& c) {
        if (!v.is_object()) return Expect(field, v, "an object");
        Members(field, v,
                {{"maxItems", Into(c.maxItems)},
                 {"randomCoef", Into(c.randomCoef)},
                 {"minExplodeBalls", Into(c.minExplodeBalls)},
                 {"gapTime", Into(c.gapTime)}});
    }

    void ReadAttack(const std::string& field, const json& v, Attack& a) {
        if (!v.is_object()) return Expect(field, v, "an object");
        Members(field, v,
                {{"listBalls", Into(a.listBalls)},
                 {"ballFrom", Into(a.ballFrom)},
                 {"ballTo", Into(a.ballTo)},
                 {"delay", Into(a.delay)},
                 {"numHidden", Into(a.numHidden)},
                 {"numBlack", Into(a.numBlack)},
                 {"numGhost", Into(a.numGhost)},
                 {"numStone", Into(a.numStone)}});
    }

    // [x, y, z], or {"position": [...], "rotation": [...]}; a fault is already a problem.
    void ReadCannon(const std::string& field, const json& v, std::optional<Placement>& out) {
        // An explicit null means no placement and is not a problem.
        if (v.is_null()) return out.reset();
        // In the object form, a position or rotation left out keeps the default of Placement.
        Placement p;
        if (v.is_array()) {
            Read(field, v, p.position);
        } else if (v.is_object()) {
            Members(field, v, {{"position", Into(p.position)}, {"rotation", Into(p.rotation)}});
        } else {
            return Expect(field, v, "[x, y, z] or {\"position\", \"rotation\"}");
        }
        // Reached even after a fault inside the value; that does no harm, because a recorded
        // problem keeps Parse from handing out the configuration.
        out = p;
    }

    void ReadPaths(const std::string& field, const json& v, std::vector<NodeList>& out) {
        if (!v.is_array()) return Expect(field, v, "a list of node lists");
        // Makes one list for each entry, faulty ones included, so a path keeps the index it has in
        // the file.
        out.assign(v.size(), {});
        for (std::size_t k = 0; k < v.size(); ++k) {
            const std::string f = fmt::format("{}[{}]", field, k);
            if (!v[k].is_array()) {
                Expect(f, v[k], "a list of nodes");
                continue;
            }
            for (std::size_t n = 0; n < v[k].size(); ++n) {
                engine::Vec3 node{0.0f};
                // A bad node is skipped and reading goes on, so one load reports every bad node.
                // The shortened path never reaches Check, as a problem now exists.
                if (Read(fmt::format("{}[{}]", f, n), v[k][n], node)) out[k].push_back(node);
            }
        }
    }

    void ReadAttacks(const json& root, Attacks& a) {
        auto waves = [&](const std::string& f, const json& m) {
            if (!m.is_array()) return Expect(f, m, "a list of waves");
            // Sized before reading, so that each wave is filled in place and its index matches the
            // one in its field name.
            a.attacks.assign(m.size(), {});
            for (std::size_t k = 0; k < m.size(); ++k)
                ReadAttack(fmt::format("{}[{}]", f, k), m[k], a.attacks[k]);
        };
        auto quad = [&](const std::string& f, const json& m) {
            // Null counts as not given and leaves `quad` at its default.
            if (!m.is_null()) Read(f, m, a.quad);
        };
        auto extras = [&](const std::string& f, const json& m) {
            if (!m.is_object() && !m.is_null()) return Expect(f, m, "an object");
            // Stored as raw JSON, null included; its members are not examined, so unknown names
            // inside it bring no warning.
            a.extras = m;
        };
        Members("", root,
                {{"speed", Into(a.speed)},
                 {"numPaths", Into(a.numPaths)},
                 {"maxSameBalls", Into(a.maxSameBalls)},
                 {"sameBallCoef", Into(a.sameBallCoef)},
                 {"itemConfig", [&](auto& f, auto& m) { ReadItemConfig(f, m, a.itemConfig); }},
                 {"colorball", Into(a.colorball)},
                 {"attacks", waves},
                 {"shooterType", Into(a.shooterType)},
                 {"cannonPosition", [&](auto& f, auto& m) { ReadCannon(f, m, a.cannonPosition); }},
                 {"quad", quad},
                 {"paths", [&](auto& f, auto& m) { ReadPaths(f, m, a.paths); }},
                 {"score", Into(a.score)},
                 {"pointShield", Into(a.pointShield)},
                 {"IsKhien", Into(a.IsKhien)},
                 {"SoLuongKhien", Into(a.SoLuongKhien)},
                 {"time_min", Into(a.time_min)},
                 {"time_max", Into(a.time_max)},
                 {"extras", extras}});
    }

    // Conditions the game relies on but cannot repair during play.
    void Check(const Attacks& a) {
        // Relies on the first pass having found no problem, so each value here is either the
        // file's own or a default.
        const int paths = static_cast<int>(a.paths.size());
        if (a.numPaths < 1 || a.numPaths > 2)
            Problem("numPaths", fmt::format("must be 1 or 2, found {}", a.numPaths));
        if (paths < 1 || paths > 2)
            Problem("paths", fmt::format("a level has 1 or 2 paths, found {}", paths));
        else if (a.numPaths != paths && a.numPaths >= 1 && a.numPaths <= 2)
            Problem("numPaths", fmt::format("is {} but the level has {} path{}", a.numPaths, paths,
                                            paths == 1 ? "" : "s"));
        for (int k = 0; k < paths; ++k) {
            const NodeList& path = a.paths[static_cast<std::size_t>(k)];
            // Counted after merging, so a path that lists two or more nodes can still be too
            // short; the message adds its note only when merging changed the count.
            const std::size_t nodes = MergeRepeatedNodes(path).size();
            if (nodes < 2)
                Problem(fmt::format("paths[{}]", k),
                        fmt::format("a path needs at least 2 nodes, found {}{}", nodes,
                                    nodes == path.size() ? "" : " (repeated nodes count once)"));
        }
        if (a.colorball < 1 || a.colorball > SphereEnums::COLOR_COUNT)
            Problem("colorball", fmt::format("must be 1 to {}, found {}", SphereEnums::COLOR_COUNT,
                                             a.colorball));
        for (std::size_t k = 0; k < a.attacks.size(); ++k) CheckWave(k, a.attacks[k]);
    }

    void CheckWave(std::size_t index, const Attack& w) {
        const std::string field = fmt::format("attacks[{}]", index);
        // For a wave that is not random only the ball list matters: its ball range and special
        // counts are not checked, and each fault in the list becomes a problem of its own.
        if (!w.IsRandom()) {
            for (const std::string& p : ParseBallList(w.listBalls).problems)
                Problem(field + ".listBalls", p);
            return;
        }
        if (w.ballFrom < 1)
            Problem(field + ".ballFrom",
                    fmt::format("a random wave needs at least 1 ball, found {}", w.ballFrom));
        // Equal bounds pass.
        if (w.ballTo < w.ballFrom)
            Problem(field + ".ballTo",
                    fmt::format("is {}, below ballFrom {}", w.ballTo, w.ballFrom));
        // Remembers a negative count so that the sum test is skipped: numHidden = 5 with numBlack
        // = −5 would add up to 0 and hide the real number of specials.
        bool negative = false;
        for (const auto& [name, count] :
             {std::pair{"numHidden", w.numHidden}, std::pair{"numBlack", w.numBlack},
              std::pair{"numGhost", w.numGhost}, std::pair{"numStone", w.numStone}}) {
            if (count < 0) {
                Problem(fmt::format("{}.{}", field, name), "must not be negative");
                negative = true;
            }
        }
        // Special balls go to positions 2…n of a wave of n balls, so the smallest wave
        // (n = ballFrom) has ballFrom − 1 slots for them.
        const int specials = w.numHidden + w.numBlack + w.numGhost + w.numStone;
        // The lower limit of 0 keeps a wave with ballFrom = 0, already reported above, from being
        // described as having −1 slots.
        const int slots = std::max(w.ballFrom - 1, 0);
        // With ballFrom = 5 there are 4 slots: numHidden = 3 and numGhost = 1 just fit, while
        // numGhost = 2 makes 5 and is a problem.
        if (!negative && specials > slots)
            Problem(field, fmt::format("numHidden + numBlack + numGhost + numStone = {}, but a "
                                       "random wave of ballFrom = {} balls has {} slot{} for "
                                       "special balls (positions 2 to n)",
                                       specials, w.ballFrom, slots, slots == 1 ? "" : "s"));
    }

  private:
    std::string file_;
    // Not owned; it belongs to the caller, which reads the problems back from it.
    LevelLoad& out_;
};

}  // namespace

// An empty field marks a problem of the whole file, giving "Level_3.json: invalid JSON: …";
// otherwise the field stands between, as in "Level_3.json: attacks[0].ballTo: is 2, below ballFrom
// 5".
std::string LevelProblem::ToString() const {
    return field.empty() ? fmt::format("{}: {}", file, message)
                         : fmt::format("{}: {}: {}", file, field, message);
}

std::string LevelLoader::LevelName(int level) {
    return "Level_" + std::to_string(level);
}

// Level 7 is named "Level_7" by LevelName and so becomes "levels/Level_7.json".
std::string LevelLoader::AssetName(std::string_view levelName) {
    return fmt::format("levels/{}.json", levelName);
}

LevelLoad LevelLoader::Load(const engine::AssetSource& source, std::string_view levelName) {
    // Problems carry this shorter name, without the "levels/" folder.
    const std::string file = fmt::format("{}.json", levelName);
    const std::string asset = AssetName(levelName);
    std::optional<std::string> text;
    // A slash would make the name point into another folder, so it is refused before the source is
    // asked. A refused name and a missing asset both leave `text` empty and give the same problem.
    if (levelName.find('/') == std::string_view::npos && engine::IsValidAssetName(asset))
        text = source.ReadText(asset);
    if (!text) {
        LevelLoad out;
        out.problems.push_back({file, "", fmt::format("no level asset named \"{}\"", levelName)});
        return out;
    }
    return Parse(*text, file);
}

LevelLoad LevelLoader::Parse(std::string_view text, std::string_view file) {
    LevelLoad out;
    // The reader writes straight into `out`, so the problem tests further down see whatever it has
    // added.
    Reader reader(file, out);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // The library reports "[json.exception.parse_error.101] parse error at line 3, column 5:
        // …"; the bracketed id means nothing to a level designer.
        std::string message = e.what();
        // A message without "] " is kept whole.
        if (const std::size_t close = message.find("] "); close != std::string::npos)
            message.erase(0, close + 2);
        reader.Problem("", "invalid JSON: " + message);
        return out;
    }
    // Valid JSON may still be a list or a bare number; Members needs named members to walk
    // through.
    if (!root.is_object()) {
        reader.Expect("", root, "a JSON object");
        return out;
    }
    Attacks attacks;
    reader.ReadAttacks(root, attacks);
    // Checking values that failed to read would report defaults the designer never wrote, so the
    // cross checks wait until the first pass is without problems.
    if (out.problems.empty()) reader.Check(attacks);
    // Tested again because Check may have added problems; the caller then gets the problems and no
    // configuration.
    if (out.problems.empty()) out.attacks = std::move(attacks);
    return out;
}

}  // namespace beadline
