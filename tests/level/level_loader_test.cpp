/*
 * Checks how level JSON becomes an Attacks value, which fields may be left out, and how a bad
 * level is reported. Parser tests hand text to LevelLoader::Parse with a file name that then heads
 * every reported line. The resulting LevelLoad carries attacks, problems and warnings: a problem
 * leaves attacks empty, while a warning still lets the level load. LevelLoader::Load adds the
 * lookup by level name, tried on an in-memory source and then on the game's own asset directory.
 * That last test also measures the smoothed paths against the edges of the play field.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/level_loader.h"
#include "level/paths.h"
#include "platform/native/directory_assets.h"

using beadline::Attacks;
using beadline::LevelLoad;
using beadline::LevelLoader;
using engine::Vec3;

namespace {

// The smallest extra a test level needs, since a level without paths is refused. It holds one
// path, which agrees with the numPaths default of 1, and its nodes use the two-number form.
const char* const ONE_PATH = R"("paths": [[[0, 0], [1, 0], [1, 1]]])";

// Wraps the given fields and the standard path into one JSON object. The comma is added only when
// there are fields, because JSON allows no leading comma. Fields must not contain "paths"
// themselves, or the key would appear twice.
std::string Level(const std::string& fields) {
    return "{" + fields + (fields.empty() ? "" : ", ") + ONE_PATH + "}";
}

// Turns problems into their printed form, so that gtest can show them when a load fails and whole
// lists can be compared as strings. Warnings have the same type and go through here too.
std::vector<std::string> Lines(const std::vector<beadline::LevelProblem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.ToString());
    return out;
}

// The single wave gives ballFrom and ballTo because they have no usable default: an empty wave is
// refused as having 0 balls. Everything else asserted here comes from the loader, so changing a
// default changes how levels that omit the field play, and must be matched here.
TEST(LevelLoader, AbsentFieldsTakeDefaults) {
    const LevelLoad load =
        LevelLoader::Parse(Level(R"("attacks": [{"ballFrom": 3, "ballTo": 4}])"), "Level_1.json");
    // This has to be an ASSERT: attacks is empty after a failed parse, and the next line
    // dereferences it. The message lists the problems, which would otherwise be lost.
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
    // An absent extras stays a null JSON value, which keeps it distinct from an empty object.
    EXPECT_TRUE(a.extras.is_null());
    ASSERT_EQ(a.attacks.size(), 1u);
    EXPECT_FLOAT_EQ(a.attacks[0].delay, 0.0f);
    EXPECT_EQ(a.attacks[0].numHidden, 0);
    EXPECT_EQ(a.paths,
              (std::vector<beadline::NodeList>{{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}}}));
}

// The top-level settings and the itemConfig values all differ from the defaults, so a key the
// loader failed to read would show up as its default. The second wave sits exactly on the limit
// for special balls: ballFrom 5 leaves 4 slots, and 1 + 1 + 1 + 1 fills them.
TEST(LevelLoader, ReadsEveryField) {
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
    // An empty list shows that each key in the text above is known to the loader, as an unknown
    // one would be reported here.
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
    // Exact comparison works because -3.5 has an exact float value; a number such as 0.1 would
    // need a tolerance.
    EXPECT_EQ(a.cannonPosition->position, (Vec3{0, -3.5f, 0}));
    EXPECT_EQ(a.cannonPosition->rotation, (Vec3{0, 0, 90}));
    EXPECT_EQ(a.quad, "meadow");
    // The z of a three-number node is kept, whereas the two-number form gets z = 0.
    EXPECT_EQ(a.paths[0][1], (Vec3{1, 0, 1}));
    EXPECT_EQ(a.paths[1].size(), 3u);
    EXPECT_EQ(a.score, 3000);
    EXPECT_EQ(a.pointShield, 500);
    EXPECT_TRUE(a.IsKhien);
    EXPECT_EQ(a.SoLuongKhien, 3);
    EXPECT_FLOAT_EQ(a.time_min, 4.0f);
    EXPECT_FLOAT_EQ(a.time_max, 9.5f);
    EXPECT_TRUE(a.extras.contains("bosses"));

    // Two fields have a second spelling: shooterType may be the number of the enum value, and
    // cannonPosition may be a bare array that gives just the position.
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
    // The key must equal what AssetName builds, or the lookup below finds nothing.
    source.Set("levels/Level_12.json", Level(R"("score": 1234)"));
    const LevelLoad found = LevelLoader::Load(source, LevelLoader::LevelName(12));
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.attacks->score, 1234);

    // A name has to match a stored asset exactly. "../levels/Level_12" would reach the existing
    // level if the path were normalised, so it must fail just like the absent Level_13.
    for (const char* name : {"Level_13", "../levels/Level_12", "levels/Level_12", ""}) {
        const LevelLoad missing = LevelLoader::Load(source, name);
        EXPECT_FALSE(missing.attacks) << name;
        // Stops before problems[0] is read from an empty list, and also pins that a missing asset
        // yields one problem with no parse errors after it.
        ASSERT_EQ(missing.problems.size(), 1u) << name;
        EXPECT_EQ(missing.problems[0].ToString(),
                  std::string(name) + ".json: no level asset named \"" + name + "\"");
    }
}

TEST(LevelLoader, ReportsFaultsByFileAndField) {
    // Each case pairs a broken level with the start of its first problem, so the order of the
    // loader's checks matters too. Array indices in a field path count from 0, but pieces of
    // listBalls count from 1: in "1 1 3ix" the faulty one is piece 3. The truncated first text has
    // 14 characters, so its error is at column 15. A random wave has ballFrom - 1 special slots: 3
    // balls give 2, too few for 1 hidden and 2 ghosts.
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
        {Level(R"("score": 99999999999)"), "Level_3.json: score: integer out of range"},
        {Level(R"("speed": 1e60)"), "Level_3.json: speed: number out of range"},
    };
    for (const auto& c : cases) {
        const LevelLoad load = LevelLoader::Parse(c.text, "Level_3.json");
        EXPECT_FALSE(load.attacks) << c.text;
        // Guards the access to problems[0] below; a failure here ends the test, so later cases do
        // not run.
        ASSERT_FALSE(load.problems.empty()) << c.text;
        // Compares only as many characters as the case spells out, because the JSON library adds
        // its own wording after the position. A shorter message still fails, as substr then
        // returns all of it.
        EXPECT_EQ(load.problems[0].ToString().substr(0, c.line.size()), c.line) << c.text;
    }
}

// The first wave uses all its slots: 5 balls leave 4, and 2 + 2 = 4. The second asks for 9 hidden
// balls yet passes, because the slot limit applies to random waves and this one lists its balls.
// Field names are case-sensitive, so "maxitems" is unknown and maxItems is not set by it.
TEST(LevelLoader, AcceptsRoomySpecialCountsAndWarnsOnUnknownFields) {
    const LevelLoad load = LevelLoader::Parse(
        Level(R"("attacks": [{"ballFrom": 5, "ballTo": 5, "numHidden": 2, "numBlack": 2},
                             {"listBalls": "1 2", "numHidden": 9}],
                 "bossz": 1, "itemConfig": {"maxitems": 2})"),
        "Level_4.json");
    ASSERT_TRUE(load.ok()) << testing::PrintToString(Lines(load.problems));
    EXPECT_EQ(
        Lines(load.warnings),
        (std::vector<std::string>{"Level_4.json: bossz: unknown field, ignored",
                                  "Level_4.json: itemConfig.maxitems: unknown field, ignored"}));
}

TEST(ShippedLevels, LoadAndStayInsideThePlayField) {
    const platform::DirectoryAssetSource source(BEADLINE_SOURCE_ASSETS);
    // Every level from Level_1 up to the first number without a file.
    int n = 1;
    // The first missing number ends the loop, so a gap in the numbering would leave the later
    // levels untested.
    for (; source.ReadText(LevelLoader::AssetName(LevelLoader::LevelName(n))); ++n) {
        const std::string name = LevelLoader::LevelName(n);
        const LevelLoad load = LevelLoader::Load(source, name);
        ASSERT_TRUE(load.ok()) << testing::PrintToString(Lines(load.problems));
        EXPECT_TRUE(load.warnings.empty()) << testing::PrintToString(Lines(load.warnings));
        // A ball (radius 0.26) on any waypoint stays clear of the screen edges and of the score
        // bar and footer strips.
        for (const beadline::NodeList& nodes : load.attacks->paths)
            for (const Vec3& p : beadline::SmoothPath(nodes)) {
                // With the radius taken off, a point may have x from -2.24 to 2.24 and y from
                // -3.94 to 4.14. The points tested are those SmoothPath returns, not the nodes
                // written in the file.
                EXPECT_LE(std::abs(p.x) + 0.26f, 2.5f) << name;
                EXPECT_LE(p.y + 0.26f, 4.4f) << name;
                EXPECT_GE(p.y - 0.26f, -4.2f) << name;
            }
    }
    // n ends one past the last level found, so two levels give 3. Without this check a wrong asset
    // directory would pass unnoticed: the loop body would never run and n would stay 1.
    EXPECT_GE(n, 3) << "at least Level_1 and Level_2 ship";
}

}  // namespace
