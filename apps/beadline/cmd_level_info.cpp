// beadline level-info NAME|FILE: one level configuration as JSON, with its smoothed paths and
// the pieces of every listed wave.
#include <fmt/format.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "assets.h"
#include "cli.h"
#include "command.h"
#include "core/ball_list.h"
#include "core/level_loader.h"
#include "core/paths.h"
#include "level_check.h"
#include "platform/native/directory_assets.h"

namespace app {
namespace {

using beadline::Attack;
using beadline::Attacks;
using beadline::LevelLoad;
using beadline::LevelLoader;
using Json = nlohmann::ordered_json;

// A float as its shortest decimal form ("0.4", not 0.4000000059604645).
double Number(float f) {
    // The text is the shortest one that reads back as the same float, and the double nearest to it
    // prints just as short in the JSON dump. Widening the float directly would carry its rounding
    // error into the output. NaN and infinity pass through stod too and are dumped as null.
    return std::stod(fmt::format("{}", f));
}

Json Point(engine::Vec3 p) {
    return Json::array({Number(p.x), Number(p.y), Number(p.z)});
}

// Gives one array per list, each holding [x, y, z] triples. An empty list stays as an empty array,
// so index i in the output is still list i of the input.
Json PointLists(const std::vector<std::vector<engine::Vec3>>& lists) {
    Json out = Json::array();
    for (const auto& list : lists) {
        Json points = Json::array();
        for (engine::Vec3 p : list) points.push_back(Point(p));
        out.push_back(std::move(points));
    }
    return out;
}

// Shared by the "attacks" and "waves" arrays in Describe; the second adds a "pieces" key to this
// object.
Json Wave(const Attack& w) {
    return Json{{"listBalls", w.listBalls}, {"ballFrom", w.ballFrom},   {"ballTo", w.ballTo},
                {"delay", Number(w.delay)}, {"numHidden", w.numHidden}, {"numBlack", w.numBlack},
                {"numGhost", w.numGhost},   {"numStone", w.numStone}};
}

// A missing point becomes null rather than a missing key, so a reader of the JSON finds the same
// keys for each boss.
Json OptionalPoint(const std::optional<engine::Vec3>& p) {
    return p ? Point(*p) : Json();
}

// An empty kind or tag is written as null, while an empty name or on leaves its key out. Tag and
// speed appear for projectiles alone, which the caller marks with the flag because the component
// itself is the same type in the three lists.
Json Component(const beadline::FieldComponent& c, bool projectile) {
    Json out{{"kind", c.kind.empty() ? Json() : Json(c.kind)}};
    if (!c.name.empty()) out["name"] = c.name;
    if (!c.on.empty()) out["on"] = c.on;
    if (projectile) {
        out["tag"] = c.tag.empty() ? Json() : Json(c.tag);
        out["speed"] = Number(c.speed);
    }
    // Settings go in last, so one that shares a key with a field above, such as "speed", would
    // replace that value in place. Each value is dumped and parsed again to turn it into the
    // ordered Json type used here.
    for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
        out[it.key()] = Json::parse(it.value().dump());
    return out;
}

// The field objects with every default filled in, as the game builds them.
Json DescribeField(const beadline::FieldObjects& f) {
    using beadline::KindName;
    Json out;
    out["bosses"] = Json::array();
    for (const beadline::BossConfig& b : f.bosses) {
        const beadline::BossMovement& m = b.movement;
        Json boss{
            {"name", b.name},
            {"manager", KindName(beadline::BOSS_MANAGER_NAMES, static_cast<int>(b.manager))},
            {"lives", b.lives},
            {"counter", beadline::CounterName(beadline::CounterOf(b.manager)).empty()
                            ? Json()
                            : Json(beadline::CounterName(beadline::CounterOf(b.manager)))},
            {"display", KindName(beadline::HEALTH_DISPLAY_NAMES, static_cast<int>(b.display))},
            {"livesPicture", b.livesPicture},
            {"position", OptionalPoint(b.position)},
            {"size", Number(b.size)},
            {"hidden", b.hidden},
            {"spin", b.spin},
            {"upright", b.upright}};
        // A boss that does not move gets no "movement" key at all, unlike the unset points inside
        // a movement, which are written as null. "appear" below follows the same rule.
        if (m.kind != beadline::BossMoveKind::None) {
            Json templates = Json::object();
            for (const auto& [role, name] : m.templates) templates[role] = name;
            boss["movement"] =
                Json{{"kind", KindName(beadline::BOSS_MOVE_NAMES, static_cast<int>(m.kind))},
                     {"A", OptionalPoint(m.A)},
                     {"B", OptionalPoint(m.B)},
                     {"C", OptionalPoint(m.C)},
                     {"startPos", OptionalPoint(m.startPos)},
                     {"currentPos", OptionalPoint(m.currentPos)},
                     {"luotban", Number(m.luotban)},
                     {"timeBan", Number(m.timeBan)},
                     {"maxcount", m.maxcount},
                     {"speed", Number(m.speed)},
                     {"contTime", Number(m.contTime)},
                     {"templates", templates}};
        }
        if (b.appear.kind != beadline::BossAppearKind::None)
            boss["appear"] = Json{
                {"kind", KindName(beadline::BOSS_APPEAR_NAMES, static_cast<int>(b.appear.kind))},
                {"timeL", Number(b.appear.timeL)},
                {"timeHide", Number(b.appear.timeHide)},
                {"speed", Number(b.appear.speed)}};
        out["bosses"].push_back(std::move(boss));
    }
    out["sequence"] = f.sequence.empty() ? Json() : Json(f.sequence);
    // The lists are held by pointer so that the pass over projectiles can be told by address: list
    // == &f.projectiles is true in the second round alone, and just those components are written
    // with tag and speed.
    for (const auto& [name, list] : {std::pair{"attacks", &f.attacks},
                                     {"projectiles", &f.projectiles},
                                     {"obstacles", &f.obstacles}}) {
        out[name] = Json::array();
        for (const beadline::FieldComponent& c : *list)
            out[name].push_back(Component(c, list == &f.projectiles));
    }
    return out;
}

// Keys come out in the order they are assigned here, because ordered_json keeps insertion order;
// moving a line changes the printed layout. "attacks" and "waves" walk the same vector, so entry i
// in both is the same wave. In the same way "paths" holds the smoothed form and "nodes" the loaded
// points of path i.
Json Describe(const Attacks& a) {
    Json out;
    out["speed"] = Number(a.speed);
    out["numPaths"] = a.numPaths;
    out["maxSameBalls"] = a.maxSameBalls;
    out["sameBallCoef"] = a.sameBallCoef;
    out["itemConfig"] = Json{{"maxItems", a.itemConfig.maxItems},
                             {"randomCoef", Number(a.itemConfig.randomCoef)},
                             {"minExplodeBalls", a.itemConfig.minExplodeBalls},
                             {"gapTime", Number(a.itemConfig.gapTime)}};
    out["colorball"] = a.colorball;
    out["attacks"] = Json::array();
    for (const Attack& w : a.attacks) out["attacks"].push_back(Wave(w));
    out["shooterType"] = beadline::BallShooterEnums::TypeName(a.shooterType);
    out["cannonPosition"] = a.cannonPosition ? Json{{"position", Point(a.cannonPosition->position)},
                                                    {"rotation", Point(a.cannonPosition->rotation)}}
                                             : Json();
    out["quad"] = a.quad.empty() ? Json() : Json(a.quad);
    std::vector<std::vector<engine::Vec3>> waypoints;
    for (const beadline::NodeList& nodes : a.paths)
        waypoints.push_back(beadline::SmoothPath(nodes, beadline::Paths::SMOOTHNESS));
    out["paths"] = PointLists(waypoints);
    out["score"] = a.score;
    out["pointShield"] = a.pointShield;
    out["IsKhien"] = a.IsKhien;
    out["SoLuongKhien"] = a.SoLuongKhien;
    out["time_min"] = Number(a.time_min);
    out["time_max"] = Number(a.time_max);
    // "extras" is left out when the level has none, whereas "components" below is written for
    // every level.
    if (!a.extras.is_null()) out["extras"] = DescribeField(a.field);
    out["components"] = a.field.Components();
    out["nodes"] = PointLists(a.paths);
    out["waves"] = Json::array();
    for (const Attack& w : a.attacks) {
        Json wave = Wave(w);
        wave["pieces"] = Json::array();
        // The pieces come from parsing listBalls afresh, so they show how the text is understood
        // next to the text itself.
        for (const beadline::BallPiece& p : beadline::ParseBallList(w.listBalls).pieces)
            wave["pieces"].push_back(Json{{"kind", p.KindName()}, {"ice", p.ice}});
        out["waves"].push_back(std::move(wave));
    }
    return out;
}

// A FILE is anything that names an existing file or looks like a path; otherwise a level name.
bool IsFileArgument(const std::string& arg) {
    std::error_code ec;
    // An existing file wins even when its name could be a level's. The spelling tests catch files
    // that do not exist, so a mistyped path is handled as a file and not looked up as a level.
    // "Level_12" without such a file fails all three tests and is a level name; "Level_12.json"
    // has 13 characters, and the 5 from position 8 match. A bare ".json" has just 5 and does not
    // pass the size test.
    return std::filesystem::is_regular_file(arg, ec) || arg.find('/') != std::string::npos ||
           (arg.size() > 5 && arg.compare(arg.size() - 5, 5, ".json") == 0);
}

int RunLevelInfo(std::vector<std::string> args) {
    CLI::App cli{"Print one level configuration as JSON.", "level-info"};
    std::string level, assets;
    cli.add_option("level", level, "Level name (Level_12) or level file")->required();
    cli.add_option("--assets", assets, "Assets folder (holds levels/)");
    if (const auto exit = ParseArgs(cli, std::move(args))) return *exit;

    LevelLoad load;
    if (IsFileArgument(level)) {
        load = LoadLevelFile(level);
    } else {
        // The assets folder is looked up for level names alone, so a level file can be printed on
        // a machine without one, and --assets has no effect on it.
        const AssetsDir dir = FindAssets(assets);
        if (!dir.dir) {
            std::fprintf(stderr, "beadline level-info: %s\n", dir.error.c_str());
            return 1;
        }
        load = LevelLoader::Load(platform::DirectoryAssetSource(*dir.dir), level);
    }
    // Messages go to stderr so that stdout holds nothing but the JSON. They are printed before the
    // check on attacks, so a failed load still explains itself.
    for (const auto& w : load.warnings) std::fprintf(stderr, "warning: %s\n", w.ToString().c_str());
    for (const auto& p : load.problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
    // Having a configuration decides the exit code, not the number of messages: a load that gave
    // attacks along with warnings is printed and returns 0.
    if (!load.attacks) return 1;
    std::printf("%s\n", Describe(*load.attacks).dump(2).c_str());
    return 0;
}

const Registration registration{
    {"level-info", "level-info NAME|FILE: print a level configuration as JSON", RunLevelInfo}};

}  // namespace
}  // namespace app
