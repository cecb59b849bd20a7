// The settings of the attacks, obstacles and projectiles in a level file: each broken one is
// refused by `beadline levels check` with the field named; an unknown one is a warning.
#include <gtest/gtest.h>

#include <string>

#include "core/level_loader.h"

namespace {

using beadline::LevelLoad;
using beadline::LevelLoader;

// Pastes `extras` in last and adds the closing brace itself, so the argument must be a complete
// JSON object. The path and the wave load without a problem, which leaves the extras as the one
// thing a case can break.
std::string LevelWith(const std::string& extras) {
    return R"({"paths": [[[0, 0], [1, 0], [1, 1]]], "attacks": [{"ballFrom": 8, "ballTo": 9}],
               "extras": )" +
           extras + "}";
}

// A bare "projectiles" member without braces, ready to be spliced into an object. Rows that expect
// a clean load share it, so both entries must stay valid. The names snow and skull are what the
// entries can refer to; "rain" is refused because it is neither.
const std::string SHOTS =
    R"("projectiles": [{"name": "snow", "kind": "Ball1", "tag": "Ball1"},
                       {"name": "skull", "kind": "BallSkullTrai", "tag": "Ball",
                        "DampingStart": 1, "SpreadMin": [-5, -5, -5], "SpreadMax": [5, 5, 5]}])";

// The text goes between the list brackets unchanged, so it may hold several objects separated by
// commas. With one object the messages speak of attacks[0].
std::string Attack(const std::string& entry) {
    return R"({"attacks": [)" + entry + "], " + SHOTS + "}";
}
std::string Obstacle(const std::string& entry) {
    return R"({"obstacles": [)" + entry + "], " + SHOTS + "}";
}

// Every row goes through the loader in this process, without running the binary. A new setting or
// limit needs a row here, and a changed message text must be changed here too.
TEST(AttackSettings, LevelsCheckNamesEveryBrokenSetting) {
    // The expected texts also pin how a found value is printed: a string keeps its quotes, an
    // integer prints as 0, and 1e9 is read as a floating-point number and prints as 1000000000.0.
    const struct {
        std::string extras;
        // Written without the file name, which the loop puts in front.
        std::string problem;  // "" when the level loads
    } cases[] = {
        {Attack(R"({"kind": "Ban", "distance": 4, "ballBoss": "snow", "position": [0, 3]})"), ""},
        {Attack(R"({"kind": "Ban", "distance": 4})"),
         "extras.attacks[0].ballBoss: missing: a Ban needs it"},
        {Attack(R"({"kind": "Ban", "ballBoss": "rain"})"),
         "extras.attacks[0].ballBoss: no projectile is named \"rain\""},
        {Attack(R"({"kind": "Ban1", "ballBoss": "snow", "distance": 0})"),
         "extras.attacks[0].distance: must be 0.2 to 60, found 0"},
        {Attack(R"({"kind": "Ban1", "ballBoss": "snow", "distance": "soon"})"),
         "extras.attacks[0].distance: expected a number, found \"soon\""},
        {Attack(R"({"kind": "BanSkull", "ballBossTrai": "skull"})"),
         "extras.attacks[0].ballBossPhai: missing: a BanSkull needs it"},
        {Attack(R"({"kind": "BanOTren2", "ballBossTrai": "skull", "ballBossPhai": "skull",
                    "ballLaser": "snow", "maxcount": 1.5})"),
         "extras.attacks[0].maxcount: expected a whole number, found 1.5"},
        {Attack(R"({"kind": "QuaySung", "position": [0, 2]})"),
         "extras.attacks[0].touchPoint: missing: a QuaySung needs it"},
        {Attack(R"({"kind": "QuaySung", "position": [0, 2], "touchPoint": [1, 2],
                    "hazard": "lava"})"),
         "extras.attacks[0].hazard: unknown hazard \"lava\" (Bullet, thunder, thunder1, "
         "thunder2, thunder3, thunder4, thunder5, xoabang, Fire)"},
        {Attack(R"({"kind": "QuaySung", "position": [0], "touchPoint": [1, 2]})"),
         "extras.attacks[0].position: expected [x, y] or [x, y, z] within ±50, found [0]"},
        {Attack(R"({"kind": "MoveCannonLeft"})"),
         "extras.attacks[0].position: missing: a MoveCannonLeft needs it"},
        {Obstacle(R"({"kind": "TatHienVatChan", "position": [0, 1], "a": 2})"),
         "extras.obstacles[0].b: missing: a TatHienVatChan needs it"},
        {Obstacle(R"({"kind": "TatHienVatChan", "position": [0, 1], "a": 2, "b": 3,
                      "tag": "wall"})"),
         "extras.obstacles[0].tag: unknown obstacle tag \"wall\" (vatcan, BallThuong)"},
        {Obstacle(R"({"kind": "ConChanBossBan", "vitri": [-3, 1], "ThoiGianHien": 1e9})"),
         "extras.obstacles[0].ThoiGianHien: must be 0.2 to 60, found 1000000000.0"},
        // Fewer than three places is a scene error the creature could not recover from.
        {Obstacle(R"({"kind": "ConChanHienRa", "vitri": [[0, 1], [1, 1]], "ThoiGianHien": 2})"),
         "extras.obstacles[0].vitri: needs 3 to 10 points, found 2"},
        {Obstacle(R"({"kind": "UltimateIceBoom", "position": [0, 1], "timeL": 2})"),
         "extras.obstacles[0].timeH: missing: a UltimateIceBoom needs it"},
        {Obstacle(R"({"kind": "hangVeko", "position": [0, 1]})"), ""},
        {Obstacle(R"({"kind": "ItemBoomb", "position": [1, 0], "respawn": 6})"), ""},
        {Obstacle(R"({"kind": "ItemBoomb", "position": [1, 0]})"),
         "extras.obstacles[0].respawn: missing: a ItemBoomb needs it"},
        {Obstacle(R"({"kind": "ItemBoomb", "respawn": 6})"),
         "extras.obstacles[0].position: missing: a ItemBoomb needs it"},
        // Taken at once and back at once would hand out a thunder ball every frame.
        {Obstacle(R"({"kind": "ItemBoomb", "position": [1, 0], "respawn": 0})"),
         "extras.obstacles[0].respawn: must be more than 0 and at most 600, found 0"},
        {Obstacle(R"({"kind": "ItemBoomb", "position": [1, 0], "respawn": "soon"})"),
         "extras.obstacles[0].respawn: expected a number, found \"soon\""},
        {Obstacle(R"({"kind": "RubyIncrease", "position": [-1.3, 0.4]})"), ""},
        {Obstacle(R"({"kind": "RubyIncrease"})"),
         "extras.obstacles[0].position: missing: a RubyIncrease needs it"},
        {R"({"projectiles": [{"name": "k", "kind": "BallBossKunai", "DampingSpeed": -1}]})",
         "extras.projectiles[0].DampingSpeed: must be 0 to 50, found -1"},
    };
    for (const auto& c : cases) {
        // "L.json" is only a label: the text is parsed from memory and the name comes back as the
        // prefix of each expected message.
        const LevelLoad load = LevelLoader::Parse(LevelWith(c.extras), "L.json");
        if (c.problem.empty()) {
            // The check for an empty list keeps the failure message from indexing a problem that
            // is not there.
            EXPECT_TRUE(load.ok()) << c.extras << "\n"
                                   << (load.problems.empty() ? "" : load.problems[0].ToString());
            continue;
        }
        // This must be an ASSERT, since the next line reads problems[0]. It also ends the whole
        // test, so the rows after a wrongly accepted one are not tried.
        ASSERT_FALSE(load.problems.empty()) << c.extras;
        // Compares the first problem alone, so the order of the loader's checks matters. The row
        // with ballBoss "rain" also leaves out the distance, yet the ballBoss message has to come
        // first.
        EXPECT_EQ(load.problems[0].ToString(), "L.json: " + c.problem) << c.extras;
    }
}

TEST(AttackSettings, AnUnknownSettingIsAWarningAndComponentsListTheCompanions) {
    // Two obstacles in one string. Three places are the fewest that ConChanHienRa accepts, and
    // UltimateIceBoom has both its times, so "colour" is the one thing left to report.
    const LevelLoad load = LevelLoader::Parse(
        LevelWith(Obstacle(R"({"kind": "ConChanHienRa", "vitri": [[0, 1], [1, 1], [2, 1]],
                               "ThoiGianHien": 2, "ballBoss": "snow", "colour": "red"},
                              {"kind": "UltimateIceBoom", "position": [0, 1], "timeL": 1,
                               "timeH": 5})")),
        "L.json");
    ASSERT_TRUE(load.ok()) << load.problems[0].ToString();
    // Exactly one warning, so the known settings beside "colour" must not raise any. Stopping here
    // also protects the read of warnings[0].
    ASSERT_EQ(load.warnings.size(), 1u);
    EXPECT_EQ(load.warnings[0].ToString(),
              "L.json: extras.obstacles[0].colour: a ConChanHienRa has no such setting; ignored");
    // A companion follows the kind that brings it: BanOGIua after ConChanHienRa, TimerNo after
    // UltimateIceBoom. Ball1 is there because ballBoss names snow; skull is defined too, but
    // nothing refers to it and its kind is not listed.
    EXPECT_EQ(load.attacks->field.Components(),
              (std::vector<std::string>{"ConChanHienRa", "BanOGIua", "UltimateIceBoom", "TimerNo",
                                        "Ball1"}));
}

}  // namespace
