/*
 * Checks how waves become chains of balls: what is spawned and in which order, when a wave may
 * start, and when a path counts as cleared. A test starts a level from small hand-made waves,
 * usually steps game time with RunFor or RunUntil, and then reads a chain by index, with a wave's
 * pusher behind its balls. Indices shift after MyDestroy, so repeated Ball(0) calls remove
 * successive balls. Colour counts, the pause and the backward push are reached through static
 * members of SphereController, not through one chain.
 */
#include <gtest/gtest.h>

#include <set>

#include "chain_fixture.h"
#include "level/utils.h"

namespace chain_test {
namespace {

using ChainSpawning = ChainTest;

std::vector<Type> Kinds(const SphereController& chain) {
    std::vector<Type> out;
    for (const auto& s : chain.spheres) out.push_back(s->type);
    return out;
}

// The wave's five balls include the hidden one and the stone; the pusher comes on top, which gives
// six entries with the pusher at index 5.
TEST_F(ChainSpawning, RandomWaveIsOneSectionWithAPusherAtItsRearAndSpecialsNeverFirst) {
    Attack wave = RandomWave(5, 5);
    wave.numHidden = 1;
    wave.numStone = 1;
    Start(Level({wave}, StraightPath(30)));
    ASSERT_TRUE(RunUntil([&] { return Chain().completeSpawning; }, 20.0));
    const auto kinds = Kinds(Chain());
    ASSERT_EQ(kinds.size(), 6u);
    EXPECT_TRUE(Utils::IsNormalBall(kinds[0]));
    EXPECT_EQ(kinds[5], Type::Pusher);
    int hidden = 0, stones = 0;
    // Index 0 is left out because it must be a normal ball. The leader check ties each ball to the
    // one ahead, which is what makes the wave a single section.
    for (std::size_t i = 1; i < 5; ++i) {
        hidden += kinds[i] == Type::Hidden;
        stones += kinds[i] == Type::Stone;
        EXPECT_EQ(Ball(static_cast<int>(i)).leader(), &Ball(static_cast<int>(i) - 1));
    }
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(stones, 1);
    EXPECT_EQ(Chain().listPushers.size(), 1u);
    EXPECT_EQ(Chain().listStones.size(), 1u);
}

// The double space after "1" is the blank piece, so the list has five pieces: 1, blank, 2, ni2 and
// h. Blank and n each yield some normal colour, so only their class can be checked; the 2 in ni2
// ends up as the ice layer.
TEST_F(ChainSpawning, ListedWaveFollowsItsListAndBlankPiecesTakeGeneratorColours) {
    Start(Level({ListedWave("1  2 ni2 h")}, StraightPath(30)));
    ASSERT_TRUE(RunUntil([&] { return Chain().completeSpawning; }, 20.0));
    const auto kinds = Kinds(Chain());
    ASSERT_EQ(kinds.size(), 6u);
    EXPECT_EQ(kinds[0], Type::Sphere1);
    EXPECT_TRUE(Utils::IsNormalBall(kinds[1]));
    EXPECT_EQ(kinds[2], Type::Sphere2);
    EXPECT_TRUE(Utils::IsNormalBall(kinds[3]));
    EXPECT_EQ(Ball(3).iceLayer, 2);
    EXPECT_EQ(kinds[4], Type::Hidden);
    EXPECT_EQ(kinds[5], Type::Pusher);
    // Colours in play are counted, the hidden ball's by its concealed colour.
    int counted = 0;
    // Six balls are in the chain but the total is 5, because the pusher carries no counted colour.
    for (const auto& t : SphereController::currentTypes) counted += t.number;
    EXPECT_EQ(counted, 5);
}

TEST_F(ChainSpawning, ColourBookkeepingFollowsRemovalAndChanges) {
    Start(Level({}, StraightPath(30)));
    Section(3, 5.0f, {Type::Sphere1, Type::Sphere2, Type::Sphere1});
    // A colour without an entry reads as 0, the same as an entry whose number is 0.
    auto count = [](Type t) {
        for (const auto& e : SphereController::currentTypes)
            if (e.type == t) return e.number;
        return 0;
    };
    EXPECT_EQ(count(Type::Sphere1), 2);
    SphereController::ChangeSphereType(Ball(1), Type::Sphere1);
    EXPECT_EQ(count(Type::Sphere1), 3);
    EXPECT_EQ(count(Type::Sphere2), 0);
    // The second call hits the ball that moved up to index 0. Three balls of Sphere1 minus two
    // leaves one.
    Ball(0).MyDestroy();
    Ball(0).MyDestroy();
    EXPECT_EQ(count(Type::Sphere1), 1);
    // Sphere2 fell to zero earlier, so its entry must be gone rather than kept with a count of 0.
    EXPECT_EQ(SphereController::currentTypes.size(), 1u);
}

// Game time at which chain `i` got its first ball.
double FirstSpawnTime(ChainLevel& t, int chain) {
    // The result is ignored: if no ball appears within 30 seconds, the time reached is returned
    // and the caller's bounds have to catch it.
    t.RunUntil([&] { return !t.Chain(chain).spheres.empty(); }, 30.0);
    return t.world.time();
}

TEST_F(ChainSpawning, WavesWaitForThePausePowerUpAndTheBackwardPush) {
    Start(Level({RandomWave(3, 3)}, StraightPath(30)));
    RunFor(3.0);
    SphereController::Pause();  // until 8.0; the wave would start at 3.5
    EXPECT_NEAR(FirstSpawnTime(*this, 0), 8.0, 2.0 / 60.0);
}

TEST_F(ChainSpawning, NoWaveStartsWhileTheChainsArePushedBack) {
    Start(Level({RandomWave(3, 3)}, StraightPath(30)));
    RunFor(3.0);
    SphereController::Backward();  // until 4.3; the spawner looks again every second
    // The looks fall at 3.5, still inside the push, and then at 4.5, so the wave starts later than
    // the 4.3 at which the push ends.
    EXPECT_NEAR(FirstSpawnTime(*this, 0), 4.5, 2.0 / 60.0);
}

TEST_F(ChainSpawning, NextWaveWaitsUntilTheLastBallLeftRoom) {
    Start(Level({ListedWave("1"), ListedWave("2")}, StraightPath(30)));
    // One listed ball plus its pusher makes 2; the second wave brings the total to 4, with its
    // head at index 2 behind the first wave's pusher at index 1.
    ASSERT_TRUE(RunUntil([&] { return Chain().spheres.size() == 2; }, 10.0));
    ASSERT_TRUE(RunUntil([&] { return Chain().spheres.size() == 4; }, 10.0));
    // The new wave's head starts a section of its own, at least a section gap behind.
    EXPECT_TRUE(Ball(2).isHeader());
    EXPECT_EQ(Ball(2).type, Type::Sphere2);
    EXPECT_GE(glm::distance(Chain().waypoints().front(), Ball(1).position()), 1.04f - 1e-4f);
}

TEST_F(ChainSpawning, DelayIsCutShortWhenThePathRunsEmpty) {
    Start(Level({ListedWave("1"), ListedWave("2", 30.0f)}, StraightPath(30)));
    ASSERT_TRUE(RunUntil([&] { return Chain().spheres.size() == 2; }, 10.0));
    RunFor(3.0);
    EXPECT_EQ(Chain().spheres.size(), 2u);  // still inside the 30 s delay
    while (!Chain().spheres.empty()) Ball(0).MyDestroy();
    const double emptied = world.time();
    const double next = FirstSpawnTime(*this, 0);
    // Emptying the path replaces the rest of the 30 second delay with a short wait of between 1
    // and 1.5 seconds.
    EXPECT_LT(next - emptied, 1.5);
    EXPECT_GT(next - emptied, 1.0);
    EXPECT_EQ(Ball(0).type, Type::Sphere2);
}

TEST_F(ChainSpawning, SecondPathStartsItsFirstWaveFourToSevenSecondsLater) {
    std::set<long> lags;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        ChainLevel t(seed);
        t.Start(t.Level({RandomWave(2, 2)}, StraightPath(30), StraightPath(30, 0.5f, {1, -4, 0})));
        // The first chain must be timed first, since both calls advance the same game clock.
        const double first = FirstSpawnTime(t, 0);
        const double second = FirstSpawnTime(t, 1);
        const double lag = second - first;
        EXPECT_GE(lag, 4.0 - 1e-6) << "seed " << seed;
        EXPECT_LE(lag, 7.0 + 2.0 / 60.0) << "seed " << seed;
        // Lags are rounded to whole seconds, so tiny timing differences between seeds do not pass
        // for a random draw.
        lags.insert(std::lround(lag));
    }
    EXPECT_GT(lags.size(), 1u);  // drawn, not fixed
}

TEST_F(ChainSpawning, PathIsReportedClearedOnceAndTheLevelWonWhenEveryPathIs) {
    Start(Level({ListedWave("1 s 2")}, StraightPath(30), StraightPath(30, 0.5f, {1, -4, 0})));
    ASSERT_TRUE(
        RunUntil([&] { return Chain(0).completeSpawning && Chain(1).completeSpawning; }, 30.0));
    ASSERT_EQ(Chain(0).spheres.size(), 4u);  // 1, stone, 2, pusher
    Ball(0).MyDestroy();
    EXPECT_FALSE(Chain(0).pathCompleted);
    // After the first removal the chain is stone, 2, pusher, so index 1 is the last coloured ball.
    Ball(1).MyDestroy();  // left: the stone and the pusher
    EXPECT_TRUE(Chain(0).pathCompleted);
    EXPECT_EQ(driver->numCompletePaths, 1);
    Ball(0).MyDestroy();  // still "stones and one ball": not a second report
    Ball(0).MyDestroy();
    EXPECT_EQ(driver->numCompletePaths, 1);
    RunFor(1.0);
    EXPECT_FALSE(driver->isWin);
    EXPECT_EQ(driver->status, MainController::Status::Playing);
    while (!Chain(1).spheres.empty()) Ball(0, 1).MyDestroy();
    // Emptying the second chain completely still adds just one report, taking the count from 1 to
    // 2.
    EXPECT_EQ(driver->numCompletePaths, 2);
    EXPECT_TRUE(driver->isWin);
    RunFor(1.0);  // the end waits for the path-cleared bonus to play
    EXPECT_EQ(driver->status, MainController::Status::Playing);
    RunFor(4.0);
    EXPECT_EQ(driver->status, MainController::Status::Completed);
}

// Every ball of every chain: kind and place, for comparing runs.
std::vector<std::tuple<int, float, float>> Snapshot(ChainLevel& t) {
    // Reads chains 0 and 1 unconditionally, so the level must have two paths.
    std::vector<std::tuple<int, float, float>> out;
    for (int c = 0; c < 2; ++c)
        for (const auto& s : t.Chain(c).spheres)
            out.emplace_back(static_cast<int>(s->type), s->position().x, s->position().y);
    return out;
}

TEST_F(ChainSpawning, SameSeedSameChains) {
    auto run = [](std::uint64_t seed) {
        ChainLevel t(seed);
        Attack a = RandomWave(6, 9);
        a.numHidden = 1;
        t.Start(t.Level({a, RandomWave(4, 6, 2.0f), ListedWave("1 n 3 i1")}, StraightPath(30),
                        CornerPath()));
        t.RunFor(25.0);
        return Snapshot(t);
    };
    const auto first = run(11);
    // Guards against a hollow match between two nearly empty snapshots.
    EXPECT_GT(first.size(), 10u);
    // Positions are compared as exact floats, so state leaking from the earlier run into this one
    // would show up if it moved or recoloured a ball.
    EXPECT_EQ(first, run(11));
    EXPECT_NE(first, run(12));
}

}  // namespace
}  // namespace chain_test
