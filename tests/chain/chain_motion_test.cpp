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
