// The cannon: firing through the pointer, swapping, replacing, reloading special balls.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/camera.h"
#include "shell/dialog_controller.h"
#include "shooter_fixture.h"

namespace shooter_test {
namespace {

using T = Type;

// A load operation, the kind it loads and whether it fills both slots or the current one only.
struct Load {
    void (BallShooter::*op)();
    T kind;
    bool both;
};

class BallShooterTest : public ShooterTest {
  protected:
    void SetUp() override {
        Start(StillLevel());
        RunFor(BallShooter::FIRST_FILL + 0.1);
        ASSERT_NE(Current(), nullptr);
    }
    Sphere* Current() { return shooter->slots[0].sphere.get(); }
    Sphere* Next() { return shooter->slots[1].sphere.get(); }
    /// Holds the pointer at a world point for one frame, as a player's tap.
    void Tap(Vec3 at) {
        const engine::Vec2 screen = engine::Camera::Main()->WorldToScreen(at);
        world.input().QueuePointer({engine::PointerEvent::Kind::Down, screen});
        world.Step();
        world.input().QueuePointer({engine::PointerEvent::Kind::Up, screen});
        world.Step();
    }
    Vec3 Cannon() { return shooter->transform().position(); }
};

TEST_F(BallShooterTest, TapOnTheFieldFiresTheCurrentBallAndBringsUpTheNext) {
    Sphere* fired = Current();
    Sphere* next = Next();
    Tap(Cannon() + Vec3{2.0f, 2.0f, 0.0f});
    EXPECT_EQ(fired->status, Status::Flying);
    EXPECT_FALSE(GameState::IsNormal());
    EXPECT_NEAR(glm::length(shooter->currentDirection - glm::normalize(Vec3{1, 1, 0})), 0.0f,
                1e-4f);
    EXPECT_EQ(Current(), nullptr);  // the next ball is on its way
    RunFor(BallShooter::MOVE_TIME + 0.02);
    EXPECT_EQ(Current(), next);
    EXPECT_NE(Next(), nullptr);
    EXPECT_EQ(audio->Count("Shoot"), 1);
}

TEST_F(BallShooterTest, TouchExactlyOnATurningCannonDoesNotFire) {
    Sphere* ball = Current();
    shooter->Shoot(Cannon());
    EXPECT_EQ(Current(), ball);
    EXPECT_EQ(ball->status, Status::Preparing);
    EXPECT_TRUE(GameState::IsNormal());
}

TEST_F(BallShooterTest, TapOnTheCannonSwapsInsteadOfFiring) {
    Sphere* a = Current();
    Sphere* b = Next();
    Tap(Cannon());
    EXPECT_EQ(Current(), b);
    EXPECT_EQ(Next(), a);
    EXPECT_EQ(a->status, Status::Preparing);
    EXPECT_TRUE(GameState::IsNormal());
}

TEST_F(BallShooterTest, SwapWhileTheNextBallMovesUpDoesNothing) {
    shooter->Shoot(Cannon() + Vec3{0, 3, 0});
    Sphere* coming = Next();
    shooter->ExchangeBalls();
    EXPECT_FALSE(shooter->isExchanging);
    RunFor(BallShooter::MOVE_TIME + 0.02);
    EXPECT_EQ(Current(), coming);
}

TEST_F(BallShooterTest, LoadDuringTheReplaceWaitsForItsEnd) {
    shooter->Shoot(Cannon() + Vec3{0, 3, 0});
    shooter->CreateBomb();
    world.Step();
    EXPECT_EQ(Current(), nullptr);
    RunFor(BallShooter::MOVE_TIME);
    world.Step();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->type, T::Bomb);
    EXPECT_TRUE(shooter->pendingLoads.empty());
}

// A load that waits for the slide is in the cannon in the frame the next ball arrives, so a
// finger held on the field fires the loaded ball next rather than the ball it replaced.
TEST_F(BallShooterTest, LoadDuringTheReplaceIsInTheCannonWhenTheBallArrives) {
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "swap" : "shot");
        if (swap)
            shooter->ExchangeBalls();
        else
            shooter->Shoot(Cannon() + Vec3{3.0f, 0.0f, 0.0f});
        world.Step();
        shooter->CreateBomb();
        ASSERT_TRUE(RunUntil([&] { return !shooter->isReplacing && !shooter->isExchanging; }, 1.0));
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Current()->type, T::Bomb);
        shooter->SpawnBalls(T::Sphere1);
        RunFor(1.5);  // the shot leaves the field
    }
}

// A load asked for just before a shot (an item struck, a booster pressed, the combo's reward in
// the same frame) waits for the next ball to slide up; the loaded ball then sits in the cannon
// and no ball is left behind at an anchor.
TEST_F(BallShooterTest, LoadJustBeforeAShotEndsUpInTheCannon) {
    const Load loads[] = {{&BallShooter::CreateThunder, T::Thunder, false},
                          {&BallShooter::CreateBomb, T::Bomb, false},
                          {&BallShooter::CreateMultiColors, T::MultiColor, true}};
    for (const Load& l : loads) {
        SCOPED_TRACE(Sphere::TypeName(l.kind));
        shooter->SpawnBalls(T::Sphere1);
        (shooter->*l.op)();
        shooter->Shoot(Cannon() + Vec3{3.0f, 0.0f, 0.0f});
        RunFor(BallShooter::MOVE_TIME + 0.1);
        ASSERT_NE(Current(), nullptr);
        ASSERT_NE(Next(), nullptr);
        EXPECT_EQ(Current()->type, l.kind);
        EXPECT_EQ(Next()->type == l.kind, l.both);
        EXPECT_TRUE(shooter->pendingLoads.empty());
        int waiting = 0;
        for (const Sphere* b : world.FindObjectsOfType<Sphere>())
            if (b->status == Status::Preparing) ++waiting;
        EXPECT_EQ(waiting, 2);
        RunFor(1.5);  // the shot leaves the field
    }
}

// A load that lands while a shot flies (a booster pressed, the combo's fire ball, the ultimate)
// leaves that shot's flight alone: the cannon fires the loaded ball only once the shot is down.
TEST_F(BallShooterTest, LoadWhileAShotFliesKeepsTheCannonWaitingForIt) {
    void (BallShooter::*const loads[])() = {
        &BallShooter::CreateBomb, &BallShooter::CreateColor,    &BallShooter::CreateMultiColors,
        &BallShooter::CreateFire, &BallShooter::CreateUltimate, &BallShooter::CreateThunder};
    for (auto op : loads) {
        ASSERT_TRUE(GameState::IsNormal());
        Sphere* shot = Current();
        shooter->Shoot(Cannon() + Vec3{3.0f, 0.0f, 0.0f});
        RunFor(BallShooter::MOVE_TIME + 0.05);
        (shooter->*op)();
        world.Run(2);
        Sphere* loaded = Current();
        ASSERT_NE(loaded, nullptr);
        SCOPED_TRACE(Sphere::TypeName(loaded->type));
        ASSERT_EQ(shot->status, Status::Flying);
        EXPECT_FALSE(GameState::IsNormal());
        shooter->Shoot(Cannon() + Vec3{-3.0f, 0.0f, 0.0f});
        ASSERT_EQ(Current(), loaded);
        EXPECT_EQ(loaded->status, Status::Preparing);
        EXPECT_TRUE(RunUntil([] { return GameState::IsNormal(); }, 2.0));
    }
}

// A recolour (a group explodes) while a load waits for the slide, or between a load and the shot
// of the same frame, leaves the load waiting: its ball still reaches the cannon.
TEST_F(BallShooterTest, RecolourWhileALoadWaitsKeepsTheLoad) {
    Section(3, 6.0f, {T::Sphere2, T::Sphere3, T::Sphere2});
    const Load loads[] = {{&BallShooter::CreateBomb, T::Bomb, false},
                          {&BallShooter::CreateFire, T::Fire, false},
                          {&BallShooter::CreateMultiColors, T::MultiColor, true}};
    for (const bool beforeTheShot : {true, false}) {
        for (const Load& l : loads) {
            SCOPED_TRACE(std::string(Sphere::TypeName(l.kind)) +
                         (beforeTheShot ? " before the shot" : " during the slide"));
            shooter->SpawnBalls(T::Sphere2);
            if (beforeTheShot) {
                (shooter->*l.op)();
                shooter->UpdateBalls();
                shooter->Shoot(Cannon() + Vec3{3.0f, 0.0f, 0.0f});
            } else {
                shooter->Shoot(Cannon() + Vec3{3.0f, 0.0f, 0.0f});
                world.Step();
                (shooter->*l.op)();
                shooter->UpdateBalls();
            }
            RunFor(BallShooter::MOVE_TIME + 0.1);
            ASSERT_NE(Current(), nullptr);
            ASSERT_NE(Next(), nullptr);
            EXPECT_EQ(Current()->type, l.kind);
            EXPECT_EQ(Next()->type == l.kind, l.both);
            RunFor(1.5);  // the shot leaves the field
        }
    }
}

// Two loads before the cannon could place the first (two rewards during one slide): the first
// ball comes up, and the second waits until the first is fired instead of overwriting it.
TEST_F(BallShooterTest, TwoLoadsDuringOneSlideComeUpInTurn) {
    const Load bomb{&BallShooter::CreateBomb, T::Bomb, false};
    const Load multi{&BallShooter::CreateMultiColors, T::MultiColor, true};
    const Load color{&BallShooter::CreateColor, T::Color, false};
    const Load fire{&BallShooter::CreateFire, T::Fire, false};
    const std::pair<Load, Load> cases[] = {
        {bomb, color}, {bomb, bomb}, {multi, color}, {fire, multi}};
    auto shoot = [&] {
        ASSERT_TRUE(RunUntil([] { return GameState::IsNormal(); }, 2.0));
        shooter->Shoot(Cannon() + Vec3{3.0f, 0.0f, 0.0f});
    };
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(std::string(Sphere::TypeName(first.kind)) + " then " +
                     Sphere::TypeName(second.kind));
        shooter->SpawnBalls(T::Sphere1);
        shoot();
        world.Step();
        (shooter->*first.op)();
        (shooter->*second.op)();
        RunFor(BallShooter::MOVE_TIME + 0.1);
        for (int shot = 0; shot < (first.both ? 2 : 1); ++shot) {
            ASSERT_NE(Current(), nullptr);
            EXPECT_EQ(Current()->type, first.kind) << "shot " << shot;
            shoot();
            RunFor(BallShooter::MOVE_TIME + 0.1);
        }
        ASSERT_NE(Current(), nullptr);
        ASSERT_NE(Next(), nullptr);
        EXPECT_EQ(Current()->type, second.kind);
        EXPECT_EQ(Next()->type == second.kind, second.both);
        int waiting = 0;
        for (const Sphere* b : world.FindObjectsOfType<Sphere>())
            if (b->status == Status::Preparing) ++waiting;
        EXPECT_EQ(waiting, 2);
        shoot();
        RunFor(1.5);
    }
}

TEST_F(BallShooterTest, LoadsReplaceTheSlotsOfTheirTable) {
    const Load loads[] = {{&BallShooter::CreateMultiColors, T::MultiColor, true},
                          {&BallShooter::CreateLaser, T::Laser, true},
                          {&BallShooter::CreateArrow, T::Arrow, false},
                          {&BallShooter::CreateBomb, T::Bomb, false},
                          {&BallShooter::CreateThunder, T::Thunder, false},
                          {&BallShooter::CreateFire, T::Fire, false},
                          {&BallShooter::CreateUltimate, T::Ultimate, false},
                          {&BallShooter::CreateColor, T::Color, false}};
    for (const Load& l : loads) {
        shooter->SpawnBalls(T::Sphere1);
        (shooter->*l.op)();
        world.Run(2);  // a load runs as a task on the next frame
        EXPECT_EQ(Current()->type, l.kind);
        EXPECT_EQ(Next()->type, l.both ? l.kind : T::Sphere1) << Sphere::TypeName(l.kind);
    }
}

TEST_F(BallShooterTest, WaitingBallsOfColoursGoneFromTheChainsAreReplaced) {
    Section(3, 6.0f, {T::Sphere2, T::Sphere3, T::Sphere2});
    shooter->SpawnBalls(T::Sphere4);  // not in play
    shooter->CreateBomb();
    world.Run(2);
    shooter->UpdateBalls();
    EXPECT_EQ(Current()->type, T::Bomb);  // special balls stay
    const T next = Next()->type;
    EXPECT_TRUE(next == T::Sphere2 || next == T::Sphere3 || next == T::Sphere1) << next;
}

TEST_F(BallShooterTest, SlowFireRateSlowsTheFlight) {
    shooter->tocBan = 0.3f;
    Sphere* ball = Current();
    shooter->Shoot(Cannon() + Vec3{3.0f, 0.0f, 0.0f});
    const Vec3 from = ball->position();
    RunFor(0.5);
    EXPECT_NEAR(ball->position().x - from.x, 0.3f * Sphere::FLYING_SPEED * 0.5f, 0.05f);
}

TEST_F(BallShooterTest, SlidingCannonMovesToTheTouchAndFiresUp) {
    shooter->type = BallShooter::Up;
    Sphere* ball = Current();
    shooter->Shoot(Vec3{1.5f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(Cannon().x, 1.5f);
    EXPECT_EQ(ball->flyingDirection, (Vec3{0, 1, 0}));
}

TEST_F(BallShooterTest, NoShotWhileADialogShows) {
    auto& dialogs = world.CreateObject("Dialogs").AddComponent<DialogController>();
    dialogs.current = &world.CreateObject("Pause").AddComponent<Dialog>();
    Sphere* ball = Current();
    Tap(Cannon() + Vec3{0, 3, 0});
    EXPECT_EQ(Current(), ball);
    dialogs.current.Reset();
    Tap(Cannon() + Vec3{0, 3, 0});
    EXPECT_EQ(ball->status, Status::Flying);
}

// After an explosion takes the last ball of a colour, a waiting ball of that colour is
// replaced by one still in play; a waiting bomb stays.
TEST_F(BallShooterTest, ExplosionOfTheLastBallsOfAColourReplacesWaitingBallsOfIt) {
    Section(5, 6.0f, {T::Sphere2, T::Sphere3, T::Sphere3, T::Sphere3, T::Sphere2});
    shooter->SpawnBalls(T::Sphere3);
    shooter->CreateBomb();
    world.Run(2);
    Chain().OnListSpheresChanged(Ball(2), 3);
    ASSERT_EQ(Kinds(), (std::vector<T>{T::Sphere2, T::Sphere2}));
    EXPECT_EQ(Current()->type, T::Bomb);
    EXPECT_NE(Next()->type, T::Sphere3);
}

TEST_F(BallShooterTest, NoShotWhileTheLevelIsOver) {
    driver->status = MainController::Status::Completed;
    Sphere* ball = Current();
    Tap(Cannon() + Vec3{0, 3, 0});
    EXPECT_EQ(Current(), ball);
}

}  // namespace
}  // namespace shooter_test
