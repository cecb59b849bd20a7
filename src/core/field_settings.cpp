/*
 * Checks the free-form JSON settings of attacks, obstacles and projectiles against a table, and
 * reads them back as typed values. The table pairs a kind with its allowed settings; the check
 * looks up each component's kind there, tests the values present, and notes missing and unknown
 * keys. The typed readers do not consult the table: they test only type and shape, and replace or
 * skip what does not fit. Numeric ranges and required keys are therefore enforced by the check
 * alone.
 */
#include "core/field_settings.h"

#include <cmath>

#include <fmt/format.h>

namespace beadline {

namespace {

using json = nlohmann::json;

enum class Is { Number, Whole, Point, Points, Projectile, Hazard, ObstacleTag };

// One row of the table. `lo` and `hi` bound the value of a Number or Whole and the length of a
// Points list; the other types ignore them, so their rows write 0, 0 just to reach `required`.
struct Setting {
    std::string_view name;
    Is is;
    double lo = 0.0, hi = 0.0;
    bool required = false;
    bool above = false;  // a number must be more than `lo`, not `lo` itself
};

struct KindSettings {
    std::string_view kind;
    std::vector<Setting> settings;
};

constexpr double FAR = 50.0;  // coordinates, as the loader's other points

// Built on the first call and kept for the rest of the program, so pointers into it stay valid.
// Rows used by several kinds are declared first and copied into each of them.
const std::vector<KindSettings>& Schemas() {
    static const std::vector<KindSettings> schemas = [] {
        const Setting distance{"distance", Is::Number, 0.2, 60.0};
        const Setting position{"position", Is::Point, 0, 0, true};
        const Setting ballBoss{"ballBoss", Is::Projectile, 0, 0, true};
        const Setting skulls[] = {{"ballBossTrai", Is::Projectile, 0, 0, true},
                                  {"ballBossPhai", Is::Projectile, 0, 0, true}};
        const Setting period{"ThoiGianHien", Is::Number, 0.2, 60.0, true};
        const Setting slide{"speed", Is::Number, 0.0, 20.0};
        const Setting spawnAt{"vitri", Is::Point, 0, 0, true};
        const Setting tag{"tag", Is::ObstacleTag};
        std::vector<KindSettings> s;
        const Setting place{"position", Is::Point};  // without a boss to sit on
        for (std::string_view kind : {"Ban", "Ban1", "BanOGIua", "BanOGIua1", "ConBossBanOGiua"})
            s.push_back({kind, {distance, ballBoss, place}});
        s.push_back({"SpriteBan", {ballBoss, place}});
        s.push_back({"BanSkull", {distance, skulls[0], skulls[1], place}});
        for (std::string_view kind : {"BanOTren2", "BanOTren3"})
            s.push_back({kind,
                         {distance,
                          place,
                          {"maxcount", Is::Whole, 0, 20},
                          skulls[0],
                          skulls[1],
                          {"ballLaser", Is::Projectile, 0, 0, true},
                          {"BanBallLaser", Is::Projectile}}});
        s.push_back({"QuaySung",
                     {position,
                      {"touchPoint", Is::Point, 0, 0, true},
                      {"speed", Is::Number, 0.1, 30.0},
                      {"hazard", Is::Hazard}}});
        s.push_back({"VaChamBong",
                     {position, {"radius", Is::Number, 0.1, 3.0}, {"gun", Is::Whole, 0, 49}}});
        s.push_back({"Fireer", {{"x", Is::Number, -FAR, FAR}, {"hazard", Is::Hazard}}});
        s.push_back({"MoveCannonLeft", {position}});
        s.push_back({"MoveCannonRight", {position}});
        s.push_back({"TatHienVatChan",
                     {{"position", Is::Point},
                      {"a", Is::Whole, 1, 60, true},
                      {"b", Is::Whole, 1, 60, true},
                      tag}});
        s.push_back({"ConChanBossBan", {spawnAt, period, slide}});
        // The same key as the required `ballBoss` row above, but optional; CompanionComponents
        // uses its presence to tell whether the obstacle shoots.
        const Setting shot{"ballBoss", Is::Projectile};  // what the obstacle shoots, if anything
        s.push_back({"HienThiConChanVekoDiNgang", {spawnAt, period, slide, distance, shot}});
        s.push_back(
            {"ConChanHienRa", {{"vitri", Is::Points, 3, 10, true}, period, distance, shot}});
        s.push_back({"hangVeko", {position}});
        s.push_back({"UltimateIceBoom",
                     {position,
                      {"timeL", Is::Number, 0.0, 600.0, true},
                      {"timeH", Is::Number, 0.5, 120.0, true},
                      {"radius", Is::Number, 0.2, 4.0}}});
        // The last `true` sets `above`, so a respawn of 0 is refused while 0.5 and 600 pass.
        s.push_back({"ItemBoomb", {position, {"respawn", Is::Number, 0.0, 600.0, true, true}}});
        s.push_back({"RubyIncrease", {position}});
        for (std::string_view kind :
             {"BallSkullPhai", "BallSkullTrai", "BallBossKunai", "BallBossKunai1"})
            s.push_back({kind,
                         {{"DampingStart", Is::Number, 0.0, 50.0},
                          {"DampingSpeed", Is::Number, 0.0, 50.0},
                          {"SpreadMin", Is::Point},
                          {"SpreadMax", Is::Point}}});
        return s;
    }();
    return schemas;
}

// Null means the table has no entry, as for "Cannon", "MoveCannon" or "Ball"; CheckList then skips
// the component.
const KindSettings* SchemaOf(std::string_view kind) {
    for (const KindSettings& k : Schemas())
        if (k.kind == kind) return &k;
    return nullptr;
}

// The type test must come first, because get<double>() throws on a value such as a string.
bool Finite(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// Accepts two or three finite coordinates, each from -50 to 50: [1, 2] passes, while [1] and [1,
// 60] do not.
bool IsPoint(const json& v) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const json& x : v)
        if (!Finite(x) || std::fabs(x.get<double>()) > FAR) return false;
    return true;
}

template <std::size_t N>
std::string Known(const std::array<std::string_view, N>& names) {
    std::string s;
    for (std::string_view n : names) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

// The problem with `v` as setting `s`, or "".
std::string ProblemOf(const Setting& s, const json& v, const FieldObjects& field) {
    switch (s.is) {
        case Is::Number:
        case Is::Whole: {
            if (!Finite(v)) return fmt::format("expected a number, found {}", v.dump());
            const double x = v.get<double>();
            // Compares the value rather than the JSON type, so 3.0 counts as whole and 3.5 does
            // not.
            if (s.is == Is::Whole && x != std::floor(x))
                return fmt::format("expected a whole number, found {}", v.dump());
            // The open lower end is tested before the inclusive range below, which would let `lo`
            // itself through.
            if (s.above && (x <= s.lo || x > s.hi))
                return fmt::format("must be more than {} and at most {}, found {}", s.lo, s.hi,
                                   v.dump());
            if (x < s.lo || x > s.hi)
                return fmt::format("must be {} to {}, found {}", s.lo, s.hi, v.dump());
            return {};
        }
        case Is::Point:
            return IsPoint(v) ? std::string{}
                              : fmt::format("expected [x, y] or [x, y, z] within ±{}, found {}",
                                            FAR, v.dump());
        // Here the bounds are list lengths, 3 to 10 for "ConChanHienRa", and must not be negative
        // because they are cast to an unsigned size. The first bad point ends the check.
        case Is::Points: {
            if (!v.is_array()) return fmt::format("expected a list of points, found {}", v.dump());
            if (v.size() < static_cast<std::size_t>(s.lo) ||
                v.size() > static_cast<std::size_t>(s.hi))
                return fmt::format("needs {} to {} points, found {}", s.lo, s.hi, v.size());
            for (const json& p : v)
                if (!IsPoint(p)) return fmt::format("{} is not a point [x, y]", p.dump());
            return {};
        }
        case Is::Projectile:
            if (!v.is_string())
                return fmt::format("expected a projectile's name, found {}", v.dump());
            // Looks the name up in the whole projectile list, so `field.projectiles` must be
            // filled before the check runs.
            return field.Projectile(v.get<std::string>()) != nullptr
                       ? std::string{}
                       : fmt::format("no projectile is named {}", v.dump());
        case Is::Hazard:
            // The string test guards the conversion after it. KindIndex gives -1 for an empty
            // name, so "" is reported as unknown too.
            return v.is_string() && KindIndex(HAZARD_TAGS, v.get<std::string>()) >= 0
                       ? std::string{}
                       : fmt::format("unknown hazard {} ({})", v.dump(), Known(HAZARD_TAGS));
        case Is::ObstacleTag:
            return v.is_string() && KindIndex(OBSTACLE_TAGS, v.get<std::string>()) >= 0
                       ? std::string{}
                       : fmt::format("unknown obstacle tag {} ({})", v.dump(),
                                     Known(OBSTACLE_TAGS));
    }
    return {};
}

// Appends the notes of one list to `out`, component by component. The path counts from 0: a third
// obstacle that lacks "a" is reported at "extras.obstacles[2].a".
void CheckList(const std::vector<FieldComponent>& list, const char* name, const FieldObjects& field,
               std::vector<FieldSettingNote>& out) {
    for (std::size_t k = 0; k < list.size(); ++k) {
        const FieldComponent& c = list[k];
        const KindSettings* schema = SchemaOf(c.kind);
        const std::string at = fmt::format("extras.{}[{}]", name, k);
        if (schema == nullptr) continue;  // a kind whose settings another system checks
        for (const Setting& s : schema->settings) {
            const auto it = c.settings.find(std::string(s.name));
            if (it == c.settings.end()) {
                if (s.required)
                    out.push_back({at + "." + std::string(s.name),
                                   fmt::format("missing: a {} needs it", c.kind)});
                // An absent optional setting is not a problem; its reader supplies the fallback.
                continue;
            }
            std::string problem = ProblemOf(s, *it, field);
            if (!problem.empty()) out.push_back({at + "." + std::string(s.name), problem});
        }
        // The loop above goes from the table to the file and can't see extra keys, so this one
        // goes the other way. Names are compared exactly, so "Speed" is unknown where "speed" is
        // expected.
        for (auto it = c.settings.begin(); it != c.settings.end(); ++it) {
            bool known = false;
            for (const Setting& s : schema->settings) known = known || s.name == it.key();
            if (!known)
                out.push_back({at + "." + it.key(),
                               fmt::format("a {} has no such setting; ignored", c.kind), false});
        }
    }
}

// The result points into the component's own settings and lasts only while they are unchanged;
// null means the key is absent.
const json* Find(const FieldComponent& c, std::string_view name) {
    const auto it = c.settings.find(std::string(name));
    return it == c.settings.end() ? nullptr : &*it;
}

// Expects a value that has passed IsPoint, since the elements are converted without a test. A
// missing z stays 0: [1, 2] becomes (1, 2, 0).
engine::Vec3 ToPoint(const json& v) {
    engine::Vec3 p{0.0f};
    for (std::size_t k = 0; k < v.size() && k < 3; ++k) p[static_cast<int>(k)] = v[k].get<float>();
    return p;
}

}  // namespace

std::vector<std::string_view> CompanionComponents(const FieldComponent& c) {
    // Only the presence of the key matters here, not its value or whether the projectile exists.
    const bool shoots = c.settings.contains("ballBoss");
    if (c.kind == "ConChanBossBan") return {"ConChanVekoBosss"};
    if (c.kind == "HienThiConChanVekoDiNgang")
        return shoots ? std::vector<std::string_view>{"ConChanVekoDiNgang", "BanOGIua1"}
                      : std::vector<std::string_view>{"ConChanVekoDiNgang"};
    if (c.kind == "ConChanHienRa" && shoots) return {"BanOGIua"};
    if (c.kind == "UltimateIceBoom") return {"TimerNo"};
    return {};
}

// Notes come out grouped by list: attacks, then obstacles, then projectiles. An empty result means
// there was nothing to report.
std::vector<FieldSettingNote> CheckFieldSettings(const FieldObjects& field) {
    std::vector<FieldSettingNote> out;
    CheckList(field.attacks, "attacks", field, out);
    CheckList(field.obstacles, "obstacles", field, out);
    CheckList(field.projectiles, "projectiles", field, out);
    return out;
}

// A missing key and a value of the wrong type both give the fallback. The table's range is not
// applied, so a number outside it is returned as it stands.
float SettingNumber(const FieldComponent& c, std::string_view name, float fallback) {
    const json* v = Find(c, name);
    return v != nullptr && Finite(*v) ? v->get<float>() : fallback;
}

engine::Vec3 SettingPoint(const FieldComponent& c, std::string_view name, engine::Vec3 fallback) {
    const json* v = Find(c, name);
    return v != nullptr && IsPoint(*v) ? ToPoint(*v) : fallback;
}

// Entries that are not points are skipped, so the result can be shorter than the list in the file
// and its indices can shift. A missing setting or a value that is not a list gives an empty
// vector.
std::vector<engine::Vec3> SettingPoints(const FieldComponent& c, std::string_view name) {
    std::vector<engine::Vec3> out;
    if (const json* v = Find(c, name); v != nullptr && v->is_array())
        for (const json& p : *v)
            if (IsPoint(p)) out.push_back(ToPoint(p));
    return out;
}

// Taking the fallback by value lets it be moved into the result when the setting is absent or not
// a string. An empty string in the file is returned as is, not replaced.
std::string SettingText(const FieldComponent& c, std::string_view name, std::string fallback) {
    const json* v = Find(c, name);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::move(fallback);
}

}  // namespace beadline
