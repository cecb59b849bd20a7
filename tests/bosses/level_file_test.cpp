// The field objects of a level file: what `beadline levels check` refuses, named by field, and
// what `beadline level-info` prints.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/level_loader.h"
#include "support/run_beadline.h"
#include "support/temp_dir.h"

namespace {

using beadline::LevelLoad;
using beadline::LevelLoader;

// One path, waves with black, iced and ghost balls, and the extras given.
std::string LevelWith(const std::string& extras,
                      const std::string& waves = R"([{"ballFrom": 8, "ballTo": 9, "numBlack": 1,
                                                       "numGhost": 1}, {"listBalls": "1 2i1 3"}])") {
    // Both arguments are pasted in unchanged, so each must be complete JSON. The default waves can
    // lower all three counters: numBlack serves SphereController.a, the iced ball 2i1 serves
    // Sphere.a and numGhost serves Sphere.c. A counter boss is therefore refused for its waves
    // only where a row brings its own.
    return R"({"paths": [[[0, 0], [1, 0], [1, 1]]], "attacks": )" + waves + R"(, "extras": )" +
           extras + "}";
}

// A member without braces, which Bosses() adds after the list of bosses. The movements in the
// table name this projectile as their ballTemplate.
const char* const SNOW = R"("projectiles": [{"name": "snow", "kind": "Ball", "tag": "Ball1"}])";

// `bosses` may hold several objects separated by commas, as the rows about shared names and
// counters do. Passing "" for `more` leaves the projectiles out, which is how a row gets a
// reference to snow that nothing defines.
std::string Bosses(const std::string& bosses, const std::string& more = SNOW) {
    // The comma is written only when something follows it, because a trailing comma would make the
    // text invalid JSON and hide the problem the row is about.
    return R"({"bosses": [)" + bosses + "]" + (more.empty() ? "" : ", " + more) + "}";
}

// The table covers each section of the extras in turn, and some rules that span sections: a
// movement that needs a certain manager, a manager that needs certain waves, and a sequence that
// needs certain bosses.
TEST(BossLevelFile, ChecksNameEveryBrokenField) {
    // A complete movement, to be pasted into a boss after a comma. Three rows share it: it loads
    // under a BossManager2, is refused under a BossManager3 because it follows the lives of the
    // other kind, and is refused when snow is not defined.
    const std::string vanisher =
        R"("movement": {"kind": "BossBienHinh", "A": [0, 2], "B": [1, 2], "startPos": "A",
                        "templates": {"ballTemplate": "snow"}})";
    // Each refused row should break one rule, or at least have its expected problem found first. A
    // row about a counter boss without suitable waves needs the second member; the others leave it
    // empty.
    const struct {
        std::string extras;
        // An empty string here is a marker and never reaches the level text, where it would leave
        // "attacks" without a value.
        std::string waves;    // "" for the default waves (black, ghost and iced balls)
        std::string problem;  // "" when the level loads
    } cases[] = {
        {Bosses(R"({"manager": "BossManager2", "lives": 5, )" + vanisher + "}"), "", ""},
        {Bosses(R"({"manager": "BossManager9", "position": [0, 2]})"), "",
         "extras.bosses[0].manager: unknown manager kind \"BossManager9\" (BossManager, "
         "BossManagerDacBiet, BaBossManager1, BossManager2, BossManager3, BossManager4, "
         "BaBossManager2)"},
        {Bosses(R"({"position": [0, 2]})"), "",
         "extras.bosses[0].manager: missing: a boss needs a manager kind"},
        {Bosses(R"({"manager": "BossManager"})"), "",
         "extras.bosses[0].position: missing: a boss without a movement needs a position"},
        {Bosses(R"({"manager": "BossManager", "position": [0, 2], "lives": 0})"), "",
         "extras.bosses[0].lives: must be 1 to 10000, found 0"},
        {Bosses(R"({"manager": "BossManager", "position": [0, 2], "display": "HealthBoss2"})"), "",
         "extras.bosses[0].display: HealthBoss2 shows the lives of a BossManager2; this boss is a "
         "BossManager"},
        {Bosses(R"({"manager": "BossManager2", "movement": {"kind": "Move", "A": [0, 2],
                    "templates": {"ballTemplate": "snow"}}})"),
         "", "extras.bosses[0].movement.B: missing: a Move needs the point"},
        {Bosses(R"({"manager": "BossManager2", "movement": {"kind": "BossBienHinh", "A": [0, 2],
                    "B": [1, 2], "templates": {"ballTemplate": "snow"}}})"),
         "", "extras.bosses[0].movement.startPos: missing: a BossBienHinh needs its start point"},
        {Bosses(R"({"manager": "BossManager2", "movement": {"kind": "Move", "A": [0, 2],
                    "B": [1, 2], "currentPos": "C", "templates": {"ballTemplate": "snow"}}})"),
         "", "extras.bosses[0].movement.currentPos: names point C, which the movement leaves out"},
        {Bosses(R"({"manager": "BossManager", "movement": {"kind": "Wobble", "A": [0, 2]}})"), "",
         "extras.bosses[0].movement.kind: unknown movement kind \"Wobble\" (BossBienHinh, "
         "BossBienHinhBanGiua, BossBienHinhBanGiuaBossBang, BossBienHinhBanGiuaBossBanhNo, "
         "BossBienHinh1, BossBienHinhSkull, BossBienHinhSkull1, VekoAiCapBienHinh, "
         "VekoAiCapBienHinh1, VekoAiCapdingang, VekoAiCapdingang1, Move, Move3, BossMoi, "
         "MoveLaser)"},
        {Bosses(R"({"manager": "BossManager", "movement": {"kind": "BossMoi", "A": [0, 2],
                    "B": [1, 2], "startPoint": [0.5, 2]}})"),
         "",
         "extras.bosses[0].movement.startPoint: a BossMoi starts on one of its points; [0.5, 2] "
         "is none of them"},
        {Bosses(R"({"manager": "BossManager", "movement": {"kind": "BossMoi", "A": [0, 2],
                    "B": [1, 2], "startPoint": "B"}})"),
         "", ""},
        {Bosses(R"({"manager": "BossManager3", )" + vanisher + "}"), "",
         "extras.bosses[0].movement.kind: a BossBienHinh follows the lives of a BossManager2; "
         "the level has none"},
        {Bosses(R"({"manager": "BossManager2", "movement": {"kind": "BossBienHinh",
                    "A": [0, 2], "B": [1, 2], "startPos": "A"}})"),
         "",
         "extras.bosses[0].movement.templates.ballTemplate: missing: a BossBienHinh creates it; "
         "name a projectile"},
        {Bosses(R"({"manager": "BossManager2", )" + vanisher + "}", ""), "",
         "extras.bosses[0].movement.templates.ballTemplate: no projectile is named \"snow\""},
        // Counter bosses need waves that can lower their counter.
        {Bosses(R"({"manager": "BossManager2", "position": [0, 2]})"),
         R"([{"ballFrom": 5, "ballTo": 6, "numGhost": 1}])",
         "extras.bosses[0].manager: a BossManager2 loses lives only through SphereController.a, "
         "which no wave of the level can lower (no black balls)"},
        {Bosses(R"({"manager": "BossManager3", "position": [0, 2]})"),
         R"([{"ballFrom": 5, "ballTo": 6, "numBlack": 1}])",
         "extras.bosses[0].manager: a BossManager3 loses lives only through Sphere.a, which no "
         "wave of the level can lower (no iced balls)"},
        {Bosses(R"({"manager": "BossManager4", "position": [0, 2]})"), R"([{"listBalls": "1 a"}])",
         ""},
        {Bosses(R"({"manager": "BossManager4", "position": [0, 2]})"),
         R"([{"listBalls": "1 b 2i3"}])",
         "extras.bosses[0].manager: a BossManager4 loses lives only through Sphere.c, which no "
         "wave of the level can lower (no ghost or timed-bomb balls)"},
        {Bosses(R"({"name": "x", "manager": "BossManager2", "position": [0, 2]},
                   {"name": "y", "manager": "BossManager2", "position": [1, 2]})"),
         "",
         "extras.bosses[1].manager: x already counts down SphereController.a: two bosses "
         "cannot share it"},
        {Bosses(R"({"name": "x", "manager": "BossManager", "position": [0, 2]},
                   {"name": "x", "manager": "BossManager", "position": [1, 2]})"),
         "", "extras.bosses[1].name: \"x\" is the name of bosses[0] too"},
        // The three-boss sequence.
        {Bosses(R"({"manager": "BaBossManager1", "position": [0, 2]})"), "",
         "extras.bosses[0].manager: a BaBossManager1 hands over to the next boss: list it in the "
         "sequence"},
        {R"({"bosses": [{"name": "a", "manager": "BaBossManager1", "position": [0, 2]},
                        {"name": "b", "manager": "BaBossManager2", "position": [0, 2]},
                        {"name": "c", "manager": "BaBossManager1", "position": [0, 2]}],
             "sequence": ["a", "b", "c"]})",
         "", ""},
        {R"({"bosses": [{"name": "a", "manager": "BaBossManager1", "position": [0, 2]}],
             "sequence": ["a", "b"]})",
         "", "extras.sequence: expected the names of three bosses, found array"},
        {R"({"bosses": [{"name": "a", "manager": "BaBossManager1", "position": [0, 2]},
                        {"name": "b", "manager": "BossManager", "position": [0, 2]}],
             "sequence": ["a", "b", "z"]})",
         "",
         "extras.sequence[1]: b is a BossManager; the bosses of a sequence hand over "
         "(BaBossManager1, BaBossManager2)"},
        // Appearance timers.
        {Bosses(R"({"manager": "BossManager", "position": [0, 2],
                    "appear": {"kind": "HienBoss3", "timeL": 2}})"),
         "",
         "extras.bosses[0].appear.kind: unknown appearance kind \"HienBoss3\" (HienBoss, "
         "HienBoss2, HienBoss2Tay)"},
        {Bosses(R"({"manager": "BossManager", "position": [0, 2],
                    "appear": {"kind": "HienBoss", "timeL": -1}})"),
         "", "extras.bosses[0].appear.timeL: must be 0 to 600, found -1"},
        // Attacks, projectiles and obstacles: known kinds only.
        {R"({"attacks": [{"kind": "Ban2"}]})", "",
         "extras.attacks[0].kind: unknown attack kind \"Ban2\" (Ban, Ban1, BanSkull, BanOGIua, "
         "BanOGIua1, ConBossBanOGiua, SpriteBan, BanOTren2, BanOTren3, QuaySung, VaChamBong, "
         "Fireer, Cannon, MoveCannon, MoveCannonLeft, MoveCannonRight)"},
        {R"({"attacks": [{"kind": "Ban", "on": "nobody"}]})", "",
         "extras.attacks[0].on: no boss is named \"nobody\""},
        {R"({"obstacles": [{"distance": 2}]})", "",
         "extras.obstacles[0].kind: missing: every entry needs its obstacle kind"},
        {R"({"projectiles": [{"name": "p", "kind": "Ball", "tag": "Ball2"}]})", "",
         "extras.projectiles[0].tag: unknown tag \"Ball2\" (Ball, Ball1, BallLaser)"},
        {R"({"projectiles": [{"kind": "Ball"}]})", "",
         "extras.projectiles[0].name: missing: bosses refer to a template by its name"},
        {R"({"projectiles": [{"name": "p", "kind": "Balll"}]})", "",
         "extras.projectiles[0].kind: unknown projectile kind \"Balll\" (Ball, BallSprite, "
         "BallLaser, BallLaser1, Ball1, BallSkullPhai, BallSkullTrai, BallBossKunai, "
         "BallBossKunai1, MoveDown, MoveNgang)"},
        {R"({"bosses": {}})", "", "extras.bosses: expected a list of bosses, found object"},
    };
    // A row that fails an EXPECT does not stop the later ones, but a row that is wrongly accepted
    // ends the test at the ASSERT below.
    for (const auto& c : cases) {
        // A default argument applies only when the argument is left out, so choosing the default
        // waves takes a separate call.
        const LevelLoad load = c.waves.empty()
                                   ? LevelLoader::Parse(LevelWith(c.extras), "L.json")
                                   : LevelLoader::Parse(LevelWith(c.extras, c.waves), "L.json");
        // Keeps failure output short. A text of fewer than 160 characters is taken whole, since
        // substr stops at the end of the string.
        const std::string shown = c.extras.substr(0, 160);
        if (c.problem.empty()) {
            EXPECT_TRUE(load.ok()) << shown << "\n"
                                   << (load.problems.empty() ? "" : load.problems[0].ToString());
            continue;
        }
        // Guards the read of problems[0] on the next line.
        ASSERT_FALSE(load.problems.empty()) << shown;
        // The whole text must match, including the lists of known kinds in brackets. Adding,
        // renaming or reordering a manager, movement, attack or projectile kind in the loader
        // therefore means updating the rows that print that list.
        EXPECT_EQ(load.problems[0].ToString(), "L.json: " + c.problem) << shown;
    }
}

// Looks at what a good level turns into: values the file leaves out, points given by letter, and
// the class list derived from the configuration.
TEST(BossLevelFile, DefaultsFillTheMovementAndComponentsListTheClasses) {
    // The boss has no name, display or currentPos, so those must come from defaults. The
    // projectile called unused is there to show that a template nobody names stays out of the
    // components.
    const LevelLoad load = LevelLoader::Parse(
        LevelWith(R"({"bosses": [{"manager": "BossManager2", "livesPicture": true, "spin": true,
                      "movement": {"kind": "BossBienHinh", "A": [0, 2], "B": [1, 2],
                                   "startPos": "A", "templates": {"ballTemplate": "snow"}},
                      "appear": {"kind": "HienBoss", "timeL": 2}}],
                    "projectiles": [{"name": "snow", "kind": "Ball", "tag": "Ball1"},
                                    {"name": "unused", "kind": "MoveDown"}],
                    "obstacles": [{"kind": "TatHienVatChan", "a": 2, "b": 3}]})"),
        "L.json");
    // Has to stop the test on failure, because the lines below go through load.attacks.
    ASSERT_TRUE(load.ok()) << load.problems[0].ToString();
    const beadline::BossConfig& b = load.attacks->field.bosses.at(0);
    // The first boss in the list gets the number 1, not its index 0.
    EXPECT_EQ(b.name, "boss1");
    // The display follows the manager when it is left out. It is held as the manager kind whose
    // lives it shows, so HealthBoss2 appears here as BossManager2.
    EXPECT_EQ(b.display, beadline::BossManagerKind::BossManager2);
    // Both points are optional values, so they are checked before the next lines dereference them.
    ASSERT_TRUE(b.movement.startPos && b.movement.currentPos);
    // The letter "A" has been replaced by the coordinates of that point, and a point given with
    // two numbers gets a z of 0.
    EXPECT_EQ(*b.movement.startPos, (engine::Vec3{0, 2, 0}));
    EXPECT_EQ(*b.movement.currentPos, (engine::Vec3{1, 2, 0}));  // B when left out
    // The settings hold what is particular to the kind, without the "kind" key itself. Nested
    // braces of string and value pairs make a JSON object here, not an array of arrays.
    EXPECT_EQ(load.attacks->field.obstacles.at(0).settings, (nlohmann::json{{"a", 2}, {"b", 3}}));
    // The order is part of the check. HealthBoss2 comes from the default display,
    // HealthBossManager from livesPicture and CsRotate from spin. Ball is listed because the
    // movement names snow, right after that movement; MoveDown is absent because no entry uses it.
    EXPECT_EQ(load.attacks->field.Components(),
              (std::vector<std::string>{"BossManager2", "HealthBoss2", "HealthBossManager",
                                        "BossBienHinh", "Ball", "HienBoss", "CsRotate",
                                        "TatHienVatChan"}));
}

// The binary: `levels check` names the field, `level-info` prints the section with its
// defaults and the components.
TEST(BossLevelFile, ToolsCheckAndPrintTheSection) {
    // Declared before the paths and commands that depend on it, so it outlives them all.
    testing_support::TempDir dir;
    const auto write = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary that is destroyed at the end of this statement. That flushes
        // and closes the file, so the program started later reads the full text.
        std::ofstream(dir.path() / name) << text;
        return (dir.path() / name).string();
    };
    const std::string good =
        write("good.json", LevelWith(R"({"bosses": [{"name": "frog", "manager": "BossManager",
                                               "position": [0, 2]}]})"));
    // Frog is used here as a manager kind, which does not exist; in the good file it is just the
    // name of a boss.
    const std::string bad = write("bad.json", LevelWith(R"({"bosses": [{"manager": "Frog"}]})"));
    // Both files go into one run, the good one first, to show that one broken file is enough for
    // exit code 1 and that the results stay apart.
    const auto check = testing_support::RunBeadline("levels check " + good + " " + bad);
    EXPECT_EQ(check.exitCode, 1);
    // Searches for the start of the message only, since the list of known kinds follows it in the
    // output.
    EXPECT_NE(check.out.find(bad + ": extras.bosses[0].manager: unknown manager kind \"Frog\""),
              std::string::npos)
        << check.out;
    // The path with a colon is how a problem line begins, so this rules out a complaint about the
    // good file without forbidding its name elsewhere in the output.
    EXPECT_EQ(check.out.find(good + ":"), std::string::npos) << check.out;

    const auto info = testing_support::RunBeadline("level-info " + good);
    // Stops before the parse, which would throw on output that is not JSON, and shows what was
    // printed instead.
    ASSERT_EQ(info.exitCode, 0) << info.out;
    const nlohmann::json j = nlohmann::json::parse(info.out);
    // Two plain strings in braces make a JSON array. HealthBoss is expected although the file
    // names no display, so the defaults reach this list too.
    EXPECT_EQ(j["components"], (nlohmann::json{"BossManager", "HealthBoss"}));
    // The file gives no lives; 10 is the default that the tool must print.
    EXPECT_EQ(j["extras"]["bosses"][0]["lives"], 10);
    // Printed as the name of the display, the same form a level file uses for this field, and not
    // as the manager kind it is stored as.
    EXPECT_EQ(j["extras"]["bosses"][0]["display"], "HealthBoss");
}

}  // namespace
