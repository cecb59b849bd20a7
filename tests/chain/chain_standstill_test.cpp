// A chain never stands for good: a section that nothing can reach any more rolls on, a wave's
// pusher never inherits a standstill, and links between balls never close a loop.
#include <gtest/gtest.h>

#include "chain_fixture.h"
#include "engine/sprite_renderer.h"
#include "shooter/sphere_impact.h"

namespace chain_test {
namespace {

using ChainStandstill = ChainTest;

bool Drained(SphereController& chain) {
    return chain.completeSpawning && chain.spheres.empty();
}

TEST_F(ChainStandstill, PusherOfARandomWaveEntersAsANewSectionBehindAStoppedRear) {
    // The wave's balls are blown away but the first, which the gap check then stops well away
    // from the entry; only the pusher is left to come. Linked behind the stopped ball it would
    // copy its standstill and nothing could ever move the chain again.
    Start(Level({RandomWave(3, 3), RandomWave(3, 3, 600.0f)}, StraightPath(40)));
    ASSERT_TRUE(RunUntil([&] { return Chain().spheres.size() == 3; }, 10.0));
    Sphere& first = Ball(0);
    Place(first, 3.0f);
    for (int i = 2; i >= 1; --i) Ball(i).Explode2(Ball(i));
    Chain().ArrangeSpheres(false);
    ASSERT_EQ(first.speed, 0.0f);

    ASSERT_TRUE(RunUntil([&] { return Chain().spheres.size() == 2; }, 5.0));
    Sphere& pusher = Ball(1);
    EXPECT_EQ(pusher.type, Type::Pusher);
    EXPECT_TRUE(pusher.isHeader());
    // It rolls in, meets the stopped ball and carries it along, long before the next wave.
    EXPECT_TRUE(RunUntil([&] { return pusher.leader() == &first && first.speed > 0.0f; }, 30.0));
}

TEST_F(ChainStandstill, RearSectionThatNothingCanReachRollsOn) {
    const struct {
        const char* name;
        std::vector<Attack> waves;  // what is still to come
        float at;                   // where the rear section stands
        bool rollBack;              // it rolls back instead of standing
    } cases[] = {
        // After the last wave nothing comes; black balls cannot be matched by the cannon.
        {"stopped after the last wave", {}, 6.0f, false},
        // The spawner starts a new section only a section gap behind the rear.
        {"stopped at the entry", {ListedWave("1 2", 600.0f)}, 0.6f, false},
        // A roll-back with nothing behind it ends against the entry (and kept the cannon
        // blocked while Reversing stayed registered).
        {"rolled back to the entry", {}, 3.0f, true},
    };
    for (const auto& c : cases) {
        ChainLevel t;
        t.Start(t.Level(c.waves, StraightPath(12)));
        t.RunFor(4.0);  // the spawner has passed its start
        Sphere& head = t.Section(2, c.at, {Type::Black});
        if (c.rollBack)
            t.Chain().Reverse(*head.follower(), false);
        else
            t.Chain().Stop(*head.follower());
        EXPECT_TRUE(t.RunUntil([&] { return head.direction() == 1 && head.speed > 0.0f; }, 10.0))
            << c.name;
        EXPECT_FALSE(GameState::IsReversing()) << c.name;
        if (c.waves.empty()) {
            EXPECT_TRUE(t.RunUntil([&] { return Drained(t.Chain()); })) << c.name;
        }
    }
}

TEST_F(ChainStandstill, GapCheckStopsTheRearOnlyWhileMoreIsToCome) {
    for (const bool moreToCome : {true, false}) {
        ChainLevel t;
        std::vector<Attack> waves;
        if (moreToCome) waves.push_back(ListedWave("1", 600.0f));
        t.Start(t.Level(waves, StraightPath(12)));
        t.RunFor(4.0);
        Sphere& head = t.Section(2, 4.0f, {Type::Sphere1, Type::Sphere2});
        head.SetSpeedAtOnce(0.5f);
        t.Chain().ArrangeSpheres(false);
        EXPECT_EQ(head.speed == 0.0f, moreToCome) << moreToCome;
    }
}

TEST_F(ChainStandstill, PathRunnerIsNeverJoinedNorLinked) {
    // Where a path crosses itself a fired or rolling ball meets the runner; a ball that joined
    // it or linked to it made the leader links run round in a loop.
    Start(Level({}, StraightPath(12)));
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Chain().trace); }, 1.0));
    Sphere& runner = *Chain().trace;
    Sphere& shot = SphereController::Spawn(Type::Sphere1);
    shot.SetPosition(runner.position());
    shot.Fly();
    SphereImpact::OnContact(shot, runner.object());
    EXPECT_EQ(shot.status, Status::Flying);
    Sphere& head = Section(1, 1.0f);
    SphereImpact::OnContact(head, runner.object());
    SphereImpact::OnContact(runner, head.object());
    EXPECT_EQ(head.leader(), nullptr);
    EXPECT_EQ(runner.leader(), nullptr);
    EXPECT_EQ(runner.follower(), nullptr);
}

TEST_F(ChainStandstill, LinksThatWouldCloseALoopAreRefused) {
    Start(Level({}, StraightPath(12)));
    Sphere& a = Section(3, 4.0f);
    Sphere& b = *a.follower();
    Sphere& c = *b.follower();
    a.SetLeader(&c);  // c is behind a: a loop
    c.SetFollower(&a);
    a.SetLeader(&a);
    EXPECT_EQ(a.leader(), nullptr);
    EXPECT_EQ(c.follower(), nullptr);
    EXPECT_EQ(&Sphere::GetHead(c), &a);
}

TEST_F(ChainStandstill, IceCoverShowsTheLayerCountFromTheStart) {
    Start(Level({ListedWave("1i3 2i2 3i1")}, StraightPath(30)));
    ASSERT_TRUE(RunUntil([&] { return Chain().completeSpawning; }, 20.0));
    world.Step();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Ball(i).iceCover) << i;
        const auto* cover = Ball(i).iceCover->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->sprite, "ice_cover_" + std::to_string(3 - i)) << i;
    }
}

TEST_F(ChainStandstill, ProcessWideStatesCarryOverToTheNextLevel) {
    Start(Level({}, StraightPath(12)));
    SphereController::lastSphere = 2;
    SphereController::sameSpheres = 3;
    MainController::overnomore = 1;
    ChainLevel next;
    next.Start(next.Level({}, StraightPath(12)));
    EXPECT_EQ(SphereController::lastSphere, 2);
    EXPECT_EQ(SphereController::sameSpheres, 3);
    EXPECT_EQ(MainController::overnomore, 1);
    MainController::overnomore = 0;
}

}  // namespace
}  // namespace chain_test
