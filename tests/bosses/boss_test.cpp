// Boss managers in a level: each kind's damage rule, deaths into a win, the three-boss
// sequence's hand-offs, the health displays, and the movement kinds' routes and volleys.
#include <gtest/gtest.h>

#include <string>

#include "../shooter/shooter_fixture.h"
#include "bosses/attack_builder.h"
#include "bosses/boss.h"
#include "bosses/boss_movement.h"
#include "bosses/boss_sequence.h"
#include "core/level_loader.h"
#include "shell/currency_controller.h"
#include "shooter/ruby_increase.h"

namespace {

using namespace shooter_test;

// Waves that can feed every counter, so that any boss passes the level check.
const char* const WAVES =
    R"([{"ballFrom": 8, "ballTo": 9, "numBlack": 1, "numGhost": 1}, {"listBalls": "1 2i1 3"}])";

class BossLevel : public ShooterLevel {
  public:
    /// A still chain up the middle and the field objects of `extras`.
    void StartWith(const std::string& extras) {
        const LevelLoad load =
            LevelLoader::Parse(std::string(R"({"paths": [[[0, 0], [1, 0]]], "attacks": )") + WAVES +
                                   R"(, "extras": )" + extras + "}",
                               "test.json");
        ASSERT_TRUE(load.ok()) << load.problems.at(0).ToString();
        Attacks a = StillLevel();
        a.field = load.attacks->field;
        field = a.field;
        Start(a);
    }
    FieldObjects field;
    Boss& TheBoss(const std::string& name = "boss1") {
        for (Boss* b : world.FindObjectsOfType<Boss>())
            if (b->name == name) return *b;
        throw std::runtime_error("no boss " + name);
    }
    /// A ball of `kind` flying into the boss's volume.
    void Throw(Boss& boss, Type kind = Type::Sphere1) {
        Fired(kind, boss.transform().position() + Vec3{0.0f, -0.3f, 0.0f});
    }
    int Count(std::string_view event) const { return static_cast<int>(Events(event).size()); }
};

class Bosses : public ::testing::Test, public BossLevel {};

TEST_F(Bosses, DirectHitsCostALifeEachAndKeepCountingWhileTheBossDies) {
    StartWith(R"({"bosses": [{"manager": "BossManager", "lives": 3, "position": [1.5, 2]}]})");
    Boss& boss = TheBoss();
    EXPECT_EQ(boss.maxlife, 3);
    // Two balls in one frame: two lives, two reactions.
    Throw(boss);
    Throw(boss);
    world.Step();
    EXPECT_EQ(boss.lives, 1);
    EXPECT_EQ(audio->Count("Trungboss"), 2);
    EXPECT_EQ(Count("bossHit"), 2);
    Throw(boss);
    world.Step();
    EXPECT_TRUE(boss.dying());
    // Hit again while "die" plays: more reactions, lives below zero, still one win.
    RunFor(0.5);
    Throw(boss);
    world.Step();
    EXPECT_EQ(boss.lives, -1);
    EXPECT_EQ(Count("bossDeath"), 1);
    EXPECT_EQ(audio->Count("bossdie"), 1);
    RunFor(6.0);
    EXPECT_EQ(Count("handoff"), 1);
    ASSERT_EQ(Count("complete"), 1);
    EXPECT_TRUE(Events("complete")[0]["isWin"]);
    // The bonus has landed before the level ends.
    EXPECT_GE(Events("complete")[0]["score"].get<int>(), Boss::BONUS);
}

TEST_F(Bosses, TheThunderBossIgnoresEveryOtherBall) {
    StartWith(R"({"bosses": [{"manager": "BossManagerDacBiet", "lives": 4,
                              "position": [1.5, 2]}]})");
    Boss& boss = TheBoss();
    for (Type kind : {Type::Sphere2, Type::Bomb, Type::Fire, Type::MultiColor}) Throw(boss, kind);
    world.Step();
    EXPECT_EQ(boss.lives, 4);
    Throw(boss, Type::Thunder);
    world.Step();
    EXPECT_EQ(boss.lives, 3);
}

// The thunder pick-up is the storm cloud's bane: a ball that takes it loads a thunder ball, and
// it is back after its delay, so the cloud can always be beaten.
TEST_F(Bosses, TheThunderPickUpLoadsAThunderBallAndComesBackForTheCloud) {
    StartWith(R"({"bosses": [{"manager": "BossManagerDacBiet", "lives": 2, "position": [1.5, 2]}],
                  "obstacles": [{"kind": "ItemBoomb", "position": [-1.5, 1], "respawn": 3}]})");
    Boss& cloud = TheBoss();
    auto pickUp = [&] { return world.FindWithTag("ItemBoomb"); };
    ASSERT_NE(pickUp(), nullptr);
    const Vec3 at = pickUp()->transform().position();
    EXPECT_NEAR(at.x, -1.5f, 1e-5f);
    Sphere& ball = Fired(Type::Sphere2, at + Vec3{0.0f, -0.3f, 0.0f});
    world.Step();
    EXPECT_NE(ball.status, Sphere::Status::Flying);
    EXPECT_EQ(pickUp(), nullptr);
    RunFor(0.5);
    ASSERT_NE(shooter->slots[0].sphere.get(), nullptr);
    EXPECT_EQ(shooter->slots[0].sphere->type, Type::Thunder);
    // Away for its delay, then back where it was.
    RunFor(2.0);
    EXPECT_EQ(pickUp(), nullptr);
    RunFor(1.0);
    ASSERT_NE(pickUp(), nullptr);
    EXPECT_NEAR(pickUp()->transform().position().y, 1.0f, 1e-5f);
    EXPECT_EQ(Count("obstacle"), 3);  // shown, taken, shown
    Throw(cloud, Type::Thunder);
    world.Step();
    EXPECT_EQ(cloud.lives, 1);
}

// The two-handed boss's timer sets the flight speed of the freezing ball and the slow beam,
// whatever their templates say.
TEST_F(Bosses, TheTwoHandedBossSetsTheSpeedOfItsTwoShotKinds) {
    StartWith(R"({"bosses": [{"manager": "BossManager", "position": [1.5, 2],
                   "appear": {"kind": "HienBoss2Tay", "timeL": 0, "speed": 1.2}}],
                  "projectiles": [{"name": "frost", "kind": "Ball1", "tag": "Ball1", "speed": 3},
                                  {"name": "beam", "kind": "BallLaser1", "tag": "Ball",
                                   "speed": 3}]})");
    for (const char* name : {"frost", "beam"}) {
        SCOPED_TRACE(name);
        const engine::Template shot = AttackBuilder::ProjectileTemplate(field, name);
        engine::Object& o = world.Instantiate(shot, Vec3{0.0f, 2.0f, 0.0f});
        world.Step();
        const Vec3 from = o.transform().position();
        world.Step();
        EXPECT_NEAR(glm::length(o.transform().position() - from) * 60.0f, 1.2f, 1e-3f);
        world.Destroy(o);
    }
}

// The ruby pick-up is offered only at the frontier of progress; a ball passing through it
// credits rubies and flies on, and the pick-up goes.
TEST(RubyPickUpInTheField, OfferedAtTheFrontierAndTakenByAPassingBall) {
    for (const bool frontier : {false, true}) {
        SCOPED_TRACE(frontier);
        RubyIncrease::flag = frontier;
        BossLevel level;
        level.StartWith(R"({"obstacles": [{"kind": "RubyIncrease", "position": [-1.5, 1]}]})");
        engine::Object* ruby = level.world.FindWithTag("RubyIncrease");
        ASSERT_EQ(ruby != nullptr, frontier);
        if (!frontier) continue;
        const int before = CurrencyController::GetBalance();
        Sphere& ball = level.Fired(Type::Sphere2, Vec3{-1.5f, 0.6f, 0.0f});
        level.RunFor(0.3);
        EXPECT_EQ(ball.status, Sphere::Status::Flying);  // on through it
        const auto rubies = level.Events("ruby");
        ASSERT_EQ(rubies.size(), 1u);
        EXPECT_EQ(CurrencyController::GetBalance(), before + rubies[0]["rubies"].get<int>());
        EXPECT_FALSE(RubyIncrease::flag);
        level.RunFor(RubyIncrease::REMOVE_TIME);
        EXPECT_EQ(level.world.FindWithTag("RubyIncrease"), nullptr);
    }
    RubyIncrease::flag = true;
}

// Counter bosses seed their counter and follow it down: by jumps, or one life a frame.
TEST_F(Bosses, CounterBossesFollowTheirCounterByJumpsOrOneLifeAFrame) {
    const struct {
        const char* manager;
        int* counter;
        bool jumps;
    } kinds[] = {{"BossManager2", &SphereController::a, true},
                 {"BossManager3", &Sphere::a, true},
                 {"BossManager4", &Sphere::c, true},
                 {"BaBossManager2", &SphereController::a, false}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.manager);
        BossLevel level;
        const std::string sequence = R"(, "sequence": ["boss1", "x", "y"])";
        std::string bosses =
            std::string(R"({"manager": ")") + k.manager + R"(", "lives": 5, "position": [1.5, 2]})";
        if (!k.jumps)
            bosses += R"(, {"name": "x", "manager": "BaBossManager1", "position": [1.5, 2]},
                         {"name": "y", "manager": "BaBossManager1", "position": [1.5, 2]})";
        level.StartWith(R"({"bosses": [)" + bosses + "]" + (k.jumps ? "" : sequence) + "}");
        Boss& boss = level.TheBoss();
        EXPECT_EQ(*k.counter, 5);  // seeded when the boss starts
        *k.counter = 2;
        level.world.Step();
        EXPECT_EQ(boss.lives, k.jumps ? 2 : 4);
        level.world.Step();
        level.world.Step();
        EXPECT_EQ(boss.lives, 2);
        EXPECT_EQ(level.Count("bossHit"), k.jumps ? 1 : 3);
        EXPECT_EQ(level.audio->Count("trungbossbienhinh"), k.jumps ? 1 : 3);
        EXPECT_EQ(level.Events("bossHit").back()["cause"], k.counter == &Sphere::a ? "Sphere.a"
                                                           : k.counter == &Sphere::c
                                                               ? "Sphere.c"
                                                               : "SphereController.a");
    }
}

TEST_F(Bosses, ACounterBossAtZeroWinsAtOnceWithItsBonus) {
    StartWith(R"({"bosses": [{"manager": "BossManager2", "lives": 3, "position": [1.5, 2]}]})");
    SphereController::a = -1;  // several groups between two frames
    world.Step();
    EXPECT_EQ(Count("bossDeath"), 1);
    EXPECT_EQ(Count("handoff"), 1);
    EXPECT_TRUE(driver->isWin);
    RunFor(4.0);
    ASSERT_EQ(Count("complete"), 1);
    EXPECT_GE(Events("complete")[0]["score"].get<int>(), Boss::BONUS);
}

TEST_F(Bosses, TheSequenceHandsOverBossByBossAndWinsAfterTheThird) {
    StartWith(R"({"bosses": [
        {"name": "first", "manager": "BaBossManager1", "lives": 1, "position": [1.5, 2]},
        {"name": "second", "manager": "BaBossManager2", "lives": 2, "position": [1.5, 2.5]},
        {"name": "third", "manager": "BaBossManager1", "lives": 1, "position": [1.5, 2]}],
        "sequence": ["first", "second", "third"]})");
    BaConBosss& sequence = *BaConBosss::instance;
    engine::Object* second = sequence.boss2.get();
    engine::Object* third = sequence.boss3.get();
    ASSERT_TRUE(second && third);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(third->activeSelf());
    Throw(TheBoss("first"));
    world.Step();
    RunFor(1.1);  // "die", then the hand-off
    EXPECT_EQ(sequence.soBoss, 2);
    EXPECT_FALSE(driver->isWin);  // the level can still be lost while the next boss fights
    EXPECT_FALSE(second->activeSelf());
    RunFor(3.0);
    ASSERT_TRUE(second->activeSelf());
    world.Step();
    EXPECT_EQ(SphereController::a, 2);  // the second boss seeds its counter when it shows
    SphereController::a = 0;
    RunFor(0.2);
    EXPECT_EQ(sequence.soBoss, 1);
    RunFor(3.1);
    ASSERT_TRUE(third->activeSelf());
    world.Step();
    Throw(TheBoss("third"));
    world.Step();
    RunFor(1.1);
    EXPECT_EQ(sequence.soBoss, 0);
    EXPECT_EQ(Count("complete"), 0);
    RunFor(3.0);  // 2 s later the sequence reports its path; the bonuses land
    ASSERT_EQ(Count("complete"), 1);
    EXPECT_TRUE(Events("complete")[0]["isWin"]);
    // The second boss pays twice: once flown, once at once. The others pay once each.
    EXPECT_GE(Events("complete")[0]["score"].get<int>(), 4 * Boss::BONUS);
    sequence.ChangeBoss();  // a fourth call does nothing
    EXPECT_EQ(sequence.soBoss, -1);
    EXPECT_EQ(Count("handoff"), 6);
}

TEST_F(Bosses, TheBarShowsLivesOverFullHealthAndThePictureItsBands) {
    StartWith(R"({"bosses": [{"manager": "BossManager", "lives": 10, "position": [1.5, 2],
                              "livesPicture": true}]})");
    Boss& boss = TheBoss();
    boss.lives = 4;
    world.Step();
    EXPECT_FLOAT_EQ(boss.GetComponent<BossHealth>()->fillAmount, 0.4f);
    HealthBossManager& picture = *boss.GetComponent<HealthBossManager>();
    const struct {
        int life;
        const char* shown;
    } bands[] = {{3, "boss_lives_3"},  {5, "boss_lives_3"}, {10, "boss_lives_3"},
                 {12, "boss_lives_5"}, {9, "boss_lives_4"}, {6, "boss_lives_3"},
                 {0, "boss_lives_0"},  {-1, "boss_lives_0"}};
    for (const auto& b : bands) {
        picture.LifeUpdate(b.life);
        EXPECT_EQ(picture.liveImageDisplay, b.shown) << b.life;
    }
}

TEST(BossCounters, TheLastIceLayerLowersTheIceCounterOnce) {
    ShooterLevel level;
    level.Start(level.Level({chain_test::ListedWave("1 2 3")}, chain_test::StraightPath(30.0f)));
    ASSERT_TRUE(level.RunUntil([&] { return level.Chain().completeSpawning; }, 20.0));
    Sphere& iced = level.Ball(0);
    iced.iceLayer = 2;
    Sphere::a = 7;
    iced.BreakIce();
    EXPECT_EQ(Sphere::a, 7);
    iced.BreakIce();
    EXPECT_EQ(Sphere::a, 6);
    iced.BreakIce();  // no ice left: nothing more
    EXPECT_EQ(Sphere::a, 6);
}

// --- movement ------------------------------------------------------------------------------

TEST_F(Bosses, AThreePointWalkerGoesRoundAndAPatrolAlternates) {
    StartWith(R"({"bosses": [
        {"name": "w", "manager": "BossManager", "movement": {"kind": "Move", "A": [1, 1],
         "B": [1.5, 1], "C": [1.5, 1.5], "currentPos": "A", "speed": 5,
         "templates": {"ballTemplate": "p"}}},
        {"name": "q", "manager": "BossManager2", "movement": {"kind": "BossMoi", "A": [-1.5, 1],
         "B": [-1.5, 2], "startPoint": "A", "speed": 2}}],
        "projectiles": [{"name": "p", "kind": "Ball"}]})");
    RunFor(12.0);
    std::vector<std::string> walker, patrol;
    for (const auto& e : Events("bossMove"))
        (e["boss"] == "w" ? walker : patrol).push_back(e["to"].dump());
    ASSERT_GE(walker.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(walker.begin(), walker.begin() + 4),
              (std::vector<std::string>{"[1.5,1.0]", "[1.5,1.5]", "[1.0,1.0]", "[1.5,1.0]"}));
    ASSERT_GE(patrol.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(patrol.begin(), patrol.begin() + 3),
              (std::vector<std::string>{"[-1.5,2.0]", "[-1.5,1.0]", "[-1.5,2.0]"}));
    EXPECT_GE(Count("bossShot"), 3);
}

TEST_F(Bosses, AVanishingBossFiresItsVolleysThenIsAwayAndStopsWhenBeaten) {
    StartWith(R"({"bosses": [{"manager": "BossManager2", "lives": 5, "movement": {
        "kind": "BossBienHinh", "A": [1, 1.5], "B": [-1, 1.5], "startPos": "A", "luotban": 3,
        "templates": {"ballTemplate": "p"}}}], "projectiles": [{"name": "p", "kind": "Ball"}]})");
    Boss& boss = TheBoss();
    const auto& mover = *boss.GetComponent<BossMover>();
    // Three single shots 4 s apart (plus 0.6 s each), then away for 4 s in all.
    RunFor(3 * 4.6 - 0.1);
    EXPECT_EQ(Count("bossShot"), 2);
    RunFor(0.2);
    EXPECT_EQ(Count("bossShot"), 3);
    EXPECT_TRUE(mover.away());
    RunFor(3.8);
    EXPECT_TRUE(mover.away());
    RunFor(0.3);
    EXPECT_FALSE(mover.away());
    EXPECT_NEAR(boss.transform().position().x, -1.0f, 1e-4f);
    // Beaten: the routine ends without holding anything up; no more volleys.
    SphereController::a = 0;
    RunFor(10.0);
    EXPECT_EQ(Count("bossShot"), 3);
}

// A top shooter on the patrol holds the patrol for its laser: from the "caution" until 0.5 s
// after the laser is made (1.8 s), the boss stands (BanOTren2) or hurries at 4 (BanOTren3);
// then it walks on at its own speed.
TEST(TopShooters, HoldThePatrolWhileTheirLaserFires) {
    struct Case {
        const char* kind;
        float held;
    };
    for (const Case& c : {Case{"BanOTren2", 0.0f}, Case{"BanOTren3", 4.0f}}) {
        SCOPED_TRACE(c.kind);
        BossLevel level;
        level.StartWith(std::string(R"({"bosses": [{"name": "frog", "manager": "BossManager",
            "movement": {"kind": "MoveLaser", "A": [-2, 1], "B": [2, 1], "startPoint": "A",
            "speed": 0.5}}],
            "projectiles": [{"name": "laser", "kind": "BallLaser", "tag": "BallLaser"}],
            "attacks": [{"kind": ")") +
                        c.kind + R"(", "on": "frog", "maxcount": 0, "distance": 5,
                        "ballLaser": "laser", "ballBossTrai": "laser",
                        "ballBossPhai": "laser"}]})");
        const auto& patrol = *level.TheBoss("frog").GetComponent<BossMover>();
        auto stepSpeed = [&] {
            const float x = patrol.transform().position().x;
            level.world.Step();
            return std::fabs(patrol.transform().position().x - x) * 60.0f;
        };
        level.RunFor(0.1);
        EXPECT_FLOAT_EQ(patrol.speed, c.held);
        EXPECT_NEAR(stepSpeed(), c.held, 1e-3f);
        level.RunFor(1.6);  // 1.7 s: the laser is out, the patrol still held
        EXPECT_EQ(level.Count("attack"), 1);
        EXPECT_FLOAT_EQ(patrol.speed, c.held);
        level.RunFor(0.2);  // 1.9 s: it walks on at its own speed
        EXPECT_FLOAT_EQ(patrol.speed, 0.5f);
        EXPECT_NEAR(stepSpeed(), 0.5f, 1e-3f);
    }
}

TEST(MoveNgang, PicksCandidateFourOrFiveOrAnyButTheLast) {
    EXPECT_EQ(MoveNgang::Choose(10, 5, 0), 4u);
    EXPECT_EQ(MoveNgang::Choose(10, 0, 1), 5u);
    EXPECT_EQ(MoveNgang::Choose(10, 6, 8), 8u);
    EXPECT_EQ(MoveNgang::Choose(4, 0, 2), 2u);  // fewer than six: never the fixed pair
    EXPECT_EQ(MoveNgang::Choose(2, 9, 1), 0u);
    EXPECT_EQ(MoveNgang::Choose(1, 0, 0), std::nullopt);  // it stays where it is
    EXPECT_EQ(MoveNgang::Choose(0, 0, 0), std::nullopt);
}

}  // namespace
