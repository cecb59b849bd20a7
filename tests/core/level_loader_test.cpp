/*
 * Checks how LevelLoader turns JSON text into an Attacks value, or into problems that name the
 * file and the field. Most tests build a level from a few fields plus one stock path, parse it and
 * look at the result, the first problem or the warnings. A refused level has problems and no
 * attacks value, while warnings leave the level usable. The last test loads the real level files
 * from disk and also runs the layout check on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/level_layout.h"
#include "core/level_loader.h"
#include "core/paths.h"
#include "platform/native/directory_assets.h"

using beadline::Attacks;
using beadline::LevelLoad;
using beadline::LevelLoader;
using engine::Vec3;

namespace {

// A level without paths is refused, so this valid path lets the other fields be tested alone.
const char* const ONE_PATH = R"("paths": [[[0, 0], [1, 0], [1, 1]]])";

// Wraps the given fields and the stock path in braces. The comma is added only when there are
// fields: Level("") gives just the path, and a score field gives {"score": 1234, "paths": ...}.
std::string Level(const std::string& fields) {
    return "{" + fields + (fields.empty() ? "" : ", ") + ONE_PATH + "}";
}

// Turns problems or warnings into their text in the same order, both for failure output and for
// comparing whole lists.
std::vector<std::string> Lines(const std::vector<beadline::LevelProblem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.ToString());
    return out;
}

TEST(LevelLoader, AbsentFieldsTakeDefaults) {
    // The wave gives ballFrom and ballTo because they have no usable default: an empty wave object
    // is refused for having 0 balls.
    const LevelLoad load =
        LevelLoader::Parse(Level(R"("attacks": [{"ballFrom": 3, "ballTo": 4}])"), "Level_1.json");
    // This must be an ASSERT, since the next line dereferences attacks, which is empty when
    // parsing fails.
    ASSERT_TRUE(load.ok()) << testing::PrintToString(Lines(load.problems));
    const Attacks& a = *load.attacks;
    EXPECT_FLOAT_EQ(a.speed, 0.5f);
    EXPECT_EQ(a.numPaths, 1);
    EXPECT_EQ(a.maxSameBalls, 4);
    EXPECT_EQ(a.sameBallCoef, 200);
    EXPECT_EQ(a.itemConfig.maxItems, 5);
    EXPECT_FLOAT_EQ(a.itemConfig.randomCoef, 30.0f);
    EXPECT_EQ(a.itemConfig.minExplodeBalls, 4);
    EXPECT_FLOAT_EQ(a.itemConfig.gapTime, 11.0f);
    EXPECT_EQ(a.colorball, 5);
    EXPECT_EQ(a.shooterType, beadline::BallShooterEnums::Rotate);
    EXPECT_FALSE(a.cannonPosition);
    EXPECT_EQ(a.quad, "");
    EXPECT_EQ(a.score, 2000);
    EXPECT_EQ(a.pointShield, 1000);
    EXPECT_FALSE(a.IsKhien);
    EXPECT_EQ(a.SoLuongKhien, 0);
    EXPECT_FLOAT_EQ(a.time_min, 0.0f);
    EXPECT_FLOAT_EQ(a.time_max, 0.0f);
    // Absent extras stay a JSON null, not an empty object.
    EXPECT_TRUE(a.extras.is_null());
    ASSERT_EQ(a.attacks.size(), 1u);
    EXPECT_FLOAT_EQ(a.attacks[0].delay, 0.0f);
    EXPECT_EQ(a.attacks[0].numHidden, 0);
    // The stock path has two numbers per node, so this also checks that a missing z becomes 0.
    EXPECT_EQ(a.paths,
              (std::vector<beadline::NodeList>{{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}}}));
}

TEST(LevelLoader, ReadsEveryField) {
    // The top-level and itemConfig values differ from the defaults in the test above, so a field
    // that was skipped would show. The second wave has four special balls, which is just what
    // ballFrom 5 allows, as they go in positions 2 to 5.
    const LevelLoad load = LevelLoader::Parse(R"({
        "speed": 0.4, "numPaths": 2, "maxSameBalls": 3, "sameBallCoef": 150,
        "itemConfig": {"maxItems": 2, "randomCoef": 12.5, "minExplodeBalls": 5, "gapTime": 8},
        "colorball": 6,
        "attacks": [{"listBalls": "1 ni2", "delay": 2.5},
                    {"ballFrom": 5, "ballTo": 7, "numHidden": 1, "numBlack": 1, "numGhost": 1,
                     "numStone": 1}],
        "shooterType": "Down",
        "cannonPosition": {"position": [0, -3.5, 0], "rotation": [0, 0, 90]},
        "quad": "meadow",
        "paths": [[[0, 0, 1], [1, 0, 1]], [[0, 1], [1, 1], [2, 1]]],
        "score": 3000, "pointShield": 500, "IsKhien": true, "SoLuongKhien": 3,
        "time_min": 4, "time_max": 9.5,
        "extras": {"bosses": []}
    })",
                                              "Level_7.json");
    ASSERT_TRUE(load.ok()) << testing::PrintToString(Lines(load.problems));
    // No warnings means the loader knows every field name used in this text.
    EXPECT_TRUE(load.warnings.empty());
    const Attacks& a = *load.attacks;
    EXPECT_FLOAT_EQ(a.speed, 0.4f);
    EXPECT_EQ(a.numPaths, 2);
    EXPECT_EQ(a.maxSameBalls, 3);
    EXPECT_EQ(a.sameBallCoef, 150);
    EXPECT_EQ(a.itemConfig.maxItems, 2);
    EXPECT_FLOAT_EQ(a.itemConfig.randomCoef, 12.5f);
    EXPECT_EQ(a.itemConfig.minExplodeBalls, 5);
    EXPECT_FLOAT_EQ(a.itemConfig.gapTime, 8.0f);
    EXPECT_EQ(a.colorball, 6);
    ASSERT_EQ(a.attacks.size(), 2u);
    EXPECT_EQ(a.attacks[0].listBalls, "1 ni2");
    EXPECT_FLOAT_EQ(a.attacks[0].delay, 2.5f);
    EXPECT_EQ(a.attacks[1].ballTo, 7);
    EXPECT_EQ(a.attacks[1].numStone, 1);
    EXPECT_EQ(a.shooterType, beadline::BallShooterEnums::Down);
    ASSERT_TRUE(a.cannonPosition);
    EXPECT_EQ(a.cannonPosition->position, (Vec3{0, -3.5f, 0}));
    EXPECT_EQ(a.cannonPosition->rotation, (Vec3{0, 0, 90}));
    EXPECT_EQ(a.quad, "meadow");
    EXPECT_EQ(a.paths[0][1], (Vec3{1, 0, 1}));
    EXPECT_EQ(a.paths[1].size(), 3u);
    EXPECT_EQ(a.score, 3000);
    EXPECT_EQ(a.pointShield, 500);
    EXPECT_TRUE(a.IsKhien);
    EXPECT_EQ(a.SoLuongKhien, 3);
    EXPECT_FLOAT_EQ(a.time_min, 4.0f);
    EXPECT_FLOAT_EQ(a.time_max, 9.5f);
    EXPECT_TRUE(a.extras.contains("bosses"));

    // Shorter spellings are accepted as well: a number for the shooter type, where 1 is Up, and a
    // bare array for the cannon position with no rotation.
    const LevelLoad shorter = LevelLoader::Parse(
        Level(R"("shooterType": 1, "cannonPosition": [0.5, -3, 0])"), "Level_8.json");
    ASSERT_TRUE(shorter.ok());
    EXPECT_EQ(shorter.attacks->shooterType, beadline::BallShooterEnums::Up);
    EXPECT_EQ(shorter.attacks->cannonPosition->position, (Vec3{0.5f, -3, 0}));
}

TEST(LevelLoader, FindsLevelsByName) {
    EXPECT_EQ(LevelLoader::LevelName(12), "Level_12");
    EXPECT_EQ(LevelLoader::AssetName("Level_12"), "levels/Level_12.json");

    engine::MemoryAssetSource source;
    // The source is keyed by the full asset name, while Load takes the bare level name and adds
    // the folder and extension itself.
    source.Set("levels/Level_12.json", Level(R"("score": 1234)"));
    const LevelLoad found = LevelLoader::Load(source, LevelLoader::LevelName(12));
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.attacks->score, 1234);

    // Only Level_12 exists here, so each of these names must miss. "../levels/Level_12" would
    // reach it if the dots were resolved as a directory path, and the empty name must give an
    // ordinary problem too.
    for (const char* name : {"Level_13", "../levels/Level_12", "levels/Level_12", ""}) {
        const LevelLoad missing = LevelLoader::Load(source, name);
        EXPECT_FALSE(missing.attacks) << name;
        // Exactly one problem is expected, and the next line reads it by index.
        ASSERT_EQ(missing.problems.size(), 1u) << name;
        EXPECT_EQ(missing.problems[0].ToString(),
                  std::string(name) + ".json: no level asset named \"" + name + "\"");
    }
}

TEST(LevelLoader, ReportsFaultsByFileAndField) {
    // Special balls are counted against the smallest size a wave can have. With ballFrom 3 only
    // positions 2 and 3 are free, so 1 hidden and 2 ghost balls are refused although ballTo is 5.
    // Path nodes are counted after repeats are dropped, so three equal nodes count as one.
    const struct {
        std::string text;
        std::string line;  // the expected first problem
    } cases[] = {
        {R"({"speed": 0.5,)", "Level_3.json: invalid JSON: parse error at line 1, column 15"},
        {"[1, 2]", "Level_3.json: expected a JSON object, found array"},
        {Level(R"("speed": "fast")"), "Level_3.json: speed: expected a number, found string"},
        {Level(R"("colorball": 2.5)"),
         "Level_3.json: colorball: expected an integer, found a number"},
        {Level(R"("IsKhien": 1)"),
         "Level_3.json: IsKhien: expected true or false, found an integer"},
        {Level(R"("itemConfig": {"gapTime": [1]})"),
         "Level_3.json: itemConfig.gapTime: expected a number, found array"},
        {Level(R"("attacks": [{"ballFrom": 3, "ballTo": 3}, {"delay": true}])"),
         "Level_3.json: attacks[1].delay: expected a number, found boolean"},
        {Level(R"("shooterType": "Sideways")"),
         "Level_3.json: shooterType: unknown shooter type \"Sideways\" (Rotate, Up, Down)"},
        {Level(R"("shooterType": 3)"),
         "Level_3.json: shooterType: must be 0 (Rotate), 1 (Up) or 2 (Down), found 3"},
        {Level(R"("numPaths": 2)"), "Level_3.json: numPaths: is 2 but the level has 1 path"},
        {R"({"numPaths": 3, "paths": [[[0,0],[1,0]], [[0,1],[1,1]], [[0,2],[1,2]]]})",
         "Level_3.json: numPaths: must be 1 or 2, found 3"},
        {R"({"numPaths": 2, "paths": [[[0,0],[1,0]], [[0,1],[1,1]], [[0,2],[1,2]]]})",
         "Level_3.json: paths: a level has 1 or 2 paths, found 3"},
        {"{}", "Level_3.json: paths: a level has 1 or 2 paths, found 0"},
        {R"({"paths": [[[0, 0], [1, 0]], [[0, 1]]], "numPaths": 2})",
         "Level_3.json: paths[1]: a path needs at least 2 nodes, found 1"},
        {R"({"paths": [[[0.5, 1], [0.5, 1], [0.5, 1]]]})",
         "Level_3.json: paths[0]: a path needs at least 2 nodes, found 1 (repeated nodes count "
         "once)"},
        {R"({"paths": [[[0, 0], [1, "x"]]]})",
         "Level_3.json: paths[0][1][1]: expected a number, found string"},
        {R"({"paths": [[[0, 0], [1]]]})",
         "Level_3.json: paths[0][1]: expected [x, y, z] or [x, y], found array"},
        {Level(R"("attacks": [{"ballFrom": 2, "ballTo": 2}, {"listBalls": "1 1 3ix"}])"),
         "Level_3.json: attacks[1].listBalls: piece 3 \"3ix\" has no digit after \"i\""},
        {Level(R"("attacks": [{"ballFrom": 3, "ballTo": 5, "numHidden": 1, "numGhost": 2}])"),
         "Level_3.json: attacks[0]: numHidden + numBlack + numGhost + numStone = 3, but a random "
         "wave of ballFrom = 3 balls has 2 slots for special balls (positions 2 to n)"},
        {Level(R"("attacks": [{"ballFrom": 1, "ballTo": 4, "numStone": 1}])"),
         "Level_3.json: attacks[0]: numHidden + numBlack + numGhost + numStone = 1, but a random "
         "wave of ballFrom = 1 balls has 0 slots for special balls (positions 2 to n)"},
        {Level(R"("attacks": [{"ballFrom": 4, "ballTo": 3}])"),
         "Level_3.json: attacks[0].ballTo: is 3, below ballFrom 4"},
        {Level(R"("attacks": [{}])"),
         "Level_3.json: attacks[0].ballFrom: a random wave needs at least 1 ball, found 0"},
        {Level(R"("colorball": 7)"), "Level_3.json: colorball: must be 1 to 6, found 7"},
        {Level(R"("score": 99999999999)"),
         "Level_3.json: score: must be 1 to 10000000, found 99999999999"},
        {Level(R"("speed": 1e60)"), "Level_3.json: speed: must be 0.05 to 5, found 1e+60"},
    };
    for (const auto& c : cases) {
        const LevelLoad load = LevelLoader::Parse(c.text, "Level_3.json");
        EXPECT_FALSE(load.attacks) << c.text;
        ASSERT_FALSE(load.problems.empty()) << c.text;
        // Only the start is compared, because a JSON parse error goes on with the parser's own
        // words. The first row's text is 14 characters long, so its error is at column 15, where
        // the input ends.
        EXPECT_EQ(load.problems[0].ToString().substr(0, c.line.size()), c.line) << c.text;
    }
}

// Numbers, lists and nesting a level cannot be played with are refused by name before the game
// computes with them: near the int limits a wave's size or a colour weight would overflow, and a
// wave of two billion balls would allocate gigabytes. Each field's limit is accepted; one step
// beyond it is refused.
TEST(LevelLoader, RefusesWhatNoLevelCanPlay) {
    // Builds a path of n nodes. Taking k modulo 50 keeps x between 0 and 49, inside the coordinate
    // limit, and neighbouring nodes always differ, so the node count alone decides the outcome.
    const auto nodes = [](int n) {
        std::string list;
        for (int k = 0; k < n; ++k) list += (k ? ", [" : "[") + std::to_string(k % 50) + ", 0]";
        return "[" + list + "]";
    };
    // Builds n waves of one listed ball each. A listed wave needs no ballFrom, so only the number
    // of waves is under test.
    const auto waves = [](int n) {
        std::string list;
        for (int k = 0; k < n; ++k) list += k ? R"(, {"listBalls": "1"})" : R"({"listBalls": "1"})";
        return "[" + list + "]";
    };
    // The file's own object and the extras object add two levels around these brackets. Depth 30
    // therefore makes 32, the limit, and 31 makes 33, which is refused.
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // Single spaces separate the balls, because a double space would add a Generator and spoil the
    // count. The second string is the first with one more ball, which takes it from the limit of
    // 500 to one past it.
    std::string balls500, balls501;
    for (int k = 0; k < 500; ++k) balls500 += k ? " 1" : "1";
    balls501 = balls500 + " 2";
    // The special counts 200 + 200 + 50 + 49 make 499, which exactly fills positions 2 to 500. In
    // the file-size row the filler alone is 1048576 characters; the quad field's syntax, the stock
    // path and the braces add 49, which gives the 1048625 in the message.
    const struct {
        std::string fields;   // a whole file when it starts with "{"; else fields of one
        std::string problem;  // "" when the level loads
    } cases[] = {
        {R"("attacks": [{"ballFrom": 3, "ballTo": 2147483647}])",
         "attacks[0].ballTo: must be 0 to 500, found 2147483647"},
        {R"("attacks": [{"ballFrom": 2147483646, "ballTo": 2147483646}])",
         "attacks[0].ballFrom: must be 0 to 500, found 2147483646"},
        {R"("attacks": [{"ballFrom": -2147483648, "ballTo": 3}])",
         "attacks[0].ballFrom: must be 0 to 500, found -2147483648"},
        {R"("attacks": [{"ballFrom": 5, "ballTo": 5, "numHidden": 2147483647, "numBlack": 1}])",
         "attacks[0].numHidden: must be 0 to 500, found 2147483647"},
        {R"("attacks": [{"ballFrom": 500, "ballTo": 500, "numHidden": 200, "numBlack": 200,
                         "numGhost": 50, "numStone": 49}])",
         ""},
        {R"("attacks": [{"ballFrom": 500, "ballTo": 501}])",
         "attacks[0].ballTo: must be 0 to 500, found 501"},
        {R"("attacks": [{"listBalls": ")" + balls500 + "\"}]", ""},
        {R"("attacks": [{"listBalls": ")" + balls501 + "\"}]",
         "attacks[0].listBalls: a wave has at most 500 balls, found 501"},
        {R"("attacks": [{"listBalls": "1", "delay": 600}])", ""},
        {R"("attacks": [{"listBalls": "1", "delay": -1}])",
         "attacks[0].delay: must be 0 to 600, found -1"},
        {"\"attacks\": " + waves(100), ""},
        {"\"attacks\": " + waves(101), "attacks: a level has at most 100 waves, found 101"},
        {R"("sameBallCoef": 2147483647)", "sameBallCoef: must be 0 to 10000, found 2147483647"},
        {R"("sameBallCoef": 0, "maxSameBalls": 100)", ""},
        {R"("maxSameBalls": 0)", "maxSameBalls: must be 1 to 100, found 0"},
        {R"("speed": 0)", "speed: must be 0.05 to 5, found 0"},
        {R"("speed": -0.5)", "speed: must be 0.05 to 5, found -0.5"},
        {R"("speed": 5)", ""},
        {R"("score": 0)", "score: must be 1 to 10000000, found 0"},
        {R"("pointShield": -1)", "pointShield: must be 0 to 100000, found -1"},
        {R"("SoLuongKhien": 101)", "SoLuongKhien: must be 0 to 100, found 101"},
        {R"("time_min": 600, "time_max": 600)", ""},
        {R"("time_max": 1e9)", "time_max: must be 0 to 600, found 1000000000.0"},
        {R"("itemConfig": {"maxItems": 101})", "itemConfig.maxItems: must be 0 to 100, found 101"},
        {R"("itemConfig": {"randomCoef": 100.5})",
         "itemConfig.randomCoef: must be 0 to 100, found 100.5"},
        {R"("itemConfig": {"minExplodeBalls": -4})",
         "itemConfig.minExplodeBalls: must be 0 to 500, found -4"},
        {R"("itemConfig": {"gapTime": 3601})", "itemConfig.gapTime: must be 0 to 3600, found 3601"},
        {R"("cannonPosition": [0, 1e30])", "cannonPosition[1]: must be -50 to 50, found 1e+30"},
        {R"("cannonPosition": {"position": [0, 0], "rotation": [0, 0, 720]})",
         "cannonPosition.rotation[2]: must be -360 to 360, found 720"},
        {R"("extras": {"boss": )" + nested(30) + "}", ""},
        {R"("extras": {"boss": )" + nested(31) + "}", "arrays and objects nest more than 32 deep"},
        {R"("extras": {"boss": )" + nested(100000) + "}",
         "arrays and objects nest more than 32 deep"},
        {R"("quad": ")" + std::string(LevelLoader::MAX_FILE_BYTES, 'q') + "\"",
         "the file has 1048625 bytes; a level file has at most 1048576"},
        // Paths: the node count and every coordinate are bounded too.
        {"{\"paths\": [" + nodes(100) + "]}", ""},
        {"{\"paths\": [" + nodes(101) + "]}", "paths[0]: a path has at most 100 nodes, found 101"},
        {R"({"paths": [[[0, 0], [50, -50, 50]]]})", ""},
        {R"({"paths": [[[0, 0], [0, -50.5]]]})", "paths[0][1][1]: must be -50 to 50, found -50.5"},
    };
    for (const auto& c : cases) {
        // A row that starts with a brace is parsed as it stands, so rows about paths can supply
        // their own; the others get the stock path.
        const LevelLoad load =
            LevelLoader::Parse(c.fields[0] == '{' ? c.fields : Level(c.fields), "Level_3.json");
        // Some rows hold a megabyte of text or 200000 brackets, so failure output shows only the
        // first 120 characters.
        const std::string shown = c.fields.substr(0, 120);
        if (c.problem.empty()) {
            EXPECT_TRUE(load.ok()) << shown << "\n" << testing::PrintToString(Lines(load.problems));
            continue;
        }
        EXPECT_FALSE(load.attacks) << shown;
        ASSERT_FALSE(load.problems.empty()) << shown;
        // The whole message must match here, not just its start, so a change in wording or in how
        // a number is printed fails the row.
        EXPECT_EQ(load.problems[0].ToString(), "Level_3.json: " + c.problem) << shown;
    }
}

// The level timer: every field bounded, the seconds required, bonus time with somewhere to
// appear, and a time-up win only where time up ends the level.
TEST(LevelLoader, ReadsAndChecksTheLevelTimer) {
    // A bonusEvery of 0.01 lies within 0 to 600 but is still refused, since any value other than 0
    // must be at least 1. For seconds, 1e300 fails as a non-integer, while 9999999999 is an
    // integer and fails on range, with its full value in the message. NaN is not valid JSON, so
    // that row stops in the parser at column 23, before any field is checked.
    const struct {
        std::string fields;   // a whole file when it starts with "{"; else fields of one
        std::string problem;  // "" when the level loads
    } cases[] = {
        {R"("timer": {"seconds": 90})", ""},
        {R"("timer": {"seconds": 10, "winWhenUp": true, "bonusEvery": 1,
                      "bonusPlaces": [[-2.55, 2.55], [2.55, -2.55, 0]]})",
         ""},
        {R"("timer": {"seconds": 3600, "bonusEvery": 600, "bonusPlaces": [[0, 1]]})", ""},
        {R"("timer": 90)", "timer: expected an object, found an integer"},
        {R"("timer": {})", "timer.seconds: missing: a timer needs its seconds"},
        {R"("timer": {"winWhenUp": true})", "timer.seconds: missing: a timer needs its seconds"},
        {R"("timer": {"seconds": -30})", "timer.seconds: must be 10 to 3600, found -30"},
        {R"("timer": {"seconds": 9})", "timer.seconds: must be 10 to 3600, found 9"},
        {R"("timer": {"seconds": 1e300})", "timer.seconds: expected an integer, found a number"},
        {R"("timer": {"seconds": 9999999999})",
         "timer.seconds: must be 10 to 3600, found 9999999999"},
        {R"("timer": {"seconds": "NaN"})", "timer.seconds: expected an integer, found string"},
        {R"("timer": {"seconds": NaN})",
         "invalid JSON: parse error at line 1, column 23: syntax error while parsing value - "
         "invalid "
         "literal; last read: '\"seconds\": N'"},
        {R"("timer": {"seconds": 60, "winWhenUp": 1})",
         "timer.winWhenUp: expected true or false, found an integer"},
        {R"("timer": {"seconds": 60, "bonusEvery": -5, "bonusPlaces": [[0, 0]]})",
         "timer.bonusEvery: must be 0 to 600, found -5"},
        {R"("timer": {"seconds": 60, "bonusEvery": 1e40, "bonusPlaces": [[0, 0]]})",
         "timer.bonusEvery: must be 0 to 600, found 1e+40"},
        {R"("timer": {"seconds": 60, "bonusEvery": 0.01, "bonusPlaces": [[0, 0]]})",
         "timer.bonusEvery: must be 0 (no bonus time) or 1 to 600, found 0.01"},
        {R"("timer": {"seconds": 60, "bonusEvery": 8})",
         "timer.bonusPlaces: missing: bonus time needs at least one place to appear"},
        {R"("timer": {"seconds": 60, "bonusEvery": 8, "bonusPlaces": []})",
         "timer.bonusPlaces: missing: bonus time needs at least one place to appear"},
        {R"("timer": {"seconds": 60, "bonusEvery": 8, "bonusPlaces": [[0, 4.5]]})",
         "timer.bonusPlaces[0][1]: must be -2.55 to 2.55, found 4.5"},
        {R"("timer": {"seconds": 60, "bonusEvery": 8, "bonusPlaces": [0, 1]})",
         "timer.bonusPlaces[0]: expected [x, y, z] or [x, y], found an integer"},
        {R"("timer": {"seconds": 60, "bonusEvery": 8, "bonusPlaces": [[0,0],[0,0],[0,0],[0,0],
                      [0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],
                      [0,0]]})",
         "timer.bonusPlaces: a timer has at most 16 bonus places, found 17"},
        {R"({"numPaths": 2, "paths": [[[0, 0], [1, 0]], [[0, 1], [1, 1]]],
             "timer": {"seconds": 60, "winWhenUp": true}})",
         "timer.winWhenUp: a level won when its time is up has 1 path, found 2"},
        {R"({"numPaths": 2, "paths": [[[0, 0], [1, 0]], [[0, 1], [1, 1]]],
             "timer": {"seconds": 60}})",
         ""},
    };
    for (const auto& c : cases) {
        const LevelLoad load =
            LevelLoader::Parse(c.fields[0] == '{' ? c.fields : Level(c.fields), "Level_9.json");
        if (c.problem.empty()) {
            EXPECT_TRUE(load.ok()) << c.fields << "\n"
                                   << testing::PrintToString(Lines(load.problems));
            // A good timer must also load without warnings, so a timer field that was treated as
            // unknown would fail here.
            EXPECT_TRUE(load.warnings.empty()) << c.fields;
            continue;
        }
        EXPECT_FALSE(load.attacks) << c.fields;
        ASSERT_FALSE(load.problems.empty()) << c.fields;
        EXPECT_EQ(load.problems[0].ToString(), "Level_9.json: " + c.problem) << c.fields;
    }

    // Reads the values back, which the table above does not do. 12.5 shows that bonusEvery may be
    // a fraction, although seconds may not.
    const LevelLoad timed =
        LevelLoader::Parse(Level(R"("timer": {"seconds": 75, "winWhenUp": true, "bonusEvery": 12.5,
                           "bonusPlaces": [[-1.5, 2], [1.5, 2]]})"),
                           "Level_9.json");
    // The order matters: attacks may be dereferenced only once ok() holds, and the timer itself is
    // optional.
    ASSERT_TRUE(timed.ok() && timed.attacks->timer);
    const beadline::LevelTimer& t = *timed.attacks->timer;
    EXPECT_EQ(t.seconds, 75);
    EXPECT_TRUE(t.winWhenUp);
    EXPECT_FLOAT_EQ(t.bonusEvery, 12.5f);
    EXPECT_EQ(t.bonusPlaces, (std::vector<Vec3>{Vec3{-1.5f, 2, 0}, Vec3{1.5f, 2, 0}}));
    // A level with no timer field leaves the optional empty rather than holding a timer with
    // default values.
    EXPECT_FALSE(LevelLoader::Parse(Level(""), "Level_9.json").attacks->timer);
    // Places without bonusEvery only bring a warning and the level still loads, whereas bonusEvery
    // without places is refused.
    const LevelLoad unused = LevelLoader::Parse(
        Level(R"("timer": {"seconds": 60, "bonusPlaces": [[0, 0]]})"), "Level_9.json");
    ASSERT_TRUE(unused.ok());
    EXPECT_EQ(Lines(unused.warnings),
              (std::vector<std::string>{"Level_9.json: timer.bonusPlaces: no bonusEvery, so no "
                                        "pick-up appears; ignored"}));
}

TEST(LevelLoader, AcceptsRoomySpecialCountsAndWarnsOnUnknownFields) {
    // In the first wave, 2 hidden and 2 black balls fill positions 2 to 5 of 5, the most that
    // fits. The second wave lists its balls, so its numHidden of 9 is not held against the slots
    // of a random wave and brings no warning.
    const LevelLoad load = LevelLoader::Parse(
        Level(R"("attacks": [{"ballFrom": 5, "ballTo": 5, "numHidden": 2, "numBlack": 2},
                             {"listBalls": "1 2", "numHidden": 9}],
                 "bossz": 1, "itemConfig": {"maxitems": 2})"),
        "Level_4.json");
    ASSERT_TRUE(load.ok()) << testing::PrintToString(Lines(load.problems));
    // The full list is compared, order included. A misspelt nested field is reported with its
    // path, and names are case-sensitive: "maxitems" is not maxItems.
    EXPECT_EQ(
        Lines(load.warnings),
        (std::vector<std::string>{"Level_4.json: bossz: unknown field, ignored",
                                  "Level_4.json: itemConfig.maxitems: unknown field, ignored"}));
}

TEST(ShippedLevels, LoadAndStayInsideThePlayField) {
    // This reads the real asset directory, whose path comes from a macro, so the test depends on
    // the files on disk.
    const platform::DirectoryAssetSource source(BEADLINE_SOURCE_ASSETS);
    // Every level file shipped; the numbers may have gaps while levels are being written.
    int levels = 0;
    for (const std::string& asset : source.List("levels")) {
        // "levels/Level_<n>.json" → "Level_<n>".
        const std::string prefix = "levels/", suffix = ".json";
        // For "levels/Level_12.json" this keeps 20 - 7 - 5 = 8 characters from position 7,
        // "Level_12". It relies on List returning names with both the folder and the extension.
        const std::string name =
            asset.substr(prefix.size(), asset.size() - prefix.size() - suffix.size());
        // Other files in the folder are passed over and not counted.
        if (name.rfind("Level_", 0) != 0) continue;
        ++levels;
        const LevelLoad load = LevelLoader::Load(source, name);
        // A level that fails to load ends the whole test here, since the checks below dereference
        // attacks.
        ASSERT_TRUE(load.ok()) << testing::PrintToString(Lines(load.problems));
        EXPECT_TRUE(load.warnings.empty()) << testing::PrintToString(Lines(load.warnings));
        // Past the entry a ball stays clear of the screen edges, the header and the footer,
        // its passes apart and off the cannon; the entry itself starts at most just beyond
        // the screen's edge (half-width 2.81, half-height 5), where balls roll in.
        const auto layout = beadline::LevelLayout::Check(*load.attacks, name);
        EXPECT_TRUE(layout.empty()) << testing::PrintToString(Lines(layout));
        // The bounds are tested on the points SmoothPath returns, not on the nodes as written in
        // the file. The side limit of 3.1 leaves 0.29 beyond the half-width of 2.81 for the entry.
        for (const beadline::NodeList& nodes : load.attacks->paths)
            for (const Vec3& p : beadline::SmoothPath(nodes)) {
                EXPECT_LE(std::abs(p.x), 3.1f) << name;
                EXPECT_LE(std::abs(p.y), 5.0f) << name;
            }
    }
    // Without this check, an empty or wrong directory would run the loop zero times and the test
    // would pass.
    EXPECT_GE(levels, 3) << "at least Level_1 and Level_2 ship";
}

}  // namespace
