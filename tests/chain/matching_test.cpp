// Match check, explosions, gap closing and chain reactions on still chains.
#include <gtest/gtest.h>

#include "../shooter/shooter_fixture.h"

namespace shooter_test {
namespace {

using T = Type;

class MatchingTest : public ShooterTest {
  protected:
    void SetUp() override { Start(StillLevel()); }
    /// A still section front first, its head `at` units along the path.
    Sphere& Line(std::vector<T> kinds, float at = 7.0f) {
        return Section(static_cast<int>(kinds.size()), at, kinds);
    }
    /// Fires a ball of `kind` into the side of ball `i` and lets the join finish.
    void ShootInto(int i, T kind) {
        Sphere& target = Ball(i);
        Sphere& b = Fired(kind, target.position() + Vec3{0.5f, 0.0f, 0.0f}, {-1, 0, 0});
        Hit(b, target);
    }
};

TEST_F(MatchingTest, ShotIntoRunOfTwoExplodesThreeThenTheGapRollsBackAndReacts) {
    Line({T::Sphere1, T::Sphere1, T::Sphere2, T::Sphere2, T::Sphere1, T::Sphere3});
    ShootInto(2, T::Sphere2);
    ASSERT_TRUE(RunUntil([&] { return !Events("explode").empty(); }, 1.0));
    EXPECT_EQ(Events("explode")[0]["n"], 3);
    EXPECT_EQ(Score(), 156);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere3}));

    // The front section waits 0.3 s, then rolls back at 5.0 to meet the rear one.
    Sphere& frontEnd = Ball(1);
    EXPECT_TRUE(GameState::IsReversing());
    EXPECT_EQ(frontEnd.speed, 0.0f);
    RunFor(0.35);
    EXPECT_EQ(frontEnd.direction(), -1);
    EXPECT_FLOAT_EQ(frontEnd.speed, Sphere::REVERSE_SPEED);

    // The meeting makes 1 1 1: a chain reaction, the second step of the combo.
    ASSERT_TRUE(RunUntil([&] { return Events("explode").size() == 2; }, 2.0));
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere3}));
    EXPECT_FALSE(GameState::IsReversing());
    EXPECT_EQ(Score(), 2 * 156);
    RunFor(3.0);  // the combo bonus arrives with its tokens
    EXPECT_EQ(Score(), 2 * 156 + 1000);
}

TEST_F(MatchingTest, DifferentSidesStopTheFrontSectionWithoutRollBack) {
    Line({T::Sphere1, T::Sphere2, T::Sphere2, T::Sphere3, T::Sphere4});
    ShootInto(1, T::Sphere2);
    ASSERT_TRUE(RunUntil([&] { return !Events("explode").empty(); }, 1.0));
    EXPECT_FALSE(GameState::IsReversing());
    RunFor(1.0);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere1, T::Sphere3, T::Sphere4}));
    EXPECT_EQ(Ball(0).speed, 0.0f);
    EXPECT_EQ(Ball(0).direction(), 1);
}

TEST_F(MatchingTest, ChainReactionsRaiseTheComboStepByStep) {
    Line({T::Sphere1, T::Sphere1, T::Sphere2, T::Sphere2, T::Sphere3, T::Sphere3, T::Sphere4,
          T::Sphere4, T::Sphere3, T::Sphere2, T::Sphere2, T::Sphere1, T::Sphere1, T::Sphere4},
         8.0f);
    RunFor(1.3);  // the cannon is filled
    ShootInto(6, T::Sphere4);
    ASSERT_TRUE(RunUntil([&] { return Events("explode").size() == 4; }, 8.0));
    RunFor(4.0);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere4}));

    const auto combos = Events("combo");
    ASSERT_EQ(combos.size(), 4u);
    const std::vector<std::string> sounds{"Match", "c1", "c2", "c3"};
    const std::vector<int> bonuses{0, 1000, 2000, 5000};
    for (std::size_t i = 0; i < combos.size(); ++i) {
        EXPECT_EQ(combos[i]["step"], static_cast<int>(i));
        EXPECT_EQ(combos[i]["sound"], sounds[i]);
        EXPECT_EQ(combos[i]["bonus"], bonuses[i]);
        EXPECT_EQ(audio->Count(sounds[i]), 1) << sounds[i];
    }
    // 3 + 3 + 4 + 4 balls, and the bonuses of steps 1 to 3.
    EXPECT_EQ(Score(), 156 + 156 + 260 + 260 + 1000 + 2000 + 5000);
    EXPECT_EQ(driver->numContinuousExplode, 4);
    // The fourth explosion loads a fire ball.
    ASSERT_NE(shooter->slots[0].sphere.get(), nullptr);
    EXPECT_EQ(shooter->slots[0].sphere->type, T::Fire);
}

TEST_F(MatchingTest, OnlyOneSectionRollsBackAtATime) {
    Line({T::Sphere1, T::Sphere1}, 8.0f);
    Line({T::Sphere1, T::Sphere2}, 6.0f);
    Line({T::Sphere2, T::Sphere3}, 4.0f);
    Chain().ArrangeSpheres(false);
    EXPECT_EQ(Ball(1).direction(), -1);
    EXPECT_FLOAT_EQ(Ball(1).speed, Sphere::REVERSE_SPEED);
    EXPECT_EQ(Ball(3).direction(), 1);  // its gap waits for a later check
    EXPECT_EQ(Ball(3).speed, 0.0f);
    int reversing = 0;
    for (auto s : GameState::states) reversing += s == GameState::Reversing ? 1 : 0;
    EXPECT_EQ(reversing, 1);
}

TEST_F(MatchingTest, HiddenAndStoneFrontsNeverExplode) {
    struct Case {
        T kind;
        bool explodes;
    };
    for (const Case c : {Case{T::Hidden, false}, Case{T::Stone, false}, Case{T::Sphere2, true}}) {
        for (auto& s : std::vector<engine::Ref<Sphere>>(Chain().spheres)) s->MyDestroy();
        Line({T::Sphere1, c.kind, c.kind, c.kind, c.kind, T::Sphere3});
        Chain().OnListSpheresChanged(Ball(2), 3);
        EXPECT_EQ(Chain().spheres.size(), c.explodes ? 2u : 6u) << Sphere::TypeName(c.kind);
    }
}

TEST_F(MatchingTest, IcedBallInAGroupLosesALayerAndStays) {
    Line({T::Sphere3, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere4});
    Ball(2).iceLayer = 2;
    Chain().OnListSpheresChanged(Ball(1), 3);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere3, T::Sphere1, T::Sphere4}));
    EXPECT_EQ(Ball(1).iceLayer, 1);
    EXPECT_FALSE(Ball(1).willExplode);
    EXPECT_EQ(Score(), 4 * 5 * 13);
}

TEST_F(MatchingTest, ExplosionRevealsHiddenNeighboursAndBreaksTheirIce) {
    Line({T::Sphere4, T::Hidden, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere2, T::Sphere3});
    Ball(1).hiddenType = T::Sphere2;
    Ball(5).iceLayer = 2;
    Chain().OnListSpheresChanged(Ball(3), 3);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere4, T::Sphere2, T::Sphere2, T::Sphere3}));
    EXPECT_EQ(Ball(2).iceLayer, 1);
}

TEST_F(MatchingTest, BlackGroupLowersTheBlackCounterOnce) {
    Line({T::Sphere1, T::Black, T::Black, T::Black, T::Sphere2});
    const int before = SphereController::a;
    Chain().OnListSpheresChanged(Ball(2), 3);
    EXPECT_EQ(SphereController::a, before - 1);
}

TEST_F(MatchingTest, MultiColourJoinsARunOfTwoAndARunOfOneOfAnotherColour) {
    Line({T::Sphere3, T::Sphere1, T::Sphere1, T::Sphere2, T::Sphere4});
    Sphere& target = Ball(3);
    // From the front side: it goes in between the run of 1s and the 2.
    Sphere& m = Fired(T::MultiColor, target.position() + Vec3{0.3f, 0.35f, 0.0f}, {-1, -0.2f, 0});
    Hit(m, target);
    ASSERT_TRUE(RunUntil([&] { return !Events("explode").empty(); }, 1.0));
    EXPECT_EQ(Events("explode")[0]["n"], 4);
    EXPECT_EQ(Score(), 260);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere3, T::Sphere4}));
}

TEST_F(MatchingTest, MultiColourAtASectionFrontWaitsForItsSectionToClose) {
    Line({T::Sphere1, T::Sphere2}, 8.0f);
    Line({T::MultiColor, T::Sphere3, T::Sphere3}, 6.0f);
    Chain().listMultiColors.push_back(&Ball(2));
    Chain().OnListSpheresChanged(Ball(2), 3);
    EXPECT_EQ(Chain().spheres.size(), 5u);
    // Any other check that finds nothing looks at the waiting multi-colour balls again; once it
    // is no longer a section head it completes its group.
    Ball(2).SetLeader(&Ball(1));
    Chain().OnListSpheresChanged(Ball(0), 3);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere1}));
}

TEST_F(MatchingTest, PusherLeftAtTheFrontLeavesWithABonus) {
    Line({T::Pusher}, 8.0f);
    Line({T::Sphere1, T::Sphere2, T::Sphere3}, 5.0f);
    Chain().OnListSpheresChanged(Ball(2), 3);
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Sphere1, T::Sphere2, T::Sphere3}));
    EXPECT_EQ(Score(), 10000);
}

}  // namespace
}  // namespace shooter_test
