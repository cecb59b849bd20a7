// The cannon's side of a boss attack: how long each projectile slows, freezes or blocks it,
// overlapping hits, the first seconds of a boss level, and the buttons that move it.
#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/input.h"
#include "engine/skeleton.h"
#include "engine/ui.h"
#include "shell/get_canon_data.h"
#include "shooter/cannon.h"
#include "shooter_fixture.h"

namespace shooter_test {
namespace {

// Every test here starts with the cannon already attached to the shooter, so the cannon's opening
// block is running from the first step. Tests about anything else have to run past
// START_BLOCK_TIME first.
class CannonTest : public ShooterTest {
  protected:
    void SetUp() override {
        Start(StillLevel());
        // With a base speed of 1, tocBan reads directly as the slowdown factor, so a slowing hit
        // shows as 0.3 and the restore as 1.
        shooter->tocBan = 1.0f;
        cannon = &shooter->object().AddComponent<Cannon>();
    }

    double Now() const { return world.time(); }

    Cannon* cannon = nullptr;
};

TEST_F(CannonTest, CannotFireDuringItsFirstThreeSeconds) {
    const double start = Now();
    RunFor(0.05);
    EXPECT_FALSE(shooter->canShoot);
    // The start time was read before the first run, so the 0.05 s already spent counts towards the
    // block.
    RunUntil([&] { return shooter->canShoot; }, 5.0);
    EXPECT_NEAR(Now() - start, Cannon::START_BLOCK_TIME, 0.05);
}

struct Hit {
    double at;  // seconds after the first hit
    const char* tag;
};

// The state wanted at one moment, on the same clock as Hit. Keep the entries in ascending order:
// the clock only moves forward, so a check whose time has passed is judged at the current time
// instead.
struct Expect {
    double at;
    bool canShoot;
    float tocBan;
};

// One timeline of hits and checks. Hits must also be in ascending order, and one timed after the
// last check is never delivered, because the loop ends with the checks.
struct OverlapCase {
    const char* name;
    std::vector<Hit> hits;
    std::vector<Expect> checks;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

// TestWithParam already brings in testing::Test, so the level helpers come from ShooterLevel;
// deriving from ShooterTest as well would give the class two Test bases.
class CannonOverlap : public ::testing::TestWithParam<OverlapCase>, public ShooterLevel {};

// Each hit's restores are due at their own time; the one due last has the final word.
TEST_P(CannonOverlap, RestoresFallDueOneByOne) {
    const OverlapCase& c = GetParam();
    Start(StillLevel());
    shooter->tocBan = 1.0f;
    Cannon& cannon = shooter->object().AddComponent<Cannon>();
    // The opening block must be over before the first hit, or its own release would mix with the
    // restores being timed.
    RunFor(Cannon::START_BLOCK_TIME + 0.5);
    ASSERT_TRUE(shooter->canShoot);
    const double t0 = world.time();
    std::size_t next = 0;
    for (const Expect& e : c.checks) {
        // The small tolerance absorbs rounding in the summed step times, which could otherwise
        // cost one step too many.
        while (world.time() - t0 < e.at - 1e-9) {
            // Hits that are due land before the step, and the inner loop lets several land at the
            // same moment.
            while (next < c.hits.size() && world.time() - t0 >= c.hits[next].at - 1e-9)
                cannon.OnHit(c.hits[next++].tag);
            world.Step();
        }
        EXPECT_EQ(shooter->canShoot, e.canShoot) << "at " << e.at;
        EXPECT_FLOAT_EQ(shooter->tocBan, e.tocBan) << "at " << e.at;
    }
}

// Checks sit just either side of each restore. In SlowingHitEndsABlockASecondLater the ball lands
// at 1.0 s, so firing returns between 1.9 and 2.1 s, while the speed returns 2.5 s after that hit,
// at 3.5 s, and is checked at 3.6 s.
INSTANTIATE_TEST_SUITE_P(
    Hits, CannonOverlap,
    ::testing::Values(
        // A slowing hit does not stop the cannon firing: only its balls are slow.
        OverlapCase{"SlowedForTwoAndAHalfSeconds",
                    {{0.0, "Ball"}},
                    {{0.5, true, 0.3f}, {1.1, true, 0.3f}, {2.4, true, 0.3f}, {2.6, true, 1.0f}}},
        OverlapCase{"FrozenForTwoAndAHalfSeconds",
                    {{0.0, "Ball1"}},
                    {{0.1, false, 1.0f}, {2.4, false, 1.0f}, {2.6, true, 1.0f}}},
        OverlapCase{
            "BlockedForFourSeconds", {{0.0, "BallLaser"}}, {{3.9, false, 1.0f}, {4.1, true, 1.0f}}},
        // The freeze's restore at 2.5 s frees the cannon although the block began later.
        OverlapCase{"FreezeThenBlockEndsAtTheFirstRestore",
                    {{0.0, "Ball1"}, {1.0, "BallLaser"}},
                    {{2.4, false, 1.0f}, {2.6, true, 1.0f}, {5.1, true, 1.0f}}},
        OverlapCase{"SlowingHitEndsABlockASecondLater",
                    {{0.0, "BallLaser"}, {1.0, "Ball"}},
                    {{1.9, false, 0.3f}, {2.1, true, 0.3f}, {3.6, true, 1.0f}}},
        // The first restore brings the speed back 0.5 s after the second hit, and it stays.
        OverlapCase{"TwoSlowingHitsTwoSecondsApart",
                    {{0.0, "Ball"}, {2.0, "Ball"}},
                    {{2.4, true, 0.3f}, {2.6, true, 1.0f}, {4.0, true, 1.0f}, {4.6, true, 1.0f}}},
        OverlapCase{"OtherTagsDoNothing", {{0.0, "Sphere"}}, {{0.1, true, 1.0f}}}));

TEST_F(CannonTest, AProjectileReachingItShowsAndTracesTheEffect) {
    RunFor(Cannon::START_BLOCK_TIME + 0.2);
    engine::Object& laser = world.CreateObject("Laser");
    laser.SetTag("BallLaser");
    laser.AddComponent<engine::CircleCollider>(0.2f);
    // Held 3 units away at first, so the check that follows shows that the laser does nothing
    // until it touches the cannon.
    laser.transform().SetPosition(shooter->transform().position() + Vec3{0.0f, 3.0f, 0.0f});
    RunFor(0.1);
    EXPECT_TRUE(shooter->canShoot);
    const double hitAt = world.time();
    laser.transform().SetPosition(shooter->transform().position());
    RunFor(0.05);
    EXPECT_FALSE(shooter->canShoot);
    EXPECT_EQ(shooter->skeletonAnimation->CurrentAnimation(BallShooter::SHOOT_TRACK),
              "cantshoot" + std::to_string(GetCanonData::i));
    EXPECT_EQ(audio->Count("cannonxuathien"), 1);
    const auto events = Events("cannonEffect");
    // Calling back() on an empty list is undefined, so the test must stop here if nothing was
    // traced.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["effect"], "blocked");
    EXPECT_NEAR(events.back()["until"].get<double>(), hitAt + Cannon::BLOCKED_TIME, 0.05);
    // A blocked cannon does not fire.
    shooter->Shoot(Vec3{0.0f, 3.0f, 0.0f});
    EXPECT_TRUE(shooter->slots[0].sphere);
    EXPECT_EQ(Events("shoot").size(), 0u);
}

TEST_F(CannonTest, SlowedCannonFiresSlowBalls) {
    RunFor(Cannon::START_BLOCK_TIME + 0.5);
    cannon->OnHit("Ball");
    RunFor(Cannon::SLOW_BLOCK_TIME + 0.1);
    // The pointer is taken before the shot, because the slot may no longer hold this ball
    // afterwards.
    Sphere* ball = shooter->slots[0].sphere.get();
    ASSERT_NE(ball, nullptr);
    shooter->Shoot(shooter->transform().position() + Vec3{0.0f, 3.0f, 0.0f});
    EXPECT_NEAR(glm::length(ball->flyingDirection), Cannon::SLOW_FACTOR, 1e-4);
}

TEST_F(CannonTest, MoveButtonsAndArrowKeysPutTheCannonThere) {
    engine::Object& mover = world.CreateObject("MoveCannon");
    auto& move = mover.AddComponent<MoveCannon>();
    move.skeletonAnimation = shooter->skeletonAnimation;
    // The tag argument is used only for its type: decltype picks which button component to add, so
    // one lambda builds both sides.
    auto makeButton = [&](auto tag, float x) -> engine::Object& {
        engine::Object& o = world.CreateObject("Move");
        o.transform().SetPosition(Vec3{x, -3.6f, 0.0f});
        o.AddComponent<engine::RectTransform>().sizeDelta = engine::Vec2{80.0f, 80.0f};
        auto& b = o.AddComponent<decltype(tag)>();
        b.btn = &o.AddComponent<engine::Button>();
        return o;
    };
    move.a = &makeButton(MoveCannonLeft{}, -1.5f);
    move.c = &makeButton(MoveCannonRight{}, 1.5f);
    RunFor(0.1);
    EXPECT_EQ(shooter->skeletonAnimation->CurrentAnimation(BallShooter::SHOOT_TRACK),
              "begin" + std::to_string(GetCanonData::i));
    EXPECT_FALSE(move.a->activeSelf());
    world.input().QueueArrow(-1);  // not there yet: nothing moves
    RunFor(0.1);
    EXPECT_FLOAT_EQ(shooter->transform().position().x, 0.0f);
    RunFor(MoveCannon::SHOW_BUTTONS_TIME);
    ASSERT_TRUE(move.a->activeSelf());
    world.input().QueueArrow(-1);
    RunFor(0.05);
    EXPECT_FLOAT_EQ(shooter->transform().position().x, -1.5f);
    MoveCannonRight::instance->MoveStart2();
    EXPECT_FLOAT_EQ(shooter->transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(shooter->transform().position().y, -3.6f);
    // One event for the second arrow press and one for the direct call; the early press left none.
    EXPECT_EQ(Events("cannonMove").size(), 2u);
}

}  // namespace
}  // namespace shooter_test
