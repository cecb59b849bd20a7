// What each special kind does when it strikes a chain, and the obstructing kinds in a chain.
#include <gtest/gtest.h>

#include "shooter/bomb_time.h"
#include "shooter/timer_countdown.h"
#include "shooter/ulti_mate.h"
#include "shooter_fixture.h"

namespace shooter_test {
namespace {

using T = Type;

// A row of the table below. The test lays chain front first, lets a ball of the fired kind touch
// one of its balls and compares what is left with after.
struct StrikeCase {
    const char* name;
    T fired;
    std::vector<T> chain;
    // Zero-based index from the front, so it has to be smaller than the chain's size. In the row
    // "Bomb", 1 picks Sphere2.
    int hit;
    // The comparison covers order and length, so a fired ball that stayed in the chain would show
    // up as an extra entry.
    std::vector<T> after;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const StrikeCase& c, std::ostream* os) {
    *os << c.name;
}

// TestWithParam already brings the gtest base, so the level comes in as a plain second base and
// the test body has to call Start itself.
class SpecialStrike : public ::testing::TestWithParam<StrikeCase>, public ShooterLevel {};

TEST_P(SpecialStrike, ActsByItsRule) {
    const StrikeCase& c = GetParam();
    Start(StillLevel());
    Section(static_cast<int>(c.chain.size()), 7.0f, c.chain);
    // Looked up before the contact and not used after it, because in many rows the hit ball is
    // gone by then.
    Sphere& target = Ball(c.hit);
    // Flying away after the contact, so that balls flying on touch nothing else.
    Sphere& ball = Fired(c.fired, target.position() + Vec3{0.5f, 0.0f, 0.0f}, {1, 0, 0});
    // Set for every row because they share this body.
    ball.colorIndex = 0;  // a colour changer paints Sphere1
    Hit(ball, target);
    // Marked balls explode a frame after the contact and gaps need time to close, so the chain is
    // read only once it has settled.
    RunFor(1.0);
    EXPECT_EQ(Kinds(), c.after);
}

// The last argument turns each row's name into part of the test's name, so names must be unique
// and hold no spaces or dashes. The row "Laser" runs as Kinds/SpecialStrike.ActsByItsRule/Laser.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialStrike,
    ::testing::Values(
        // The blast marks the front ball, the hit ball and two behind; next frame they explode
        // as one group of any colours (a match check with minimum 1).
        StrikeCase{"Bomb",
                   T::Bomb,
                   {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere5, T::Sphere1},
                   1,
                   {T::Sphere5, T::Sphere1}},
        // Never past a stone, and stones and ghosts in reach stay.
        StrikeCase{"BombStopsAtStone",
                   T::Bomb,
                   {T::Sphere1, T::Stone, T::Sphere2, T::Sphere3, T::Sphere4, T::Ghost, T::Sphere2},
                   3,
                   {T::Sphere1, T::Stone, T::Ghost, T::Sphere2}},
        // A bomb on a ghost marks its neighbours but the ghost has no group to explode.
        StrikeCase{"BombOnGhost",
                   T::Bomb,
                   {T::Sphere1, T::Ghost, T::Sphere2},
                   1,
                   {T::Sphere1, T::Ghost, T::Sphere2}},
        StrikeCase{"Fire",
                   T::Fire,
                   {T::Sphere3, T::Sphere1, T::Sphere3, T::Sphere2, T::Sphere3, T::Sphere3},
                   2,
                   {T::Sphere1, T::Sphere2}},
        StrikeCase{"FireLeavesGhosts",
                   T::Fire,
                   {T::Sphere1, T::Ghost, T::Sphere1, T::Sphere2},
                   2,
                   {T::Ghost, T::Sphere2}},
        StrikeCase{"Ultimate",
                   T::Ultimate,
                   {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere5},
                   2,
                   {T::Sphere1, T::Sphere5}},
        // Recolours reach 2 (not past a stone) and only closes gaps: the three balls it paints
        // wait for the next change of the chain to be matched.
        StrikeCase{"Color",
                   T::Color,
                   {T::Sphere2, T::Sphere3, T::Sphere4, T::Stone, T::Sphere3, T::Sphere2},
                   2,
                   {T::Sphere1, T::Sphere1, T::Sphere1, T::Stone, T::Sphere3, T::Sphere2}},
        StrikeCase{"Laser",
                   T::Laser,
                   {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4},
                   2,
                   {T::Sphere1, T::Sphere2, T::Sphere4}},
        StrikeCase{"Arrow",
                   T::Arrow,
                   {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4},
                   1,
                   {T::Sphere1, T::Sphere3, T::Sphere4}},
        StrikeCase{"Thunder",
                   T::Thunder,
                   {T::Sphere1, T::Sphere2, T::Sphere3},
                   1,
                   {T::Sphere1, T::Sphere2, T::Sphere3}},
        StrikeCase{"GhostHit",
                   T::Sphere2,
                   {T::Sphere1, T::Ghost, T::Sphere3},
                   1,
                   {T::Sphere1, T::Sphere3}},
        StrikeCase{"TimedBombHit",
                   T::Sphere2,
                   {T::Sphere1, T::BombTime, T::Sphere3},
                   1,
                   {T::Sphere1, T::Sphere3}},
        // Fire keeps its own rule on a timed bomb: it sweeps the bomb's kind.
        StrikeCase{"FireOnTimedBomb",
                   T::Fire,
                   {T::Sphere1, T::BombTime, T::Sphere3},
                   1,
                   {T::Sphere1, T::Sphere3}}),
    [](const ::testing::TestParamInfo<StrikeCase>& p) { return std::string(p.param.name); });

class SpecialBallsTest : public ShooterTest {
  protected:
    void SetUp() override { Start(StillLevel()); }
};

TEST_F(SpecialBallsTest, DirectHitOnAGhostLowersTheCounterAndTheLastGhostTakesThePusher) {
    Section(2, 7.0f, {T::Ghost, T::Pusher});
    // Read once the section is laid and compared as a difference, so the test doesn't depend on
    // the value it starts from.
    const int before = Sphere::c;
    Sphere& ghost = Ball(0);
    Hit(Fired(T::Sphere1, ghost.position() + Vec3{0.5f, 0, 0}, {-1, 0, 0}), ghost);
    RunFor(0.5);
    EXPECT_TRUE(Chain().spheres.empty());
    EXPECT_EQ(Sphere::c, before - 1);
    EXPECT_EQ(Score(), 10000);
    // Fired registers a flight, so a normal state here also shows that the hit ended it.
    EXPECT_TRUE(GameState::IsNormal());
}

TEST_F(SpecialBallsTest, BombBlastRecoloursHiddenAndBlackWithTheFirstFourColours) {
    // The level is not restarted between seeds. The check for an empty chain at the end of each
    // pass is what makes Ball(0) the new hidden ball in the next one.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        world.random().Seed(seed);
        Section(3, 7.0f, {T::Hidden, T::Black, T::Sphere6});
        // Sphere6 lies outside the first four colours, so a blast that merely revealed the hidden
        // colour would fail the check below.
        Ball(0).hiddenType = T::Sphere6;
        // Called directly, without a fired bomb, so that the marks and new colours can be read
        // before the next frame explodes the balls.
        Chain().OnBombTouchSphere(Ball(1));
        // The third ball is left out because it has an ordinary colour, Sphere6, above the limit
        // checked here. It still goes with the blast.
        for (int i = 0; i < 2; ++i) {
            EXPECT_LE(static_cast<int>(Ball(i).type), static_cast<int>(T::Sphere4));
            EXPECT_TRUE(Ball(i).willExplode);
        }
        RunFor(0.1);
        EXPECT_TRUE(Chain().spheres.empty());
    }
}

// Fire sweeps the kind it hits. Of the three black balls, the bare ones at 0 and 3 go, while the
// frozen one at 1 drops from two layers to one and stays, as does Sphere2.
TEST_F(SpecialBallsTest, FireOnFrozenBallsOnlyBreaksALayer) {
    Section(4, 7.0f, {T::Black, T::Black, T::Sphere2, T::Black});
    Ball(1).iceLayer = 2;
    Sphere& target = Ball(0);
    Hit(Fired(T::Fire, target.position() + Vec3{0.5f, 0, 0}, {-1, 0, 0}), target);
    RunFor(0.5);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Black, T::Sphere2}));
    // The former Ball(1), which became the front when the target went.
    EXPECT_EQ(Ball(0).iceLayer, 1);
}

TEST_F(SpecialBallsTest, PlainHitOnAFrozenBallBreaksALayerAndInserts) {
    Section(3, 7.0f, {T::Sphere1, T::Sphere2, T::Sphere3});
    Ball(1).iceLayer = 3;
    Sphere& target = Ball(1);
    // Sphere4 matches none of the three colours, so the inserted ball sets off no explosion and
    // the count goes from 3 to 4.
    Hit(Fired(T::Sphere4, target.position() + Vec3{0.5f, 0, 0}, {-1, 0, 0}), target);
    // Checked before any time passes: the layer breaks in the contact itself, while the insertion
    // gets half a second.
    EXPECT_EQ(target.iceLayer, 2);
    RunFor(0.5);
    EXPECT_EQ(Chain().spheres.size(), 4u);
}

TEST_F(SpecialBallsTest, LaserFliesOnAndEndsItsFlightOnlyOnce) {
    Section(3, 7.0f, {T::Sphere1, T::Sphere2, T::Sphere3});
    Sphere& laser = Fired(T::Laser, Ball(2).position() + Vec3{0.5f, 0, 0}, {-1, 0, 0});
    // Fired has already registered the laser's flight, so the states are now Normal, Flying,
    // Flying. The first hit takes one away and the second must take none, which leaves two. Ending
    // the flight twice would leave only Normal.
    GameState::BeginFlying();  // another ball's flight
    Hit(laser, Ball(2));
    // Hitting from the back forward keeps index 1 valid even if the first struck ball has already
    // left the chain.
    Hit(laser, Ball(1));
    EXPECT_EQ(laser.status, Status::Flying);
    EXPECT_TRUE(GameState::states.size() == 2 && GameState::GetLastState() == GameState::Flying);
    RunFor(0.2);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere1}));
}

TEST_F(SpecialBallsTest, TimedBombEndsTheLevelAfterItsCountdown) {
    Section(1, 7.0f, {T::Sphere1});
    // Laid behind the first section, which makes the timed bomb Ball(1).
    Section(1, 5.0f, {T::BombTime});
    auto& countdown = Ball(1).object().AddComponent<BombTime>();
    // Lets the new component start, so that the first shown number and the start time are taken
    // together.
    world.Step();
    const double started = world.time();
    // It shows a − 1 at once and then waits a − 1, a − 2, … 0 seconds: 15 s from a start of 6.
    const int shown = countdown.a;
    ASSERT_GE(shown, BombTime::START_MIN - 1);
    ASSERT_LE(shown, BombTime::START_MAX - 1);
    ASSERT_TRUE(
        RunUntil([&] { return driver->status == MainController::Status::Completed; }, 40.0));
    // Sum of the waits from the first shown number down to 0: for 5 it is 5 * 6 / 2 = 15 seconds.
    EXPECT_NEAR(world.time() - started, shown * (shown + 1) / 2.0, 0.1);
    // Completed alone doesn't tell a win from a loss.
    EXPECT_FALSE(driver->isWin);
}

TEST_F(SpecialBallsTest, RemovedTimedBombStopsCounting) {
    Section(2, 7.0f, {T::Sphere1, T::BombTime});
    Ball(1).object().AddComponent<BombTime>();
    // The countdown is already running when its ball is removed, so this covers stopping it and
    // not merely never starting it.
    RunFor(0.2);
    Ball(1).Explode2(Ball(1));
    RunFor(20.0);
    EXPECT_EQ(driver->status, MainController::Status::Playing);
}

TEST_F(SpecialBallsTest, LevelTimerShowsSecondsAndHurriesAtTen) {
    engine::Object& o = world.CreateObject("Timer");
    engine::Object& label = world.CreateObject("TimerText");
    engine::Object& hurry = world.CreateObject("HurryUp");
    auto& timer = o.AddComponent<TimerCountdown>();
    timer.timerCountdown = &label.AddComponent<engine::Text>();
    timer.hurryUp = &hurry.AddComponent<engine::Text>();
    timer.timed = 11;
    // The extra 0.05 s puts the checks just past a tick instead of on it. From 11, the first tick
    // shows 10 and the next one 9.
    RunFor(1.05);
    EXPECT_EQ(timer.timerCountdown->text, "Timer:  10");
    EXPECT_TRUE(hurry.activeSelf());
    EXPECT_EQ(audio->Count("timer"), 1);
    RunFor(1.0);
    EXPECT_EQ(timer.timerCountdown->text, "Timer:  9");
    // The hint belongs to the tick at 10 only and is hidden again at 9.
    EXPECT_FALSE(hurry.activeSelf());
}

TEST_F(SpecialBallsTest, UltimateButtonWorksOnlyWithAFullGauge) {
    // Gives the cannon time to fill, since the checks below dereference the ball in its first
    // slot.
    RunFor(1.3);
    UltiMate& gauge = *UltiMate::instance;
    // One short of full: the press must leave the loaded ball as it is. At 1000 the same press
    // loads the Ultimate ball and empties the gauge.
    gauge.value = 999;
    gauge.Onclick();
    RunFor(0.1);
    EXPECT_NE(shooter->slots[0].sphere->type, T::Ultimate);
    gauge.value = 1000;
    gauge.Onclick();
    RunFor(0.1);
    EXPECT_EQ(gauge.value, 0);
    EXPECT_EQ(shooter->slots[0].sphere->type, T::Ultimate);
}

}  // namespace
}  // namespace shooter_test
