/*
 * Turns the text of a level file into an Attacks value, or into a list of named problems when it
 * breaks a rule. LevelLoader::Load fetches the text and Parse runs the stages in order: size,
 * syntax and nesting, then Reader::ReadAttacks for the members one by one, then Reader::Check for
 * rules that join several members. A stage runs only when the ones before it found no problem, so
 * Check can rely on values that were read whole and in range. The Reader's functions append to one
 * shared LevelLoad; its problem list doubles as the failure flag, while warnings let the level
 * through.
 */
#include "core/level_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

#include "core/ball_list.h"
#include "core/field_settings.h"
#include "core/paths.h"
#include "engine/math.h"

namespace beadline {
namespace {

using nlohmann::json;

// Integers are asked for first because is_number() is true for them too.
const char* JsonTypeName(const json& v) {
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number";
    return v.type_name();  // "object", "array", "string", "boolean", "null"
}

// Whether an integer member lies in lo…hi (members beyond 64 bits signed never do).
bool IntegerWithin(const json& v, std::int64_t lo, std::int64_t hi) {
    // The parser keeps non-negative integers as unsigned, and a signed read of 9223372036854775808
    // would come out negative. Comparing as unsigned avoids that but requires `hi` to be 0 or
    // more; a `lo` of 0 or less holds for each unsigned value and is not cast.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi) &&
               (lo <= 0 || v.get<std::uint64_t>() >= static_cast<std::uint64_t>(lo));
    return v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
}

std::string RangeMessage(int lo, int hi, const json& v) {
    // Neighbouring bounds read as a choice: 1 and 2 with the value 3 give "must be 1 or 2, found
    // 3", while 0 and 100 give "must be 0 to 100".
    return hi == lo + 1 ? fmt::format("must be {} or {}, found {}", lo, hi, v.dump())
                        : fmt::format("must be {} to {}, found {}", lo, hi, v.dump());
}

std::string RangeMessage(double lo, double hi, const json& v) {
    return fmt::format("must be {} to {}, found {}", lo, hi, v.dump());
}

// The degrees of a rotation, either way round.
constexpr double MAX_DEGREES = 360.0;

// Reads one configuration object, collecting problems instead of stopping at the first.
class Reader {
  public:
    explicit Reader(std::string_view file, LevelLoad& out) : file_(file), out_(out) {}

    // A problem recorded here keeps the level from being handed out, since Parse tests whether
    // this list is empty; a Warning does not.
    void Problem(std::string field, std::string message) {
        out_.problems.push_back({file_, std::move(field), std::move(message)});
    }
    void Warning(std::string field, std::string message) {
        out_.warnings.push_back({file_, std::move(field), std::move(message)});
    }

    void Expect(const std::string& field, const json& v, const char* what) {
        Problem(field, fmt::format("expected {}, found {}", what, JsonTypeName(v)));
    }

    /// An integer in lo…hi; anything else is a problem and leaves `out` as it was.
    void Read(const std::string& field, const json& v, int& out, int lo, int hi) {
        if (!v.is_number_integer()) return Expect(field, v, "an integer");
        // The range is tested before get<int>(), which would silently cut a 64-bit value down to
        // int.
        if (!IntegerWithin(v, lo, hi)) return Problem(field, RangeMessage(lo, hi, v));
        out = v.get<int>();
    }
    /// A number in lo…hi (JSON has no NaN or infinity).
    bool Read(const std::string& field, const json& v, float& out, double lo, double hi) {
        if (!v.is_number()) {
            Expect(field, v, "a number");
            return false;
        }
        // The double is compared before it is narrowed, because a value such as 1e300 does not fit
        // a float. The bool result tells callers that build larger values, such as the point
        // reader, whether to go on.
        if (!(v.get<double>() >= lo && v.get<double>() <= hi)) {
            Problem(field, RangeMessage(lo, hi, v));
            return false;
        }
        out = v.get<float>();
        return true;
    }
    void Read(const std::string& field, const json& v, bool& out) {
        if (!v.is_boolean()) return Expect(field, v, "true or false");
        out = v.get<bool>();
    }
    void Read(const std::string& field, const json& v, std::string& out) {
        if (!v.is_string()) return Expect(field, v, "a string");
        out = v.get<std::string>();
    }
    /// [x, y, z] or [x, y] (z = 0), every coordinate within ±limit.
    bool Read(const std::string& field, const json& v, engine::Vec3& out, double limit) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) {
            Expect(field, v, "[x, y, z] or [x, y]");
            return false;
        }
        // The coordinates gather in `p` and reach `out` only when each one was read, so a fault in
        // y does not leave half a point behind. With two coordinates z keeps the 0 set here.
        engine::Vec3 p{0.0f};
        for (std::size_t k = 0; k < v.size(); ++k) {
            if (!Read(fmt::format("{}[{}]", field, k), v[k], p[static_cast<int>(k)], -limit, limit))
                return false;
        }
        out = p;
        return true;
    }
    void Read(const std::string& field, const json& v, BallShooterEnums::Type& out) {
        // -1 marks a name that matched nothing. The loop relies on the enumerators running from 0
        // to Down without a gap, so a new type after Down needs this bound, the integer range and
        // the messages changed together.
        int value = -1;
        if (v.is_string()) {
            for (int k = 0; k <= BallShooterEnums::Down; ++k)
                if (v.get<std::string>() == BallShooterEnums::TypeName(BallShooterEnums::Type(k)))
                    value = k;
            if (value < 0)
                return Problem(field, fmt::format("unknown shooter type \"{}\" (Rotate, Up, Down)",
                                                  v.get<std::string>()));
        } else {
            if (!v.is_number_integer()) return Expect(field, v, "0, 1, 2 or a shooter type name");
            if (!IntegerWithin(v, 0, BallShooterEnums::Down))
                return Problem(
                    field,
                    fmt::format("must be 0 (Rotate), 1 (Up) or 2 (Down), found {}", v.dump()));
            value = v.get<int>();
        }
        out = BallShooterEnums::Type(value);
    }

    using Handler = std::function<void(const std::string& field, const json& value)>;

    /// A handler that reads a member into `target`.
    template <class T>
    Handler Into(T& target) {
        // The type of `target` selects the Read overload at compile time. The handler holds
        // references to the reader and the target, so it must not outlive them; here it lasts only
        // for the Members call it is listed in.
        return [this, &target](const std::string& field, const json& value) {
            Read(field, value, target);
        };
    }
    /// A handler that reads a point with every coordinate within ±limit into `target`.
    Handler Into(engine::Vec3& target, double limit) {
        return [this, &target, limit](const std::string& field, const json& value) {
            Read(field, value, target, limit);
        };
    }
    /// A handler that reads a number in lo…hi into `target`.
    template <class T, class Bound>
    Handler Into(T& target, Bound lo, Bound hi) {
        // Both bounds must deduce one type, so a float's limits are written 0.0 and 600.0; 0 with
        // 600.0 would not compile. An int target takes the integer Read, which refuses 2.5 instead
        // of rounding it.
        return [this, &target, lo, hi](const std::string& field, const json& value) {
            Read(field, value, target, lo, hi);
        };
    }

    /// Runs the handler of every member of `obj`; members without one get a warning.
    void Members(const std::string& prefix, const json& obj,
                 std::initializer_list<std::pair<const char*, Handler>> fields) {
        // Handlers run in the order of the object's keys, which nlohmann::json keeps sorted, not
        // in the order of `fields` or of the file, so a handler must not count on another having
        // run. Absent members leave their target at its default, which is why required ones need a
        // contains() test afterwards. `obj` has to be an object, as key() throws on the elements
        // of an array.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            // The path grows with each level: prefix "timer" and key "seconds" give
            // "timer.seconds", while the root's empty prefix gives plain "timer".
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
                {{"maxItems", Into(c.maxItems, 0, 100)},
                 {"randomCoef", Into(c.randomCoef, 0.0, 100.0)},  // percent
                 {"minExplodeBalls", Into(c.minExplodeBalls, 0, LevelLoader::MAX_WAVE_BALLS)},
                 {"gapTime", Into(c.gapTime, 0.0, 3600.0)}});
    }

    // Only single values are judged here. Whether ballTo reaches ballFrom, whether the special
    // balls fit and whether listBalls can be parsed is left to CheckWave, which sees the whole
    // wave.
    void ReadAttack(const std::string& field, const json& v, Attack& a) {
        if (!v.is_object()) return Expect(field, v, "an object");
        Members(field, v,
                {{"listBalls", Into(a.listBalls)},
                 {"ballFrom", Into(a.ballFrom, 0, LevelLoader::MAX_WAVE_BALLS)},
                 {"ballTo", Into(a.ballTo, 0, LevelLoader::MAX_WAVE_BALLS)},
                 {"delay", Into(a.delay, 0.0, 600.0)},
                 {"numHidden", Into(a.numHidden, 0, LevelLoader::MAX_WAVE_BALLS)},
                 {"numBlack", Into(a.numBlack, 0, LevelLoader::MAX_WAVE_BALLS)},
                 {"numGhost", Into(a.numGhost, 0, LevelLoader::MAX_WAVE_BALLS)},
                 {"numStone", Into(a.numStone, 0, LevelLoader::MAX_WAVE_BALLS)}});
    }

    // {"seconds": n, "winWhenUp": b, "bonusEvery": s, "bonusPlaces": [[x, y], ...]}.
    void ReadTimer(const std::string& field, const json& v, std::optional<LevelTimer>& out) {
        if (!v.is_object()) return Expect(field, v, "an object");
        // The timer is built in `t` and handed over at the end, so `out` stays as it was when a
        // rule below fails.
        LevelTimer t;
        // Counting the problems so far shows whether this timer added its own; the list may
        // already hold faults from elsewhere in the file.
        const std::size_t before = out_.problems.size();
        auto places = [&](const std::string& f, const json& m) {
            if (!m.is_array()) return Expect(f, m, "a list of [x, y] places");
            if (m.size() > static_cast<std::size_t>(LevelLoader::MAX_TIMER_PLACES))
                return Problem(f, fmt::format("a timer has at most {} bonus places, found {}",
                                              LevelLoader::MAX_TIMER_PLACES, m.size()));
            for (std::size_t k = 0; k < m.size(); ++k) {
                engine::Vec3 p{0.0f};
                // A pick-up is shot at, so it lies inside the visible field.
                if (Read(fmt::format("{}[{}]", f, k), m[k], p, LevelLoader::MAX_TIMER_PLACE))
                    t.bonusPlaces.push_back(p);
            }
        };
        Members(field, v,
                {{"seconds",
                  Into(t.seconds, LevelLoader::MIN_TIMER_SECONDS, LevelLoader::MAX_TIMER_SECONDS)},
                 {"winWhenUp", Into(t.winWhenUp)},
                 {"bonusEvery", Into(t.bonusEvery, 0.0, 600.0)},
                 {"bonusPlaces", places}});
        // After a faulty member the rules below would judge a default in its place and report
        // things the designer did not write, so they are skipped.
        if (out_.problems.size() > before) return;
        if (!v.contains("seconds"))
            return Problem(field + ".seconds", "missing: a timer needs its seconds");
        // A wait of less than a second would flood the field with pick-ups.
        if (t.bonusEvery > 0.0f && t.bonusEvery < 1.0f)
            return Problem(field + ".bonusEvery",
                           fmt::format("must be 0 (no bonus time) or 1 to 600, found {}",
                                       v["bonusEvery"].dump()));
        if (t.bonusEvery > 0.0f && t.bonusPlaces.empty())
            return Problem(field + ".bonusPlaces",
                           "missing: bonus time needs at least one place to appear");
        // Exactly 0 stands for no bonus time. Places without it only draw a warning and still go
        // into the timer.
        if (t.bonusEvery == 0.0f && !t.bonusPlaces.empty())
            Warning(field + ".bonusPlaces", "no bonusEvery, so no pick-up appears; ignored");
        out = std::move(t);
    }

    // [x, y, z], or {"position": [...], "rotation": [...]}; a fault is already a problem.
    void ReadCannon(const std::string& field, const json& v, std::optional<Placement>& out) {
        if (v.is_null()) return out.reset();
        Placement p;
        if (v.is_array()) {
            // The list form sets the position alone; the rotation keeps the default of Placement.
            Read(field, v, p.position, LevelLoader::MAX_COORDINATE);
        } else if (v.is_object()) {
            Members(field, v,
                    {{"position", Into(p.position, LevelLoader::MAX_COORDINATE)},
                     {"rotation", Into(p.rotation, MAX_DEGREES)}});
        } else {
            return Expect(field, v, "[x, y, z] or {\"position\", \"rotation\"}");
        }
        out = p;
    }

    void ReadPaths(const std::string& field, const json& v, std::vector<NodeList>& out) {
        if (!v.is_array()) return Expect(field, v, "a list of node lists");
        if (v.size() > static_cast<std::size_t>(Paths::MAX_PATHS))
            return Problem(field, fmt::format("a level has 1 or 2 paths, found {}", v.size()));
        // One slot per listed path is made up front, so a path skipped as faulty leaves an empty
        // slot and the next one keeps its index in the messages. Dropped nodes do not cause a
        // second complaint about a short path, because Check does not run once a problem is
        // recorded.
        out.assign(v.size(), {});
        for (std::size_t k = 0; k < v.size(); ++k) {
            const std::string f = fmt::format("{}[{}]", field, k);
            if (!v[k].is_array()) {
                Expect(f, v[k], "a list of nodes");
                continue;
            }
            if (v[k].size() > static_cast<std::size_t>(LevelLoader::MAX_PATH_NODES)) {
                Problem(f, fmt::format("a path has at most {} nodes, found {}",
                                       LevelLoader::MAX_PATH_NODES, v[k].size()));
                continue;
            }
            for (std::size_t n = 0; n < v[k].size(); ++n) {
                engine::Vec3 node{0.0f};
                if (Read(fmt::format("{}[{}]", f, n), v[k][n], node, LevelLoader::MAX_COORDINATE))
                    out[k].push_back(node);
            }
        }
    }

    // --- field objects (the "extras" object) -------------------------------------------------

    /// A kind name out of `names` (or, with `allowNone`, nothing); -1 when unknown.
    template <std::size_t N>
    int ReadKind(const std::string& field, const json& v,
                 const std::array<std::string_view, N>& names, const char* what) {
        if (!v.is_string()) {
            Expect(field, v, "a kind name");
            return -1;
        }
        // The callers for bosses, movements and appearances cast the index to an enum, so those
        // name tables and their enums must keep one order. Callers that test for more than 0 treat
        // the first entry as no kind.
        const int k = KindIndex(names, v.get<std::string>());
        if (k < 0) {
            std::string known;
            // An empty entry would print as a bare comma, so it is left out of the suggestions.
            for (std::string_view n : names)
                if (!n.empty()) known += (known.empty() ? "" : ", ") + std::string(n);
            Problem(field,
                    fmt::format("unknown {} \"{}\" ({})", what, v.get<std::string>(), known));
        }
        return k;
    }

    /// A point given as [x, y, z] or [x, y], or as the name of one of the stopping points.
    void ReadPointOrName(const std::string& field, const json& v, std::optional<engine::Vec3>& out,
                         const BossMovement& m) {
        if (v.is_string()) {
            const std::string& name = v.get_ref<const std::string&>();
            // Three outcomes follow: a null pointer for a name other than A, B or C, a pointer to
            // an empty optional for a point the movement lacks, or a point to copy. With B at [1,
            // 2], "B" gives (1, 2, 0). The three points must have been read before this runs.
            const std::optional<engine::Vec3>* point = name == "A"   ? &m.A
                                                       : name == "B" ? &m.B
                                                       : name == "C" ? &m.C
                                                                     : nullptr;
            if (point == nullptr)
                return Problem(field, fmt::format("\"{}\" is none of the points A, B, C", name));
            if (!point->has_value())
                return Problem(field,
                               fmt::format("names point {}, which the movement leaves out", name));
            out = **point;
            return;
        }
        engine::Vec3 p{0.0f};
        if (Read(field, v, p, LevelLoader::MAX_COORDINATE)) out = p;
    }

    // Fills an optional, so that a point left out stays distinct from one set to [0, 0]; a faulty
    // point leaves the target as it was.
    Handler IntoPoint(std::optional<engine::Vec3>& target) {
        return [this, &target](const std::string& field, const json& value) {
            engine::Vec3 p{0.0f};
            if (Read(field, value, p, LevelLoader::MAX_COORDINATE)) target = p;
        };
    }

    void ReadMovement(const std::string& field, const json& v, BossMovement& m) {
        // A kind alone stands for {"kind": …}.
        const json obj = v.is_string() ? json{{"kind", v}} : v;
        if (!obj.is_object()) return Expect(field, v, "a movement object or kind name");
        // Named start and target points refer to A, B and C, so those are read first.
        std::optional<json> start, current;
        // Two members have two spellings. If a file holds both, the one whose key sorts last wins:
        // "timeban" over "timeBan", because capitals sort first, and "startPos" over "startPoint".
        Members(field, obj,
                {{"kind",
                  [&](const std::string& f, const json& k) {
                      const int kind = ReadKind(f, k, BOSS_MOVE_NAMES, "movement kind");
                      if (kind > 0) m.kind = static_cast<BossMoveKind>(kind);
                  }},
                 {"A", IntoPoint(m.A)},
                 {"B", IntoPoint(m.B)},
                 {"C", IntoPoint(m.C)},
                 {"startPos", [&](const std::string&, const json& p) { start = p; }},
                 {"startPoint", [&](const std::string&, const json& p) { start = p; }},
                 {"currentPos", [&](const std::string&, const json& p) { current = p; }},
                 {"luotban", Into(m.luotban, 0.0, 100.0)},
                 {"timeban", Into(m.timeBan, 0.05, 60.0)},  // seconds; a wait of 0 never yields
                 {"timeBan", Into(m.timeBan, 0.05, 60.0)},
                 {"maxcount", Into(m.maxcount, 0, 100)},
                 {"speed", Into(m.speed, 0.01, 20.0)},  // units per second
                 {"contTime", Into(m.contTime, 0.0, 60.0)},
                 {"templates", [&](const std::string& f, const json& t) {
                      if (!t.is_object()) return Expect(f, t, "an object of template names");
                      for (auto it = t.begin(); it != t.end(); ++it) {
                          std::string name;
                          Read(f + "." + it.key(), it.value(), name);
                          m.templates.emplace_back(it.key(), name);
                      }
                  }}});
        // Kept apart from m.startPos: a start point that is present but faulty has its own problem
        // already and should not be called missing as well.
        const bool startKey = obj.contains("startPos") || obj.contains("startPoint");
        if (start)
            ReadPointOrName(field + (obj.contains("startPos") ? ".startPos" : ".startPoint"),
                            *start, m.startPos, m);
        if (current) ReadPointOrName(field + ".currentPos", *current, m.currentPos, m);
        // An unknown kind name was reported by ReadKind, so only an absent one is added here. The
        // rules below ask what the kind needs, hence the early return.
        if (m.kind == BossMoveKind::None) {
            if (!obj.contains("kind")) Problem(field + ".kind", "missing: a movement needs a kind");
            return;
        }
        const std::string kind(KindName(BOSS_MOVE_NAMES, static_cast<int>(m.kind)));
        for (const char* point : {"A", "B"})
            if (!obj.contains(point))
                Problem(field + "." + point, fmt::format("missing: a {} needs the point", kind));
        if (IsTwoPoint(m.kind) && m.C)
            Warning(field + ".C", fmt::format("a {} moves between A and B only, ignored", kind));
        if ((HasStartPos(m.kind) || IsPatrol(m.kind)) && !startKey)
            Problem(field + (IsPatrol(m.kind) ? ".startPoint" : ".startPos"),
                    fmt::format("missing: a {} needs its start point", kind));
        // Without a currentPos the target is B. It stays empty if B could not be read, which is a
        // problem already.
        if (!m.currentPos) m.currentPos = m.B;
        // This direction finds names the kind has no use for. The opposite case, a role the kind
        // needs but the file leaves out, waits for CheckFieldObjects, which also has the
        // projectile list to look names up in.
        for (const auto& [role, name] : m.templates) {
            const auto fired = TemplatesFired(m.kind);
            if (std::find(fired.begin(), fired.end(), role) == fired.end())
                Warning(field + ".templates." + role,
                        fmt::format("a {} creates no {}, ignored", kind, role));
        }
    }

    void ReadAppear(const std::string& field, const json& v, BossAppear& a) {
        if (!v.is_object()) return Expect(field, v, "an object");
        Members(field, v,
                {{"kind",
                  [&](const std::string& f, const json& k) {
                      const int kind = ReadKind(f, k, BOSS_APPEAR_NAMES, "appearance kind");
                      if (kind > 0) a.kind = static_cast<BossAppearKind>(kind);
                  }},
                 {"timeL", Into(a.timeL, 0.0, 600.0)},  // seconds
                 {"timeHide", Into(a.timeHide, 0.0, 600.0)},
                 {"speed", Into(a.speed, 0.0, 50.0)}});
        // contains() decides rather than a.kind, so an unknown kind name yields one problem, not
        // two.
        if (!v.contains("kind")) Problem(field + ".kind", "missing: an appearance needs a kind");
    }

    void ReadBoss(const std::string& field, const json& v, BossConfig& b) {
        if (!v.is_object()) return Expect(field, v, "an object");
        // The display is held back in a local because "display" sorts before "manager" and is read
        // first; the two can be compared only after Members returns.
        int display = -1;
        Members(field, v,
                {{"name", Into(b.name)},
                 {"manager",
                  [&](const std::string& f, const json& k) {
                      const int kind = ReadKind(f, k, BOSS_MANAGER_NAMES, "manager kind");
                      if (kind >= 0) b.manager = static_cast<BossManagerKind>(kind);
                  }},
                 {"lives", Into(b.lives, 1, 10000)},
                 {"display",
                  [&](const std::string& f, const json& k) {
                      display = ReadKind(f, k, HEALTH_DISPLAY_NAMES, "health display");
                  }},
                 {"livesPicture", Into(b.livesPicture)},
                 {"position", IntoPoint(b.position)},
                 {"size", Into(b.size, 0.3, 3.0)},
                 {"hidden", Into(b.hidden)},
                 {"spin", Into(b.spin)},
                 {"upright", Into(b.upright)},
                 {"movement", [&](auto& f, auto& m) { ReadMovement(f, m, b.movement); }},
                 {"appear", [&](auto& f, auto& m) { ReadAppear(f, m, b.appear); }}});
        if (!v.contains("manager"))
            Problem(field + ".manager", "missing: a boss needs a manager kind");
        // The manager alone settles which display is used; the member in the file is merely a
        // cross-check. It is compared by index, so HEALTH_DISPLAY_NAMES and BOSS_MANAGER_NAMES
        // must list matching entries in the same order.
        b.display = b.manager;
        if (display >= 0 && display != static_cast<int>(b.manager))
            Problem(field + ".display",
                    fmt::format("{} shows the lives of a {}; this boss is a {}",
                                HEALTH_DISPLAY_NAMES[static_cast<std::size_t>(display)],
                                BOSS_MANAGER_NAMES[static_cast<std::size_t>(display)],
                                KindName(BOSS_MANAGER_NAMES, static_cast<int>(b.manager))));
        if (!b.position && b.movement.kind == BossMoveKind::None)
            Problem(field + ".position", "missing: a boss without a movement needs a position");
    }

    template <std::size_t N>
    void ReadComponents(const std::string& field, const json& v, std::vector<FieldComponent>& out,
                        const std::array<std::string_view, N>& kinds, const char* what,
                        bool projectiles) {
        if (!v.is_array()) return Expect(field, v, "a list");
        if (v.size() > static_cast<std::size_t>(LevelLoader::MAX_FIELD_OBJECTS))
            return Problem(field, fmt::format("a level has at most {} of them, found {}",
                                              LevelLoader::MAX_FIELD_OBJECTS, v.size()));
        // Sized once and not grown afterwards, which keeps the reference `c` valid and the entry's
        // index equal to its place in the file. An entry that is no object leaves a default
        // component.
        out.assign(v.size(), {});
        for (std::size_t k = 0; k < v.size(); ++k) {
            const std::string f = fmt::format("{}[{}]", field, k);
            const json& e = v[k];
            FieldComponent& c = out[k];
            if (!e.is_object()) {
                Expect(f, e, "an object");
                continue;
            }
            for (auto it = e.begin(); it != e.end(); ++it) {
                const std::string member = f + "." + it.key();
                if (it.key() == "kind") {
                    if (ReadKind(member, it.value(), kinds, what) >= 0) c.kind = it.value();
                } else if (it.key() == "name") {
                    Read(member, it.value(), c.name);
                } else if (it.key() == "on") {
                    Read(member, it.value(), c.on);
                } else if (projectiles && it.key() == "tag") {
                    Read(member, it.value(), c.tag);
                    if (!c.tag.empty() && KindIndex(PROJECTILE_TAGS, c.tag) < 0)
                        Problem(member,
                                fmt::format("unknown tag \"{}\" (Ball, Ball1, BallLaser)", c.tag));
                } else if (projectiles && it.key() == "speed") {
                    Read(member, it.value(), c.speed, 0.0, 50.0);
                } else {
                    // Nothing is judged here, not even unknown names: CheckFieldSettings goes over
                    // the entries once the whole file was read. For attacks and obstacles "tag"
                    // and "speed" land here too, because the branches above take them only for
                    // projectiles.
                    c.settings[it.key()] = it.value();  // read by the kind's own system
                }
            }
            // Attacks and obstacles must have a kind; a projectile may go without one but not
            // without a name.
            if (!projectiles && !e.contains("kind"))
                Problem(f + ".kind", fmt::format("missing: every entry needs its {}", what));
            if (projectiles && c.name.empty())
                Problem(f + ".name", "missing: bosses refer to a template by its name");
        }
    }

    void ReadFieldObjects(const std::string& field, const json& v, FieldObjects& out) {
        Members(
            field, v,
            {{"bosses",
              [&](const std::string& f, const json& list) {
                  if (!list.is_array()) return Expect(f, list, "a list of bosses");
                  if (list.size() > static_cast<std::size_t>(LevelLoader::MAX_FIELD_OBJECTS))
                      return Problem(f, fmt::format("a level has at most {} bosses, found {}",
                                                    LevelLoader::MAX_FIELD_OBJECTS, list.size()));
                  out.bosses.assign(list.size(), {});
                  for (std::size_t k = 0; k < list.size(); ++k) {
                      // The name is set before the boss is read, so a "name" in the file replaces
                      // it. It counts as a real name afterwards: if the first boss has none and
                      // another is called "boss1", CheckFieldObjects reports the clash.
                      out.bosses[k].name = fmt::format("boss{}", k + 1);
                      ReadBoss(fmt::format("{}[{}]", f, k), list[k], out.bosses[k]);
                  }
              }},
             {"sequence",
              [&](const std::string& f, const json& list) {
                  // Only the shape is tested here: exactly three strings. Whether they name bosses
                  // of a fitting kind needs the finished boss list and is settled in
                  // CheckFieldObjects.
                  if (!list.is_array() || list.size() != 3 ||
                      !std::all_of(list.begin(), list.end(),
                                   [](const json& n) { return n.is_string(); }))
                      return Expect(f, list, "the names of three bosses");
                  for (const json& n : list) out.sequence.push_back(n.get<std::string>());
              }},
             {"attacks",
              [&](auto& f, auto& m) {
                  ReadComponents(f, m, out.attacks, ATTACK_KINDS, "attack kind", false);
              }},
             {"projectiles",
              [&](auto& f, auto& m) {
                  ReadComponents(f, m, out.projectiles, PROJECTILE_KINDS, "projectile kind", true);
              }},
             {"obstacles", [&](auto& f, auto& m) {
                  ReadComponents(f, m, out.obstacles, OBSTACLE_KINDS, "obstacle kind", false);
              }}});
    }

    // Whether the level's waves can lower `counter` at all.
    static bool WavesFeed(const Attacks& a, BossCounter counter) {
        // One wave that feeds the counter is enough. A random wave is judged by its counts of
        // black and ghost balls and cannot feed LastIce, since no count for iced ones is looked
        // at; a written wave is judged ball by ball.
        for (const Attack& w : a.attacks) {
            if (w.IsRandom()) {
                if (counter == BossCounter::BlackGroups && w.numBlack > 0) return true;
                if (counter == BossCounter::StruckGhosts && w.numGhost > 0) return true;
                continue;
            }
            // Faults in the text are passed over because CheckWave has already reported them;
            // Check runs it first.
            for (const BallPiece& p : ParseBallList(w.listBalls).pieces) {
                // Only an exact piece counts by its type; ice counts whatever the rule.
                const bool exact = p.rule == BallPiece::Exact;
                if (counter == BossCounter::LastIce && p.ice > 0) return true;
                if (counter == BossCounter::BlackGroups && exact && p.type == SphereEnums::Black)
                    return true;
                if (counter == BossCounter::StruckGhosts && exact &&
                    (p.type == SphereEnums::Ghost || p.type == SphereEnums::BombTime))
                    return true;
            }
        }
        return false;
    }

    void CheckFieldObjects(const Attacks& a) {
        const FieldObjects& f = a.field;
        // Slot n holds the name of the boss that claimed the counter with value n, and an empty
        // string means unclaimed. A BossCounter value beyond 3 would need a larger vector.
        std::vector<std::string> counterOwners(4);
        for (std::size_t k = 0; k < f.bosses.size(); ++k) {
            const BossConfig& b = f.bosses[k];
            const std::string field = fmt::format("extras.bosses[{}]", k);
            const std::string_view kind = KindName(BOSS_MANAGER_NAMES, static_cast<int>(b.manager));
            // Comparing with earlier bosses only reports a clash at the later boss and spares
            // comparing a boss with itself.
            for (std::size_t j = 0; j < k; ++j)
                if (f.bosses[j].name == b.name)
                    Problem(field + ".name",
                            fmt::format("\"{}\" is the name of bosses[{}] too", b.name, j));
            const BossCounter counter = CounterOf(b.manager);
            const bool inSequence =
                std::find(f.sequence.begin(), f.sequence.end(), b.name) != f.sequence.end();
            if (counter != BossCounter::None) {
                if (!WavesFeed(a, counter))
                    Problem(field + ".manager",
                            fmt::format("a {} loses lives only through {}, which no wave of the "
                                        "level can lower ({})",
                                        kind, CounterName(counter),
                                        counter == BossCounter::BlackGroups ? "no black balls"
                                        : counter == BossCounter::LastIce
                                            ? "no iced balls"
                                            : "no ghost or timed-bomb balls"));
                // Bosses of a sequence are never on the field together; others would share.
                std::string& owner = counterOwners[static_cast<std::size_t>(counter)];
                // With bosses X and Y outside the sequence on one counter, X finds the slot empty
                // and signs it, then Y finds "X" there and is refused. Members of the sequence
                // neither look nor sign.
                if (!inSequence && !owner.empty())
                    Problem(field + ".manager",
                            fmt::format("{} already counts down {}: two bosses cannot share it",
                                        owner, CounterName(counter)));
                if (!inSequence) owner = b.name;
            }
            if (HandsOver(b.manager) && !inSequence)
                Problem(
                    field + ".manager",
                    fmt::format("a {} hands over to the next boss: list it in the sequence", kind));
            const BossMovement& m = b.movement;
            const std::string moveKind(KindName(BOSS_MOVE_NAMES, static_cast<int>(m.kind)));
            // The whole list is searched, including this boss and later ones, so the order of the
            // bosses in the file does not matter. The search runs only for kinds that track a
            // manager.
            if (const auto tracked = TrackedManager(m.kind);
                tracked && std::none_of(f.bosses.begin(), f.bosses.end(),
                                        [&](const BossConfig& o) { return o.manager == *tracked; }))
                Problem(field + ".movement.kind",
                        fmt::format("a {} follows the lives of a {}; the level has none", moveKind,
                                    KindName(BOSS_MANAGER_NAMES, static_cast<int>(*tracked))));
            // The start has to coincide with A, B or C. An absent C simply fails the comparison,
            // since `on` returns false for an empty optional before reading it.
            if (IsPatrol(m.kind) && m.startPos && m.A && m.B) {
                auto on = [&](const std::optional<engine::Vec3>& p) {
                    return p && engine::math::PositionsEqual(*p, *m.startPos);
                };
                if (!on(m.A) && !on(m.B) && !on(m.C))
                    Problem(field + ".movement.startPoint",
                            fmt::format("a {} starts on one of its points; {} is none of them",
                                        moveKind,
                                        fmt::format("[{}, {}]", m.startPos->x, m.startPos->y)));
            }
            // A required role is broken in one of two ways: the movement gives it no name, or the
            // name matches no projectile. The null test must come first, as the second test reads
            // *name.
            for (std::string_view role : TemplatesFired(m.kind)) {
                const std::string* name = m.Template(role);
                const std::string tf = field + ".movement.templates." + std::string(role);
                if (name == nullptr)
                    Problem(tf,
                            fmt::format("missing: a {} creates it; name a projectile", moveKind));
                else if (f.Projectile(*name) == nullptr)
                    Problem(tf, fmt::format("no projectile is named \"{}\"", *name));
            }
        }
        for (std::size_t k = 0; k < f.sequence.size(); ++k) {
            const std::string field = fmt::format("extras.sequence[{}]", k);
            const BossConfig* b = f.Boss(f.sequence[k]);
            // A name without a boss ends this entry's checks, since the next one reads b->manager.
            if (b == nullptr) {
                Problem(field, fmt::format("no boss is named \"{}\"", f.sequence[k]));
                continue;
            }
            if (!HandsOver(b->manager))
                Problem(field,
                        fmt::format("{} is a {}; the bosses of a sequence hand over "
                                    "(BaBossManager1, BaBossManager2)",
                                    b->name,
                                    KindName(BOSS_MANAGER_NAMES, static_cast<int>(b->manager))));
            // A repeat is reported against each earlier place: X, X, X gives one problem at the
            // second entry and two at the third.
            for (std::size_t j = 0; j < k; ++j)
                if (f.sequence[j] == f.sequence[k])
                    Problem(field, fmt::format("{} is in the sequence twice", f.sequence[k]));
        }
        auto checkOn = [&](const std::vector<FieldComponent>& list, const char* name) {
            for (std::size_t k = 0; k < list.size(); ++k)
                if (!list[k].on.empty() && f.Boss(list[k].on) == nullptr)
                    Problem(fmt::format("extras.{}[{}].on", name, k),
                            fmt::format("no boss is named \"{}\"", list[k].on));
        };
        checkOn(f.attacks, "attacks");
        checkOn(f.obstacles, "obstacles");
        // A later template with a used name is refused because a movement refers to its template
        // by name alone, which could not tell the two apart.
        for (std::size_t k = 0; k < f.projectiles.size(); ++k)
            for (std::size_t j = 0; j < k; ++j)
                if (!f.projectiles[k].name.empty() &&
                    f.projectiles[j].name == f.projectiles[k].name)
                    Problem(fmt::format("extras.projectiles[{}].name", k),
                            fmt::format("\"{}\" is the name of projectiles[{}] too",
                                        f.projectiles[k].name, j));
        // The texts can be moved out because the loop variable is a plain reference into the
        // returned vector, which lives until the loop ends. A note that is no problem, such as an
        // unknown setting, does not refuse the level.
        for (FieldSettingNote& n : CheckFieldSettings(f)) {
            if (n.problem)
                Problem(std::move(n.field), std::move(n.message));
            else
                Warning(std::move(n.field), std::move(n.message));
        }
    }

    void ReadAttacks(const json& root, Attacks& a) {
        auto waves = [&](const std::string& f, const json& m) {
            if (!m.is_array()) return Expect(f, m, "a list of waves");
            if (m.size() > static_cast<std::size_t>(LevelLoader::MAX_WAVES))
                return Problem(f, fmt::format("a level has at most {} waves, found {}",
                                              LevelLoader::MAX_WAVES, m.size()));
            a.attacks.assign(m.size(), {});
            for (std::size_t k = 0; k < m.size(); ++k)
                ReadAttack(fmt::format("{}[{}]", f, k), m[k], a.attacks[k]);
        };
        auto quad = [&](const std::string& f, const json& m) {
            if (!m.is_null()) Read(f, m, a.quad);
        };
        auto extras = [&](const std::string& f, const json& m) {
            // null is accepted and reads no field objects. The raw JSON is kept in a.extras, while
            // the bosses, attacks, projectiles and obstacles in it are read into a.field.
            if (!m.is_object() && !m.is_null()) return Expect(f, m, "an object");
            a.extras = m;
            if (m.is_object()) ReadFieldObjects(f, m, a.field);
        };
        Members("", root,
                {{"speed", Into(a.speed, 0.05, 5.0)},  // units per second
                 {"numPaths", Into(a.numPaths, 1, Paths::MAX_PATHS)},
                 {"maxSameBalls", Into(a.maxSameBalls, 1, 100)},
                 {"sameBallCoef", Into(a.sameBallCoef, 0, 10000)},  // against 100 per step
                 {"itemConfig", [&](auto& f, auto& m) { ReadItemConfig(f, m, a.itemConfig); }},
                 {"colorball", Into(a.colorball, 1, SphereEnums::COLOR_COUNT)},
                 {"attacks", waves},
                 {"shooterType", Into(a.shooterType)},
                 {"cannonPosition", [&](auto& f, auto& m) { ReadCannon(f, m, a.cannonPosition); }},
                 {"quad", quad},
                 {"paths", [&](auto& f, auto& m) { ReadPaths(f, m, a.paths); }},
                 {"score", Into(a.score, 1, 10'000'000)},
                 {"pointShield", Into(a.pointShield, 0, 100'000)},
                 {"IsKhien", Into(a.IsKhien)},
                 {"SoLuongKhien", Into(a.SoLuongKhien, 0, 100)},
                 {"time_min", Into(a.time_min, 0.0, 600.0)},  // seconds
                 {"time_max", Into(a.time_max, 0.0, 600.0)},
                 {"timer", [&](auto& f, auto& m) { ReadTimer(f, m, a.timer); }},
                 {"extras", extras}});
    }

    // Conditions the game relies on but cannot repair during play.
    void Check(const Attacks& a) {
        const int paths = static_cast<int>(a.paths.size());
        // numPaths is compared only when there are paths, so an empty list gives one problem. If
        // the file leaves numPaths out, its default is compared and still has to match.
        if (paths < 1)
            Problem("paths", fmt::format("a level has 1 or 2 paths, found {}", paths));
        else if (a.numPaths != paths)
            Problem("numPaths", fmt::format("is {} but the level has {} path{}", a.numPaths, paths,
                                            paths == 1 ? "" : "s"));
        for (int k = 0; k < paths; ++k) {
            const NodeList& path = a.paths[static_cast<std::size_t>(k)];
            // Counted after merging: a path of two nodes in the same place comes down to 1 and is
            // refused, with the hint about repeated nodes because 1 differs from the 2 listed.
            const std::size_t nodes = MergeRepeatedNodes(path).size();
            if (nodes < 2)
                Problem(fmt::format("paths[{}]", k),
                        fmt::format("a path needs at least 2 nodes, found {}{}", nodes,
                                    nodes == path.size() ? "" : " (repeated nodes count once)"));
        }
        for (std::size_t k = 0; k < a.attacks.size(); ++k) CheckWave(k, a.attacks[k]);
        // Time up counts as one cleared path: with two, the level would play on past its end.
        if (a.timer && a.timer->winWhenUp && paths > 1)
            Problem("timer.winWhenUp",
                    fmt::format("a level won when its time is up has 1 path, found {}", paths));
        CheckFieldObjects(a);
    }

    void CheckWave(std::size_t index, const Attack& w) {
        const std::string field = fmt::format("attacks[{}]", index);
        // A written wave is settled by its ball list alone, so ballFrom, ballTo and the special
        // counts are not looked at.
        if (!w.IsRandom()) {
            const BallList list = ParseBallList(w.listBalls);
            for (const std::string& p : list.problems) Problem(field + ".listBalls", p);
            if (list.pieces.size() > static_cast<std::size_t>(LevelLoader::MAX_WAVE_BALLS))
                Problem(field + ".listBalls",
                        fmt::format("a wave has at most {} balls, found {}",
                                    LevelLoader::MAX_WAVE_BALLS, list.pieces.size()));
            return;
        }
        if (w.ballFrom < 1)
            Problem(field + ".ballFrom",
                    fmt::format("a random wave needs at least 1 ball, found {}", w.ballFrom));
        if (w.ballTo < w.ballFrom)
            Problem(field + ".ballTo",
                    fmt::format("is {}, below ballFrom {}", w.ballTo, w.ballFrom));
        // Special balls go to positions 2…n of a wave of n balls, so the smallest wave
        // (n = ballFrom) has ballFrom − 1 slots for them. The counts were read within
        // 0…MAX_WAVE_BALLS, so their sum cannot overflow.
        const int specials = w.numHidden + w.numBlack + w.numGhost + w.numStone;
        // For ballFrom = 10 there are 9 slots, so 4 hidden and 5 black balls fit, and one ghost
        // more does not. max() keeps the message from speaking of -1 slots when ballFrom is 0.
        const int slots = std::max(w.ballFrom - 1, 0);
        if (specials > slots)
            Problem(field, fmt::format("numHidden + numBlack + numGhost + numStone = {}, but a "
                                       "random wave of ballFrom = {} balls has {} slot{} for "
                                       "special balls (positions 2 to n)",
                                       specials, w.ballFrom, slots, slots == 1 ? "" : "s"));
    }

  private:
    std::string file_;
    // Belongs to the caller and has to outlive the Reader; in Parse it is declared first.
    LevelLoad& out_;
};

}  // namespace

// Gives "Level_3.json: paths[0]: …" for a fault with a place and drops the middle part for faults
// of the whole file, which carry an empty field.
std::string LevelProblem::ToString() const {
    return field.empty() ? fmt::format("{}: {}", file, message)
                         : fmt::format("{}: {}: {}", file, field, message);
}

std::string LevelLoader::LevelName(int level) {
    return "Level_" + std::to_string(level);
}

// "Level_3" becomes "levels/Level_3.json".
std::string LevelLoader::AssetName(std::string_view levelName) {
    return fmt::format("levels/{}.json", levelName);
}

// Names with a slash, names that make no valid asset name and assets that yield no text end in the
// same single problem. The slash test keeps a level name to the levels folder itself, since "a/b"
// would otherwise ask for levels/a/b.json.
LevelLoad LevelLoader::Load(const engine::AssetSource& source, std::string_view levelName) {
    const std::string file = fmt::format("{}.json", levelName);
    const std::string asset = AssetName(levelName);
    std::optional<std::string> text;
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
    Reader reader(file, out);
    // Tested before parsing, so that an oversized text costs no more than looking up its size.
    if (text.size() > MAX_FILE_BYTES) {
        reader.Problem("", fmt::format("the file has {} bytes; a level file has at most {}",
                                       text.size(), MAX_FILE_BYTES));
        return out;
    }
    // The parser itself keeps its nesting on the heap, but copying, comparing and printing a
    // value recurse: a deeper value is dropped as it is read and the file refused.
    bool tooDeep = false;
    const json::parser_callback_t depthCheck = [&tooDeep](int depth, json::parse_event_t event,
                                                          json&) {
        // The depth given for an opening bracket counts the ones already open, 0 for the root.
        // Were MAX_NESTING 3, [[[]]] would open at depths 0, 1 and 2 and pass, while a fourth
        // bracket at depth 3 would be dropped. Returning false discards that value and lets the
        // parse go on.
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (!opens || depth < MAX_NESTING) return true;
        tooDeep = true;
        return false;
    };
    json root;
    try {
        root = json::parse(text.begin(), text.end(), depthCheck);
    } catch (const json::exception& e) {
        // The library reports "[json.exception.parse_error.101] parse error at line 3, column 5:
        // …"; the bracketed id means nothing to a level designer.
        std::string message = e.what();
        if (const std::size_t close = message.find("] "); close != std::string::npos)
            message.erase(0, close + 2);
        reader.Problem("", "invalid JSON: " + message);
        return out;
    }
    // Has to come before root is used: the dropped value is gone from the tree, and what is left
    // could pass for a complete level.
    if (tooDeep) {
        reader.Problem("", fmt::format("arrays and objects nest more than {} deep", MAX_NESTING));
        return out;
    }
    if (!root.is_object()) {
        reader.Expect("", root, "a JSON object");
        return out;
    }
    Attacks attacks;
    reader.ReadAttacks(root, attacks);
    // Check assumes values read whole and in range, for instance when it adds up the special
    // balls, so it runs only after a read without problems. The attacks are handed out only if
    // Check adds no problem either; warnings do not count.
    if (out.problems.empty()) reader.Check(attacks);
    if (out.problems.empty()) out.attacks = std::move(attacks);
    return out;
}

}  // namespace beadline
