/*
 * Drives chains frame by frame along straight paths and checks how fast, and which way, their
 * section heads move: the entry rush, the ease behind SetSpeed, the pause, and the two backward
 * pushes; the last test checks the distance left to the hole. Tests that loop over cases build a
 * fresh ChainLevel for each, so no chain carries over. The others use the fixture's own level,
 * place sections by hand and, where speeds matter, step the world once before changing them.
 * Pausing and backwarding are static state shared by all chains, so they are read through
 * SphereController and GameState.
 */
#include <gtest/gtest.h>

#include "chain_fixture.h"
#include "engine/math.h"

namespace chain_test {
namespace {

using ChainSpeed = ChainTest;

// The first wave's head of chain `i`, once it exists; the time it was created.
Sphere& FirstHead(ChainLevel& t, int i, double& created) {
    t.RunUntil([&] { return !t.Chain(i).spheres.empty(); }, 30.0);
    created = t.world.time() - t.world.deltaTime();  // the frame it was made in
    return *t.Chain(i).spheres.front();
}

struct RushCase {
    int paths;
    double expected;
};

// The rush eases linearly from 4.0 to 0.5 and takes 5 s with one path, half of that with two.
TEST_F(ChainSpeed, NewWaveRushesInAtFourAndReachesTheChainSpeedWhenTheRushEnds) {
    for (RushCase c : {RushCase{1, 5.0}, RushCase{2, 2.5}}) {
        SCOPED_TRACE(c.paths);
        ChainLevel t;
        t.Start(t.Level({RandomWave(3, 3)}, StraightPath(40),
                        c.paths == 2 ? StraightPath(40, 0.5f, {1, -4, 0}) : std::vector<Vec3>{}));
        double created = 0.0;
        Sphere& head = FirstHead(t, 0, created);
        SphereController& chain = t.Chain(0);
        // endSlowDownTime is a point on the world clock, not a duration, so the creation time is
        // taken off first.
        EXPECT_NEAR(chain.endSlowDownTime - created, c.expected, 1e-9);
        t.world.Step();  // the head's first frame, which already eases one step
        // With a step of 1/60 s, the faster case loses 3.5 / 2.5 / 60 = 0.023 in one step, just
        // inside the tolerance.
        EXPECT_NEAR(head.speed, Sphere::ENTRY_SPEED, 0.03f);
        ASSERT_TRUE(head.tweeningTo.has_value());
        EXPECT_FLOAT_EQ(*head.tweeningTo, 0.5f);
        // Linear: half-way through, half-way down.
        t.RunUntil([&] { return t.world.time() >= created + c.expected / 2; });
        EXPECT_NEAR(head.speed, (4.0f + 0.5f) / 2, 0.03f);
        // A tenth of a second early the ease must still show: about 0.57 with one path, 0.64 with
        // two.
        t.RunUntil([&] { return t.world.time() >= chain.endSlowDownTime - 0.1; });
        EXPECT_GT(head.speed, 0.5f);
        t.RunUntil([&] { return t.world.time() >= chain.endSlowDownTime; });
        EXPECT_FLOAT_EQ(head.speed, 0.5f);
        EXPECT_FALSE(head.tweeningTo.has_value());
        t.RunFor(1.0);
        EXPECT_FLOAT_EQ(head.speed, 0.5f);
        EXPECT_FLOAT_EQ(t.Ball(1).speed, 0.5f);  // followers copy the head
    }
}

TEST_F(ChainSpeed, SlowDownTimeCountsPathsAndTheBallsOnThePath) {
    struct Case {
        int paths, balls;
        float expected;
    };
    // Nine and ten balls sit on either side of the step from 5 s to 3 s. The result is then
    // divided by the paths, so 13 balls on two paths give 3.0 / 2 = 1.5.
    for (Case c : {Case{1, 1, 5.0f}, Case{1, 9, 5.0f}, Case{1, 10, 3.0f}, Case{1, 13, 3.0f},
                   Case{2, 1, 2.5f}, Case{2, 13, 1.5f}}) {
        ChainLevel t;
        t.Start(t.Level({}, StraightPath(40),
                        c.paths == 2 ? StraightPath(40, 0.5f, {1, -4, 0}) : std::vector<Vec3>{}));
        for (int i = 0; i < c.balls; ++i) t.Chain().Spawn(true, Type::Sphere1);
        EXPECT_FLOAT_EQ(t.Chain().GetSlowDownTime(), c.expected)
            << c.paths << " paths, " << c.balls << " balls";
    }
}

TEST_F(ChainSpeed, SetSpeedEasesOnlyHeadsThatStillHaveATarget) {
    Start(Level({}, StraightPath(40)));
    Sphere& head = Section(3, 5.0f);
    world.Step();
    // Two seconds of rush are left, so after one second the speed is half-way: 3.0 - 2.5 / 2 =
    // 1.75.
    Chain().endSlowDownTime = world.time() + 2.0;
    head.tweeningTo = 0.5f;
    head.SetSpeed(3.0f);  // restarts the ease from 3.0 towards 0.5, ending with the rush
    EXPECT_FLOAT_EQ(head.speed, 3.0f);
    RunFor(1.0);
    EXPECT_NEAR(head.speed, 1.75f, 0.03f);
    head.pushing = true;
    head.SetSpeed(2.0f);  // a pushing head takes the value as it is
    // This runs past endSlowDownTime. The speed stays at 2.0, yet the target of 0.5 is kept, as
    // the next SetSpeed shows.
    RunFor(2.0);
    EXPECT_FLOAT_EQ(head.speed, 2.0f);
    head.pushing = false;
    head.SetSpeed(2.0f);  // no rush time left: straight to the target
    EXPECT_FLOAT_EQ(head.speed, 0.5f);
    head.tweeningTo.reset();
    head.SetSpeed(2.0f);
    EXPECT_FLOAT_EQ(head.speed, 2.0f);
}

TEST_F(ChainSpeed, PausePowerUpHoldsHeadsAtTheChainSpeedForFiveSeconds) {
    Start(Level({}, StraightPath(40)));
    Sphere& slow = Section(3, 10.0f);
    Sphere& fast = Section(2, 4.0f, {Type::Sphere2});
    world.Step();
    fast.SetSpeedAtOnce(Sphere::REVERSE_SPEED);
    fast.SetDirection(-1);  // rolling back: not paused
    const float slowAt = Along(slow), fastAt = Along(fast);
    SphereController::Pause();
    // 4.9 s and then 0.2 s more bracket the five seconds of the pause.
    RunFor(4.9);
    EXPECT_NEAR(Along(slow), slowAt, 1e-4f);
    // Ball 2 is the third of its section, two spacings of 0.52 behind the head.
    EXPECT_NEAR(Along(Ball(2)), slowAt - 1.04f, 1e-3f);  // its followers hold too
    // Only one unit of travel is asked for, since this section has just 4 units of path behind it.
    EXPECT_LT(Along(fast), fastAt - 1.0f);
    RunFor(0.2);
    EXPECT_FALSE(SphereController::isPausing);
    const float resumed = Along(slow);
    RunFor(1.0);
    EXPECT_NEAR(Along(slow) - resumed, 0.5f, 0.02f);
}

TEST_F(ChainSpeed, BackwardTurnsHeadsAtTheChainSpeedAndEndsThePause) {
    Start(Level({}, StraightPath(40)));
    Sphere& head = Section(3, 10.0f);
    Sphere& rolling = Section(2, 4.0f, {Type::Sphere2});
    world.Step();
    rolling.SetSpeedAtOnce(Sphere::REVERSE_SPEED);
    rolling.SetDirection(-1);
    SphereController::Pause();
    RunFor(1.0);
    const float before = Along(head);
    SphereController::Backward();
    // Checked before any step: the call itself ends the pause and registers the backward state.
    EXPECT_FALSE(SphereController::isPausing);
    EXPECT_TRUE(GameState::IsBackwarding());
    EXPECT_FALSE(GameState::IsNormal());
    world.Step();
    EXPECT_TRUE(head.isBackwarding);
    EXPECT_EQ(head.direction(), -1);
    EXPECT_FLOAT_EQ(head.speed, Sphere::BACKWARD_SPEED);
    EXPECT_FALSE(rolling.isBackwarding);  // it keeps rolling back at its own speed
    EXPECT_FLOAT_EQ(rolling.speed, Sphere::REVERSE_SPEED);
    RunFor(1.3);
    EXPECT_FALSE(GameState::IsBackwarding());
    EXPECT_FALSE(head.isBackwarding);
    EXPECT_EQ(head.direction(), 1);
    EXPECT_FLOAT_EQ(head.speed, 0.5f);
    // 2.5 units per second for 1.3 s is 3.25 units; the tolerance leaves room for the frames at
    // either end of the push.
    EXPECT_NEAR(before - Along(head), 2.5f * 1.3f, 0.1f);
}

TEST_F(ChainSpeed, ContinuePushLastsFiveSecondsAndResumesPlay) {
    Start(Level({}, StraightPath(40)));
    Sphere& head = Section(3, 20.0f);
    world.Step();
    // The level is marked completed by hand, so that the return to Playing can only come from
    // BackwardAds.
    driver->status = MainController::Status::Completed;
    SphereController::BackwardAds();
    EXPECT_EQ(driver->status, MainController::Status::Playing);
    RunFor(4.9);
    EXPECT_TRUE(GameState::IsBackwarding());
    EXPECT_TRUE(head.isBackwarding);
    RunFor(0.2);
    EXPECT_FALSE(GameState::IsBackwarding());
    EXPECT_EQ(head.direction(), 1);
}

TEST_F(ChainSpeed, DistanceToTheHoleIsMeasuredFromTheFrontBallsSegment) {
    Start(Level({}, StraightPath(20)));
    SphereController& chain = Chain();
    const float whole = std::round(chain.LengthToEnd(0) * 100.0f) / 100.0f;
    EXPECT_FLOAT_EQ(chain.KhoangCachLo(), whole);  // no balls: as far as the path is long
    Section(3, 7.3f);
    const Sphere& front = Ball(0);
    // The distance runs from the start of the front ball's segment, not from its exact position,
    // and is rounded to hundredths.
    EXPECT_FLOAT_EQ(chain.KhoangCachLo(),
                    std::round(chain.LengthToEnd(front.pathIndex) * 100.0f) / 100.0f);
    // The segment starts at or behind the ball, so the result can't be shorter than the path left
    // from 7.3, but for the rounding.
    EXPECT_GE(chain.KhoangCachLo(), chain.LengthToEnd(0) - 7.3f - 0.01f);
}

}  // namespace
}  // namespace chain_test
