#include <gtest/gtest.h>

#include "chain_fixture.h"
#include "engine/collider.h"

namespace chain_test {
namespace {

using engine::Ref;

using ChainMotion = ChainTest;

// Rolls a five-ball chain for 3 s and checks the spacing along the path.
void ExpectSpacing(ChainLevel& t, SphereController& chain) {
    Sphere& head = *chain.spheres.front();
    const float start = t.Along(head);
    t.RunFor(3.0);
    ASSERT_EQ(chain.spheres.size(), 5u);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_NEAR(Sphere::GetDistance(*chain.spheres[i], *chain.spheres[i - 1]), 0.52f, 1e-4f)
            << "ball " << i;
        EXPECT_EQ(chain.spheres[i]->leader(), chain.spheres[i - 1].get());
    }
    EXPECT_NEAR(t.Along(head) - start, 3.0f * 0.5f, 0.02f);
}

TEST_F(ChainMotion, LinkedBallsSitOneSpacingApartOnAStraightPath) {
    Start(Level({}, StraightPath(20)));
    Section(5, 4.0f, {Type::Sphere1, Type::Sphere2});
    ExpectSpacing(*this, Chain());
}

TEST_F(ChainMotion, LinkedBallsSitOneSpacingApartRoundACorner) {
    Start(Level({}, CornerPath()));
    Section(5, 4.0f, {Type::Sphere1, Type::Sphere2});  // the corner is at 6.0
    ExpectSpacing(*this, Chain());
}

// The corner path runs up its first leg (roll axis −x) and right along its second (+y); going
// back flips the axis; a repeated node, a step off the path's ends or a step off the path give
// no axis.
TEST_F(ChainMotion, BallsRollAboutThePathsNormalInTheirDirection) {
    std::vector<Vec3> path = CornerPath();
    path.insert(path.begin() + 3, path[3]);
    Start(Level({}, CornerPath()));
    SphereController& chain = Chain();
    chain.SetWaypoints(path);
    const int last = static_cast<int>(path.size()) - 1;
    struct Case {
        int i, direction;
        Vec3 axis;
    };
    const Case cases[] = {{0, 1, {-1, 0, 0}}, {1, -1, {1, 0, 0}},       {3, 1, {0, 0, 0}},
                          {4, -1, {0, 0, 0}}, {last - 1, 1, {0, 1, 0}}, {last, -1, {0, -1, 0}},
                          {0, -1, {0, 0, 0}}, {last, 1, {0, 0, 0}},     {-1, 1, {0, 0, 0}},
                          {0, 2, {-1, 0, 0}}};
    for (const Case& c : cases) {
        const Vec3 axis = chain.RollAxis(c.i, c.direction);
        EXPECT_NEAR(glm::distance(axis, c.axis), 0.0f, 1e-5f) << c.i << " " << c.direction;
    }
    Sphere& head = Section(1, 4.0f);
    world.Step();
    EXPECT_EQ(head.rotateAxis, chain.RollAxis(head.pathIndex, 1));
    EXPECT_NE(head.transform().localRotation(), engine::kIdentity);
}

// Places a path length from a marker on waypoint `from`, across and onto a repeated node
// (waypoints 3 and 4, 0.3 apart from their neighbours): the waypoint reached, and where.
TEST_F(ChainMotion, PlacesAlongThePathCrossARepeatedNode) {
    std::vector<Vec3> path = CornerPath();
    path.insert(path.begin() + 3, path[3]);
    Start(Level({}, CornerPath()));
    SphereController& chain = Chain();
    chain.SetWaypoints(path);
    struct Place {
        int from, side;
        float distance;
        int index;
        Vec3 at;
    };
    const Place places[] = {{5, -1, 0.45f, 2, {-2.0f, -2.25f, 0.0f}},
                            {5, -1, 0.15f, 4, {-2.0f, -1.95f, 0.0f}},
                            {3, -1, 0.0f, 3, path[3]},
                            {2, 1, 0.15f, 2, {-2.0f, -2.25f, 0.0f}},
                            {3, 1, 0.0f, 3, path[4]},
                            {2, -1, 0.61f, -7, {}}};
    for (const Place& p : places) {
        int index = -7;
        const auto at = chain.GetPosition(path[static_cast<std::size_t>(p.from)], p.from, p.side,
                                          p.distance, index);
        EXPECT_EQ(index, p.index) << p.from << " " << p.distance;
        if (p.index == -7) {
            EXPECT_FALSE(at.has_value());
        } else {
            ASSERT_TRUE(at.has_value());
            EXPECT_NEAR(glm::distance(*at, p.at), 0.0f, 1e-5f) << p.from << " " << p.distance;
        }
    }
}

TEST_F(ChainMotion, FollowerWaitsAtTheEntryUntilThereIsRoom) {
    Start(Level({}, StraightPath(20)));
    Sphere& head = Section(1, 0.3f);
    Sphere& follower = Chain().Spawn(false, Type::Sphere2);
    world.Step();
    EXPECT_EQ(follower.position(), Chain().waypoints().front());
    EXPECT_TRUE(RunUntil([&] { return Along(head) >= 0.53f; }));
    world.Step();
    EXPECT_NEAR(Sphere::GetDistance(follower, head), 0.52f, 1e-4f);
}

TEST_F(ChainMotion, HeadMovingBackPastTheEntryStaysOnTheFirstSegment) {
    Start(Level({}, StraightPath(20)));
    Sphere& head = Section(1, 0.2f);
    head.SetSpeedAtOnce(2.0f);
    head.SetDirection(-1);
    RunFor(1.0);
    EXPECT_EQ(head.pathIndex, 0);
    EXPECT_LT(glm::distance(head.position(), Chain().waypoints().front()), 0.05f);
}

TEST_F(ChainMotion, ChainDrainsIntoTheHoleAndOnlyRealBallsCount) {
    // Each ball that runs past the last waypoint goes in its frame; the one behind takes over.
    Start(Level({}, StraightPath(4)));
    Section(5, 3.9f, {Type::Sphere1, Type::Stone, Type::Sphere2, Type::Pusher, Type::Sphere3});
    EXPECT_TRUE(RunUntil([&] { return Chain().spheres.empty(); }, 20.0));
    EXPECT_EQ(driver->numBallFallHoles, 3);  // not the stone, not the pusher
}

TEST_F(ChainMotion, PathRunnerRunsThePathOnceAndNeverCountsAsFallen) {
    Start(Level({}, StraightPath(6)));
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(Chain().trace); }, 1.0));
    Sphere& runner = *Chain().trace;
    EXPECT_EQ(runner.type, Type::Trace);
    EXPECT_TRUE(Chain().spheres.empty());
    GameState::pauseGame = true;  // a dialog pause does not stop it
    const Vec3 before = runner.position();
    world.Step();
    EXPECT_NE(runner.position(), before);
    GameState::pauseGame = false;
    EXPECT_TRUE(RunUntil([&] { return !Chain().trace; }, 5.0));
    EXPECT_EQ(driver->numBallFallHoles, 0);
}

// Starts a join the way the flying ball's impact does: the ball is Joining, knows its future
// neighbours, is in the chain's list at its place and pushes the section ahead.
Sphere& StartJoin(SphereController& chain, Sphere* jointLeader, Sphere* jointFollower, Vec3 at) {
    Sphere& ball = SphereController::Spawn(Type::Sphere4);
    ball.SetPosition(at);
    ball.controller = chain;
    ball.BeginJoining();
    ball.jointLeader = jointLeader;
    ball.jointFollower = jointFollower;
    const int index =
        jointFollower ? chain.IndexOf(*jointFollower) : chain.IndexOf(*jointLeader) + 1;
    chain.Insert(ball, index);
    ball.PushHeadToJoin();
    ball.beginJointTime = ball.world().time();
    return ball;
}

// A ball taken out of play while it slides in (burnt by a laser, caught in a blast) ends its
// join: the cannon, which waits for every join, would otherwise never fire again.
TEST(ChainJoin, ABallRemovedWhileJoiningEndsItsJoin) {
    for (const bool burst : {true, false}) {
        SCOPED_TRACE(burst ? "exploded" : "removed");
        ChainLevel level;
        level.Start(level.Level({}, StraightPath(20)));
        level.Section(5, 2.6f);
        level.world.Step();
        Sphere& ahead = level.Ball(1);
        Sphere& behind = level.Ball(2);
        Sphere& ball =
            StartJoin(level.Chain(), &ahead, &behind, behind.position() + Vec3{0.4f, 0.2f, 0.0f});
        level.world.Step();
        ASSERT_TRUE(GameState::IsJoining());
        if (burst)
            ball.Explode2(ball);
        else
            ball.MyDestroy();
        EXPECT_FALSE(GameState::IsJoining());
        level.RunFor(1.0);
        EXPECT_TRUE(GameState::IsNormal());
    }
}

// The section ahead of a ball sliding in is pushed to make room for it, and a pushing head
// keeps its speed through every later change: a join lost before it finished must take its push
// back, or each one leaves PUSH_SPEED more on the head (a chain shot at its rear while rushing
// in ran at 14 units/s).
TEST(ChainJoin, AJoinLostBeforeItFinishesTakesBackItsPush) {
    enum class Loss { Exploded, Destroyed, PlaceDestroyed, PlaceExploded };
    const struct {
        const char* name;
        Loss loss;
        bool rushing;  // the head still eases down from its entry rush
    } cases[] = {
        {"exploded", Loss::Exploded, false},
        {"destroyed", Loss::Destroyed, false},
        {"its place was destroyed", Loss::PlaceDestroyed, false},
        // The exploding ball shrinks away for a while, out of the chain: no place to join.
        {"its place exploded", Loss::PlaceExploded, false},
        {"exploded in the entry rush", Loss::Exploded, true},
        {"its place exploded in the entry rush", Loss::PlaceExploded, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChainLevel level;
        level.Start(level.Level({}, StraightPath(30)));
        level.RunFor(4.0);  // past the spawner's start: the gap check leaves the rear running
        Sphere& head = level.Section(6, 8.0f);
        level.world.Step();
        if (c.rushing) {
            level.Chain().endSlowDownTime = level.world.time() + 2.0;
            head.tweeningTo = 0.5f;
            head.SetSpeed(3.0f);
        }
        // Two shots at the rear, each lost while it slides in.
        for (int shot = 0; shot < 2; ++shot) {
            Sphere& tail = Sphere::GetTail(head);
            Ref<Sphere> ball(&StartJoin(level.Chain(), &tail, nullptr,
                                        tail.position() - Vec3{0.3f, 0.4f, 0.0f}));
            ASSERT_TRUE(head.pushing);
            level.world.Step();
            switch (c.loss) {
                case Loss::Exploded:
                    ball->Explode2(*ball);
                    break;
                case Loss::Destroyed:
                    ball->MyDestroy();
                    break;
                case Loss::PlaceDestroyed:
                    tail.MyDestroy();
                    break;
                case Loss::PlaceExploded:
                    tail.Explode2(tail);
                    break;
            }
            level.RunFor(0.2);
            EXPECT_TRUE(!ball || ball->status == Status::Exploding ||
                        ball->status == Status::Destroyed);
            EXPECT_FALSE(GameState::IsJoining());
            EXPECT_FALSE(head.pushing);
        }
        if (c.rushing) {
            ASSERT_TRUE(level.RunUntil(
                [&] { return level.world.time() >= level.Chain().endSlowDownTime; }, 3.0));
            level.world.Step();
        }
        EXPECT_FLOAT_EQ(head.speed, 0.5f);
        if (head.speed != 0.5f) continue;  // a head left racing would soon fall in the hole
        const float at = level.Along(head);
        level.RunFor(1.0);
        EXPECT_NEAR(level.Along(head) - at, 0.5f, 0.02f);
    }
}

TEST(ChainJoin, ABallWhosePlaceAheadWentJoinsTheBallsBehindAndEndsThePush) {
    ChainLevel level;
    level.Start(level.Level({}, StraightPath(30)));
    level.RunFor(4.0);
    Sphere& head = level.Section(6, 8.0f);
    level.world.Step();
    Sphere& ahead = level.Ball(3);
    Sphere& behind = level.Ball(4);
    Sphere& ball =
        StartJoin(level.Chain(), &ahead, &behind, behind.position() + Vec3{0.4f, 0.2f, 0.0f});
    ASSERT_TRUE(head.pushing);
    level.world.Step();
    ahead.MyDestroy();
    ASSERT_TRUE(level.RunUntil([&] { return ball.status != Status::Joining; }, 1.0));
    EXPECT_EQ(ball.status, Status::Moving);
    EXPECT_EQ(behind.leader(), &ball);
    EXPECT_FALSE(GameState::IsJoining());
    // Left pushing, the head would keep any speed it is given (no ease) and a standing section
    // it heads would never be set rolling on.
    EXPECT_FALSE(head.pushing);
    EXPECT_LE(head.speed, 0.5f);
}

// Steps until the ball is in (at most `limit` seconds), failing at the first frame on which two
// balls of the chain on the path overlap (the ball sliding in is left out): the balls behind
// running on through the ball and the section ahead.
void ExpectJoinEndsWithoutOverlap(ChainLevel& level, Sphere& ball, double limit) {
    for (int frame = 0; ball.status == Status::Joining; ++frame) {
        ASSERT_LT(frame, static_cast<int>(limit * 60.0)) << "the join still runs";
        level.world.Step();
        const Sphere* ahead = nullptr;
        for (const auto& s : level.Chain().spheres) {
            if (!s || s->status == Status::Joining) continue;
            if (ahead != nullptr) {
                ASSERT_GT(Sphere::GetDistance(*s, *ahead), 0.4f)
                    << "ball " << level.Chain().IndexOf(*s) << ", frame " << frame;
            }
            ahead = s.get();
        }
    }
}

// The gap check runs after every change of the chain (a blast elsewhere on it, a join that
// finished). A ball still sliding in is no section end yet, nor is the ball it pushes ahead of
// it: stopped or rolled back, the section ahead never made room, the balls behind ran on through
// the ball and that section (the ball stands between them in the list, so they never touch), and
// the cannon, which waits for every join, stayed blocked until the rear fell into the hole.
TEST(ChainJoin, AGapCheckWhileABallSlidesInLetsItsJoinFinish) {
    const struct {
        const char* name;
        int ahead;  // index of the ball it slides in behind (kinds 1, 2, 4, 1, 2, 4)
        bool exploding;
    } cases[] = {
        {"neither side matches: both would stop", 3, false},
        {"the section ahead matches: it would roll back", 2, false},
        {"the section ahead matches, after a blast: it would stop, then roll back", 2, true},
        {"the balls behind match: the sliding ball would roll back", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChainLevel level;
        level.Start(level.Level({}, StraightPath(30)));
        level.RunFor(4.0);  // past the spawner's start: the gap check leaves the rear running
        Sphere& head = level.Section(6, 8.0f, {Type::Sphere1, Type::Sphere2, Type::Sphere4});
        level.world.Step();
        Sphere& ahead = level.Ball(c.ahead);
        Sphere& behind = level.Ball(c.ahead + 1);
        Sphere& ball =
            StartJoin(level.Chain(), &ahead, &behind, behind.position() + Vec3{0.4f, 0.2f, 0.0f});
        ASSERT_TRUE(head.pushing);
        level.world.Step();
        level.Chain().ArrangeSpheres(c.exploding);
        ExpectJoinEndsWithoutOverlap(level, ball, 1.0);
        EXPECT_EQ(ball.leader(), &ahead);
        EXPECT_EQ(behind.leader(), &ball);
        EXPECT_FALSE(head.pushing);
        EXPECT_FALSE(GameState::IsJoining());
        level.RunFor(1.0);
        EXPECT_TRUE(GameState::IsNormal());
        EXPECT_GT(head.speed, 0.0f);
        EXPECT_EQ(head.direction(), 1);
    }
}

// A blast leaves a gap whose two sides match: the section ahead stands for 0.3 s, then rolls back.
// A ball shot into the gap meanwhile pushes it forward to make room; the roll-back, when its time
// comes, must not take the section back into the ball.
TEST(ChainJoin, ARollBackPlannedBeforeABallSlidesInBehindTheSectionWaitsForIt) {
    ChainLevel level;
    level.Start(level.Level({}, StraightPath(30)));
    level.RunFor(4.0);
    Sphere& head = level.Section(3, 9.0f, {Type::Sphere1, Type::Sphere2, Type::Sphere3});
    Sphere& rear = level.Section(3, 9.0f - 1.04f - 0.9f, {Type::Sphere3, Type::Sphere1});
    level.world.Step();
    Sphere& tail = Sphere::GetTail(head);
    level.Chain().ArrangeSpheres(true);
    ASSERT_TRUE(GameState::IsReversing());
    level.RunFor(0.25);
    Sphere& ball = StartJoin(level.Chain(), &tail, &rear, rear.position() + Vec3{0.4f, 0.3f, 0.0f});
    ASSERT_TRUE(head.pushing);
    ExpectJoinEndsWithoutOverlap(level, ball, 1.0);
    EXPECT_EQ(ball.leader(), &tail);
    EXPECT_EQ(rear.leader(), &ball);
    EXPECT_FALSE(GameState::IsJoining());
    level.RunFor(1.0);
    EXPECT_TRUE(GameState::IsNormal());
    EXPECT_EQ(head.direction(), 1);
}

// Steps `seconds` and fails at the first frame on which a ball of the chain has a negative
// speed: a section would run backwards off its path (and over the balls behind it).
void ExpectNoBallRunsBackwards(ChainLevel& level, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
        level.world.Step();
        for (const auto& s : level.Chain().spheres) {
            if (!s) continue;
            ASSERT_GE(s->speed, 0.0f)
                << "ball " << level.Chain().IndexOf(*s) << ", frame " << frame;
        }
    }
}

// A head that replaces a pusher while a ball slides into its section, and meets the section
// ahead: that section's head ends the push and takes back the replacement's extra.
struct ReplacingPush {
    Sphere* front;  // head of the section met
    Sphere* rear;   // the replacing head
    Sphere* ball;   // the ball sliding in behind rear's second ball
};

ReplacingPush MeetWhileReplacingAndPushing(ChainLevel& level, float frontAt) {
    level.RunFor(4.0);  // past the spawner's start: the gap check leaves the rear running
    Sphere& front = level.Section(2, frontAt);
    Sphere& rear = level.Section(4, frontAt - 1.09f, {Type::Sphere2});
    level.world.Step();
    rear.SetSpeedAtOnce(0.5f + Sphere::REPLACE_SPEED);
    rear.replacingPusher = true;
    GameState::BeginReplacingPusher();
    level.world.Step();  // its balls take the speed up
    Sphere& ahead = *rear.follower();
    Sphere& behind = *ahead.follower();
    Sphere& ball =
        StartJoin(level.Chain(), &ahead, &behind, behind.position() + Vec3{0.4f, 0.2f, 0.0f});
    EXPECT_TRUE(rear.pushing);
    rear.OnSectionContact(*front.follower());  // what the contact handler does
    EXPECT_TRUE(front.pushing);
    EXPECT_TRUE(front.pendingEndReplacingPusher);
    return {&front, &rear, &ball};
}

TEST_F(ChainMotion, PushCutShortByStandingBallsBehindLeavesTheSectionStanding) {
    // The balls behind the joining one stand (a gap check stopped them): the section ahead rolls
    // as they do once the ball is in, and taking back the replacement's extra as well must not
    // send it backwards.
    Start(Level({}, StraightPath(30)));
    const ReplacingPush p = MeetWhileReplacingAndPushing(*this, 10.0f);
    Chain().Stop(*Chain().spheres.back());
    ASSERT_TRUE(RunUntil([&] { return p.ball->status != Status::Joining; }, 1.0));
    EXPECT_FALSE(p.front->pushing);
    EXPECT_FALSE(GameState::IsReplacingPusher());
    EXPECT_GE(p.front->speed, 0.0f);
    ExpectNoBallRunsBackwards(*this, 2.0);
}

TEST(ChainJoin, ReplacementHandedOnWithAPushEndsWhenTheBallsItWentToAreTaken) {
    // The section met owes the replacement's extra until the push ends. Its balls taken (a
    // laser, a strike) meanwhile, the balls behind take the debt over; dropped, the replacement
    // stayed registered and the cannon never fired again.
    for (const int taken : {1, 2}) {
        SCOPED_TRACE(taken);
        ChainLevel level;
        level.Start(level.Level({}, StraightPath(30)));
        const ReplacingPush p = MeetWhileReplacingAndPushing(level, 10.0f);
        Sphere* gone[] = {p.front, p.front->follower()};
        for (int i = 0; i < taken; ++i) gone[i]->Explode2(*gone[i]);
        Sphere& head = taken == 1 ? *gone[1] : *p.rear;
        ASSERT_TRUE(head.isHeader());
        ASSERT_TRUE(level.RunUntil([&] { return p.ball->status != Status::Joining; }, 1.0));
        EXPECT_FLOAT_EQ(head.speed, 0.5f);
        EXPECT_FALSE(GameState::IsReplacingPusher());
        level.RunFor(0.5);
        EXPECT_TRUE(GameState::IsNormal());
    }
}

TEST_F(ChainMotion, ReplacementExtraIsTakenBackOnceWhenThePushPassesOn) {
    // The pushing head hands the push and the extra it owes on to the section ahead it meets.
    // Kept by the giver too, the extra came off again the next time that ball headed a push.
    Start(Level({}, StraightPath(30)));
    RunFor(4.0);
    Sphere& first = Section(2, 12.18f, {Type::Sphere3});
    const ReplacingPush p = MeetWhileReplacingAndPushing(*this, 11.09f);
    Sphere& middle = *p.front;
    middle.OnSectionContact(*first.follower());
    EXPECT_TRUE(first.pushing);
    EXPECT_TRUE(first.pendingEndReplacingPusher);
    EXPECT_FALSE(middle.pendingEndReplacingPusher);
    ASSERT_TRUE(RunUntil([&] { return p.ball->status != Status::Joining; }, 1.0));
    EXPECT_FLOAT_EQ(first.speed, 0.5f);
    EXPECT_FALSE(GameState::IsReplacingPusher());

    // The ball ahead of the middle section bursts: it heads a section again, and a ball slides in
    // behind it.
    first.follower()->Explode2(*first.follower());
    ASSERT_TRUE(middle.isHeader());
    Sphere& ball = StartJoin(Chain(), &middle, middle.follower(),
                             middle.follower()->position() + Vec3{0.4f, 0.2f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return ball.status != Status::Joining; }, 1.0));
    EXPECT_FLOAT_EQ(middle.speed, 0.5f);
    ExpectNoBallRunsBackwards(*this, 1.0);
}

TEST_F(ChainMotion, JoinBetweenTwoBallsPushesTheSectionAheadAndSlidesIn) {
    Start(Level({}, StraightPath(20)));
    // The tail sits near the entry, so the gap check after the join leaves the section running.
    Sphere& head = Section(5, 2.6f);
    world.Step();
    Sphere& ahead = Ball(1);
    Sphere& behind = Ball(2);
    Sphere& ball = StartJoin(Chain(), &ahead, &behind, behind.position() + Vec3{0.4f, 0.2f, 0.0f});
    EXPECT_TRUE(GameState::IsJoining());
    EXPECT_TRUE(head.pushing);
    EXPECT_FLOAT_EQ(head.speed, 0.5f + Sphere::PUSH_SPEED);
    EXPECT_EQ(behind.leader(), nullptr);  // cut: the rear runs on by itself
    EXPECT_EQ(Chain().IndexOf(ball), 2);

    int frames = 0;
    while (ball.status == Status::Joining && frames < 120) {
        world.Step();
        ++frames;
    }
    // The gap must open to more than 1.014 at +3.5 before the ball closes it.
    EXPECT_GT(frames, 7);
    EXPECT_LT(frames, 20);
    EXPECT_EQ(ball.status, Status::Moving);
    EXPECT_FALSE(GameState::IsJoining());
    EXPECT_TRUE(GameState::IsNormal());
    EXPECT_FALSE(head.pushing);
    EXPECT_FLOAT_EQ(head.speed, 0.5f);
    EXPECT_EQ(ball.leader(), &ahead);
    EXPECT_EQ(behind.leader(), &ball);
    EXPECT_EQ(ball.object().transform().parent(), &Chain().transform());
    world.Step();
    ASSERT_EQ(Chain().spheres.size(), 6u);
    for (int i = 1; i < 6; ++i)
        EXPECT_NEAR(Sphere::GetDistance(Ball(i), Ball(i - 1)), 0.52f, 1e-3f);
}

TEST_F(ChainMotion, JoinAtEitherEndFinishesAfterTheJoinTime) {
    Start(Level({}, StraightPath(20)));
    Sphere& head = Section(3, 5.0f);
    world.Step();
    // Behind the last ball: no follower to wait for.
    Sphere& tail = Ball(2);
    Sphere& back = StartJoin(Chain(), &tail, nullptr, tail.position() - Vec3{0.3f, 0.4f, 0.0f});
    const double begun = world.time();
    ASSERT_TRUE(RunUntil([&] { return back.status != Status::Joining; }, 1.0));
    EXPECT_GT(world.time() - begun, Sphere::JOIN_TIME);
    EXPECT_LT(world.time() - begun, Sphere::JOIN_TIME + 2.5 / 60.0);
    EXPECT_EQ(back.leader(), &tail);

    // In front of the head: the ball becomes the head, at the head's speed.
    Sphere& front = StartJoin(Chain(), nullptr, &head, head.position() + Vec3{0.3f, 0.6f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return front.status != Status::Joining; }, 1.0));
    EXPECT_TRUE(front.isHeader());
    EXPECT_EQ(head.leader(), &front);
    EXPECT_EQ(Chain().IndexOf(front), 0);
    EXPECT_FLOAT_EQ(front.speed, head.speed);
    EXPECT_TRUE(GameState::IsNormal());
}

TEST_F(ChainMotion, JoinWithNoPlaceLeftIsAbandoned) {
    Start(Level({}, StraightPath(20)));
    Section(2, 5.0f);
    world.Step();
    // The ball it was to join behind is gone before the join could finish.
    Sphere& tail = Ball(1);
    engine::Ref<Sphere> lost(
        &StartJoin(Chain(), &tail, nullptr, tail.position() + Vec3{0.5f, 0.0f, 0.0f}));
    tail.MyDestroy();
    world.Step();
    EXPECT_TRUE(!lost || lost->status == Status::Destroyed);
    EXPECT_EQ(Chain().spheres.size(), 1u);
    EXPECT_TRUE(GameState::IsNormal());
}

TEST_F(ChainMotion, RearSectionCatchingAStoppedOneCarriesItAlong) {
    Start(Level({}, StraightPath(20)));
    Sphere& front = Section(2, 6.0f);
    Sphere& rear = Section(3, 4.0f, {Type::Sphere2});
    world.Step();
    front.SetSpeedAtOnce(0.0f);
    Sphere& frontTail = Ball(1);
    ASSERT_TRUE(
        RunUntil([&] { return glm::distance(rear.position(), frontTail.position()) < 0.52f; }));
    rear.OnSectionContact(frontTail);  // what the contact handler does for a moving head
    EXPECT_EQ(rear.leader(), &frontTail);
    EXPECT_FLOAT_EQ(front.speed, 0.5f);
    world.Step();
    EXPECT_TRUE(GameState::IsNormal());
    RunFor(1.0);
    EXPECT_NEAR(Sphere::GetDistance(rear, frontTail), 0.52f, 1e-3f);
}

TEST_F(ChainMotion, RolledBackSectionMeetingTheChainEndsReversingNextFrame) {
    Start(Level({}, StraightPath(20)));
    Sphere& front = Section(2, 7.0f);
    Sphere& rear = Section(3, 4.0f, {Type::Sphere2});
    world.Step();
    GameState::BeginReversing();
    for (Sphere* s = &Ball(1); s != nullptr; s = s->leader()) {
        s->SetSpeedAtOnce(Sphere::REVERSE_SPEED);
        s->SetDirection(-1);
    }
    Sphere& frontTail = Ball(1);
    ASSERT_TRUE(
        RunUntil([&] { return glm::distance(rear.position(), frontTail.position()) < 0.52f; }));
    rear.OnSectionContact(frontTail);
    EXPECT_EQ(front.direction(), 1);
    EXPECT_FLOAT_EQ(front.speed, rear.speed);
    world.Step();  // the frame of the contact
    EXPECT_TRUE(GameState::IsReversing());
    world.Step();
    EXPECT_FALSE(GameState::IsReversing());
}

TEST_F(ChainMotion, HeadMeetingAPusherReplacesItAndSlowsAtTheNextContact) {
    Start(Level({}, StraightPath(20)));
    Section(4, 7.0f, {Type::Sphere1, Type::Sphere1, Type::Sphere1, Type::Pusher});
    Sphere& rear = Section(2, 4.5f, {Type::Sphere2});
    world.Step();
    Sphere& pusher = Ball(3);
    Sphere& lastBall = Ball(2);
    rear.SetSpeedAtOnce(1.5f);
    ASSERT_TRUE(
        RunUntil([&] { return glm::distance(rear.position(), pusher.position()) < 0.52f; }));
    rear.OnSectionContact(pusher);
    EXPECT_EQ(pusher.status, Status::Destroyed);
    EXPECT_EQ(Chain().spheres.size(), 5u);
    EXPECT_TRUE(Chain().listPushers.empty());
    EXPECT_TRUE(rear.replacingPusher);
    EXPECT_TRUE(GameState::IsReplacingPusher());
    EXPECT_FLOAT_EQ(rear.speed, 1.5f + Sphere::REPLACE_SPEED);

    ASSERT_TRUE(
        RunUntil([&] { return glm::distance(rear.position(), lastBall.position()) < 0.52f; }));
    rear.OnSectionContact(lastBall);
    EXPECT_FALSE(rear.replacingPusher);
    EXPECT_FALSE(GameState::IsReplacingPusher());
    // The extra is taken back; a head past its entry rush still eases to the chain's speed.
    EXPECT_FLOAT_EQ(rear.speed, 0.5f);
    EXPECT_FLOAT_EQ(Ball(0).speed, 0.5f);
    EXPECT_EQ(rear.leader(), &lastBall);
}

TEST_F(ChainMotion, PusherMetDuringAnotherReplacementGoesWithoutASpeedUp) {
    Start(Level({}, StraightPath(20)));
    Section(3, 7.0f, {Type::Sphere1, Type::Sphere1, Type::Pusher});
    Sphere& rear = Section(2, 5.0f, {Type::Sphere2});
    world.Step();
    GameState::BeginReplacingPusher();  // another chain head is replacing one
    Sphere& pusher = Ball(2);
    rear.OnSectionContact(pusher);
    EXPECT_EQ(pusher.status, Status::Destroyed);
    EXPECT_FALSE(rear.replacingPusher);
    EXPECT_FLOAT_EQ(rear.speed, 0.5f);
}

TEST_F(ChainMotion, ExplodingBallLeavesTheChainAtOnceAndShrinksAwayIn04Seconds) {
    Start(Level({}, StraightPath(20)));
    Section(3, 5.0f);
    world.Step();
    Sphere& middle = Ball(1);
    Ref<engine::Object> body(middle.object());
    Ref<engine::Object> shadow = middle.shadow;
    ASSERT_TRUE(static_cast<bool>(shadow));
    middle.Explode2(middle);
    EXPECT_EQ(Chain().spheres.size(), 2u);
    EXPECT_TRUE(Ball(1).isHeader());
    const auto* contact = middle.GetComponent<engine::Collider>();
    ASSERT_NE(contact, nullptr);
    EXPECT_FALSE(contact->enabled());
    RunFor(0.2);
    ASSERT_TRUE(static_cast<bool>(body));
    EXPECT_NEAR(body->transform().localScale().x, 0.5f, 0.05f);
    RunFor(0.25);
    EXPECT_FALSE(body);
    EXPECT_FALSE(shadow);
    EXPECT_EQ(driver->numBallFallHoles, 0);
}

TEST_F(ChainMotion, RemovingAReplacingHeadHandsOnTheSpeedWithoutTheExtra) {
    Start(Level({}, StraightPath(20)));
    Sphere& head = Section(3, 5.0f);
    world.Step();
    head.SetSpeedAtOnce(0.5f + Sphere::REPLACE_SPEED);
    head.replacingPusher = true;
    GameState::BeginReplacingPusher();
    Sphere& next = Ball(1);
    head.MyDestroy();
    EXPECT_TRUE(next.isHeader());
    EXPECT_FLOAT_EQ(next.speed, 0.5f);
    EXPECT_FLOAT_EQ(Ball(1).speed, 0.5f);
    EXPECT_FALSE(GameState::IsReplacingPusher());
}

TEST_F(ChainMotion, GroupBlownOutOfAReplacingSectionLeavesTheRestAtTheChainsSpeed) {
    // The section is catching up after taking a pusher's place; a group in its middle explodes
    // but for an iced ball, which stays. The balls behind, pushed by their wave's pusher, go on
    // at the chain's speed: the extra is taken back once, not once more past the iced ball.
    Start(Level({}, StraightPath(20)));
    Sphere& head = Section(
        6, 8.0f,
        {Type::Sphere1, Type::Sphere2, Type::Sphere2, Type::Sphere2, Type::Sphere3, Type::Pusher});
    world.Step();
    for (Sphere* s = &head; s != nullptr; s = s->follower())
        s->SetSpeedAtOnce(0.5f + Sphere::REPLACE_SPEED);
    head.replacingPusher = true;
    GameState::BeginReplacingPusher();
    Ball(2).iceLayer = 1;
    Chain().OnListSpheresChanged(Ball(2), 3);
    ASSERT_EQ(Chain().spheres.size(), 4u);
    EXPECT_FLOAT_EQ(Ball(2).speed, 0.5f);
    EXPECT_FLOAT_EQ(Ball(3).speed, 0.5f);
}

}  // namespace
}  // namespace chain_test
