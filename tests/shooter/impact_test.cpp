// Contacts between chain balls that the impact code settles: a joining ball and a pusher that
// spawned behind it, and a head that bursts a pusher while already touching the wave ahead.
#include <gtest/gtest.h>

#include "shooter_fixture.h"

namespace shooter_test {
namespace {

using T = Type;

class ImpactTest : public ShooterTest {
  protected:
    void SetUp() override { Start(StillLevel()); }
};

// The ball slides in behind the rear ball of a wave just as the wave's pusher is made behind
// it: the pusher follows the joining ball, so it must not also be the place the ball slides
// to, or the two chase each other along the path.
TEST_F(ImpactTest, JoiningBallAndThePusherSpawnedBehindItStayInPlace) {
    Section(1, 3.0f, {T::Sphere1});
    Sphere& front = Ball(0);
    // From the side, nearer the point behind the ball: it goes in behind.
    Sphere& joining = Fired(T::Sphere2, front.position() + Vec3{0.3f, -0.5f, 0.0f}, {-1, 0, 0});
    Hit(joining, front);
    ASSERT_EQ(joining.status, Status::Joining);
    ASSERT_EQ(Chain().IndexOf(joining), 1);
    Sphere& pusher = Chain().Spawn(false, T::Pusher);
    ASSERT_EQ(pusher.leader(), &joining);
    SphereImpact::OnContact(joining, pusher.object());
    EXPECT_EQ(joining.jointFollower.get(), nullptr);

    RunFor(1.0);
    EXPECT_EQ(joining.status, Status::Moving);
    EXPECT_LT(Along(joining), Along(front));
    EXPECT_LT(Along(pusher), Along(joining));
    EXPECT_LT(Along(front), 3.5f);
}

// The rear wave's head touches the front wave's pusher and its last ball in the same contact
// stage. Whichever contact comes first, the pusher bursts and the two waves join up.
TEST_F(ImpactTest, HeadThatBurstsAPusherJoinsTheBallItAlreadyTouches) {
    Section(4, 6.0f, {T::Sphere1, T::Sphere2, T::Sphere3, T::Pusher});
    Sphere& tail = Ball(2);
    Sphere& head = Section(2, Along(tail) - 0.4f, {T::Sphere4});
    head.SetSpeedAtOnce(0.5f);
    ASSERT_TRUE(RunUntil([&] { return head.leader() != nullptr; }, 0.5));
    EXPECT_EQ(head.leader(), &tail);
    EXPECT_EQ(Kinds(),
              (std::vector<T>{T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere4}));
    EXPECT_FALSE(GameState::IsReplacingPusher());
}

}  // namespace
}  // namespace shooter_test
