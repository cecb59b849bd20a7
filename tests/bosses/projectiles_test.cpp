// Boss projectiles and obstacles in a level with a cannon: flights, removals, hits on the
// cannon, a projectile struck down by a ball, the sliding and blinking obstacles and the danger
// hole.
#include <gtest/gtest.h>

#include <set>

#include "../shooter/shooter_fixture.h"
#include "bosses/attack_builder.h"
#include "bosses/obstacles.h"
#include "bosses/projectiles.h"
#include "chain/mono_utils.h"
#include "engine/collider.h"
#include "shooter/cannon.h"

namespace shooter_test {
namespace {

class ProjectileTest : public ShooterTest {
  protected:
    void SetUp() override {
        Start(StillLevel());
        shooter->transform().SetPosition({0.0f, -3.0f, 0.0f});
    }

    template <class P>
    P& Launch(Vec3 at, const char* tag = "Ball1", float speed = 3.0f) {
        FieldComponent p;
        p.name = "shot";
        p.tag = tag;
        p.speed = speed;
        engine::Object& o = world.CreateObject("shot");
        o.transform().SetPosition(at);
        // The component the template would give it, by its class.
        P& shot = o.AddComponent<P>();
        o.SetTag(tag);
        o.AddComponent<engine::CircleCollider>(Projectiles::RADIUS);
        if constexpr (std::is_base_of_v<HomingBall, P>)
            if (speed != 3.0f) shot.speed = speed;
        return shot;
    }

    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const auto& e : Events("projectile")) out.push_back(e["what"]);
        return out;
    }
};

// A homing ball flies to where the cannon was when it started; the cannon reacts by its tag.
TEST_F(ProjectileTest, HomingBallReachesTheCannonAndFreezesIt) {
    shooter->object().AddComponent<Cannon>();
    RunFor(Cannon::START_BLOCK_TIME + 0.1);
    ASSERT_TRUE(shooter->canShoot);
    Ball1& shot = Launch<Ball1>({0.0f, 2.0f, 0.0f}, "Ball1", 3.0f);
    engine::Ref<engine::Object> alive(&shot.object());
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 4.0));
    EXPECT_FALSE(shooter->canShoot);
    EXPECT_EQ(What(), (std::vector<std::string>{"fired", "cannon"}));
    EXPECT_EQ(Events("cannonEffect").back()["effect"], "frozen");
}

// The edge cases of the removal tests, each in its first frame.
TEST_F(ProjectileTest, RemovalTestsHoldInTheFirstFrame) {
    // Below its target: a Ball goes at once.
    engine::Ref<engine::Object> below(
        &Launch<beadline::Ball>({1.0f, -4.0f, 0.0f}, "Ball").object());
    // Level with the cannon: a BallSprite goes at once (its height equals the target's).
    engine::Ref<engine::Object> level(&Launch<BallSprite>({2.0f, -3.0f, 0.0f}, "Ball").object());
    // Above: it flies.
    engine::Ref<engine::Object> above(&Launch<BallSprite>({2.0f, 1.0f, 0.0f}, "Ball").object());
    RunFor(0.05);
    EXPECT_FALSE(below);
    EXPECT_FALSE(level);
    EXPECT_TRUE(above);
}

// A cannon that moves away makes the ball miss: it goes where it aimed, and the cannon stays
// free.
TEST_F(ProjectileTest, ACannonThatMovesAwayDodges) {
    shooter->object().AddComponent<Cannon>();
    RunFor(Cannon::START_BLOCK_TIME + 0.1);
    engine::Ref<engine::Object> shot(&Launch<BallLaser>({0.0f, 1.0f, 0.0f}, "BallLaser").object());
    RunFor(0.1);
    shooter->transform().SetPosition({2.0f, -3.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return !shot; }, 3.0));
    EXPECT_TRUE(shooter->canShoot);
    EXPECT_EQ(What().back(), "gone");
}

// A flying ball strikes a "Ball1" projectile down: both go and the flight ends.
TEST_F(ProjectileTest, ABallStrikesAProjectileDown) {
    Ball1& shot = Launch<Ball1>({0.0f, 1.0f, 0.0f}, "Ball1", 0.5f);
    engine::Ref<engine::Object> alive(&shot.object());
    RunFor(0.05);
    Sphere& ball = Fired(Type::Sphere2, {0.0f, -1.0f, 0.0f});
    engine::Ref<Sphere> flying(&ball);
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 2.0));
    RunFor(0.5);
    EXPECT_FALSE(flying);
    EXPECT_EQ(What(), (std::vector<std::string>{"fired", "struck"}));
    EXPECT_EQ(GameState::GetLastState(), GameState::Normal);
}

// Ball1 shows its hit where the cannon is at the moment of the hit.
TEST_F(ProjectileTest, Ball1HitEffectIsWhereTheCannonIsNow) {
    shooter->object().AddComponent<Cannon>();  // its trigger
    int made = 0;
    Vec3 where{0.0f};
    Ball1& shot = Launch<Ball1>({0.0f, 1.0f, 0.0f}, "Ball1", 3.0f);
    shot.CryEmo = engine::Template{"hit", [&](engine::Object& o) {
                                       ++made;
                                       where = o.transform().position();
                                   }};
    RunFor(0.5);
    shooter->transform().SetPosition({0.3f, -3.0f, 0.0f});  // still in reach of the shot
    engine::Ref<engine::Object> alive(&shot.object());
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 3.0));
    ASSERT_EQ(made, 1);
    EXPECT_NEAR(where.x, 0.3f, 1e-4);
    EXPECT_NEAR(where.y, -3.0f, 1e-4);
}

// A steered missile whose turning fraction exceeds 1 faces its target at once; the chain
// missile goes when it leaves its box.
TEST_F(ProjectileTest, SteeredMissilesTurnAndLeave) {
    BallSkullTrai& skull = Launch<BallSkullTrai>({-2.0f, 3.0f, 0.0f}, "Ball");
    skull.DampingStart = 100.0f;
    skull.DampingSpeed = 0.0f;
    skull.Speed = 2.0f;
    RunFor(0.05);
    const Vec3 facing = skull.transform().rotation() * Vec3{0.0f, 0.0f, 1.0f};
    const Vec3 to = glm::normalize(skull.TargetPosition - skull.transform().position());
    EXPECT_GT(glm::dot(facing, to), 0.999f);

    BallBossKunai1& kunai = Launch<BallBossKunai1>({2.8f, 0.0f, 0.0f}, "");
    kunai.SpreadMin = kunai.SpreadMax = Vec3{-50.0f, 0.0f, 0.0f};  // faces +x, out of the box
    kunai.DampingStart = 0.0f;
    kunai.DampingSpeed = 0.0f;
    kunai.Speed = 5.0f;
    engine::Ref<engine::Object> alive(&kunai.object());
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 1.0));
    EXPECT_GE(Events("projectile").back()["x"].get<float>(), 3.0f);
}

// The falling bomb waits 2.2 s, then falls; caught by the cannon before that, it explodes where
// the cannon was when it was made.
TEST_F(ProjectileTest, FallingBombWaitsThenFalls) {
    MoveDown& bomb = Launch<MoveDown>({1.0f, 2.0f, 0.0f}, "");
    RunFor(2.1);
    EXPECT_FLOAT_EQ(bomb.transform().position().y, 2.0f);
    RunFor(0.3);
    EXPECT_LT(bomb.transform().position().y, 1.0f);
    engine::Ref<engine::Object> alive(&bomb.object());
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 2.0));  // fell past the field's floor
    EXPECT_EQ(What().back(), "gone");
}

class ObstacleTest : public ShooterTest {
  protected:
    void SetUp() override { Start(StillLevel(12.0f)); }
};

TEST_F(ObstacleTest, SlidersComeEveryTwoPeriodsAndShareTheSpawnersSpeed) {
    auto& spawner = world.CreateObject("spawner").AddComponent<ConChanBossBan>();
    spawner.ThoiGianHien = 2.0f;
    spawner.vitri = {-3.0f, 1.0f, 0.0f};
    spawner.speed = 0.1f;
    std::vector<engine::Ref<engine::Object>> made;
    auto slider = [&made](bool) {
        return engine::Template{"slider", [&made](engine::Object& o) {
                                    o.AddComponent<ConChanVekoBosss>();
                                    made.emplace_back(&o);
                                }};
    };
    spawner.VatChan = slider(false);
    spawner.VatChanBoomp = slider(true);
    const double t0 = world.time();
    std::vector<double> at;
    for (int i = 0; i < 11 * 60; ++i) {
        const std::size_t before = made.size();
        world.Step();
        if (made.size() > before) at.push_back(world.time() - t0);
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 2.0, 0.05);
    EXPECT_NEAR(at[1], 6.0, 0.05);
    EXPECT_NEAR(at[2], 10.0, 0.05);
    // Raising the spawner's speed speeds every slider up at once.
    const float x0 = made[0]->transform().position().x, x1 = made[1]->transform().position().x;
    spawner.speed = 1.0f;
    RunFor(1.0);
    EXPECT_NEAR(made[0]->transform().position().x - x0, 1.0f, 0.05f);
    EXPECT_NEAR(made[1]->transform().position().x - x1, 1.0f, 0.05f);
    // Past x = 3.5 a slider goes.
    spawner.speed = 10.0f;
    RunFor(1.0);
    EXPECT_FALSE(made[0]);
}

TEST_F(ObstacleTest, BombVariantIsAboutOneInThree) {
    auto& spawner = world.CreateObject("spawner").AddComponent<ConChanBossBan>();
    spawner.ThoiGianHien = 0.5f;
    int plain = 0, bombs = 0;
    spawner.VatChan = engine::Template{"p", [&plain](engine::Object& o) {
                                           ++plain;
                                           o.world().Destroy(o);
                                       }};
    spawner.VatChanBoomp = engine::Template{"b", [&bombs](engine::Object& o) {
                                                ++bombs;
                                                o.world().Destroy(o);
                                            }};
    RunFor(150.0);
    const int n = plain + bombs;
    ASSERT_GT(n, 120);
    EXPECT_GT(bombs, n / 5);
    EXPECT_LT(bombs, n / 2);
}

TEST_F(ObstacleTest, BlinkingObstacleHidesAndShowsUntilAShotTakesIt) {
    engine::Object& block = world.CreateObject("block");
    block.SetTag("vatcan");
    block.AddComponent<engine::CircleCollider>(0.3f);
    block.transform().SetPosition({1.5f, 0.0f, 0.0f});
    auto& blink = world.CreateObject("blink").AddComponent<TatHienVatChan>();
    blink.VatChan = &block;
    blink.a = 1;
    blink.b = 2;
    RunFor(0.5);
    EXPECT_FALSE(block.activeSelf());
    RunFor(1.0);  // 1.5 s
    EXPECT_TRUE(block.activeSelf());
    RunFor(2.0);  // 3.5 s: hidden again
    EXPECT_FALSE(block.activeSelf());
    RunFor(1.0);  // 4.5 s: shown
    ASSERT_TRUE(block.activeSelf());
    // A ball is spent on it and takes it for good.
    engine::Ref<engine::Object> alive(&block);
    Sphere& ball = Fired(Type::Sphere1, {1.5f, -1.0f, 0.0f});
    engine::Ref<Sphere> flying(&ball);
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 1.0));
    RunFor(0.5);
    EXPECT_FALSE(flying);
    RunFor(5.0);  // the blinking stops without its obstacle
}

TEST_F(ObstacleTest, PoppingCreatureShowsAtOneOfItsPlaces) {
    auto& spawner = world.CreateObject("spawner").AddComponent<ConChanHienRa>();
    spawner.ThoiGianHien = 1.0f;
    spawner.vitri = {{-1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    spawner.boss = engine::Template{"creature", [](engine::Object&) {}};
    std::set<float> places;
    RunFor(0.1);
    for (int k = 0; k < 12; ++k) {
        RunFor(1.0);
        ASSERT_TRUE(spawner.hove);
        places.insert(spawner.hove->transform().position().x);
        RunFor(1.0);
        EXPECT_FALSE(spawner.hove);  // away as long as it was shown
    }
    EXPECT_EQ(places, (std::set<float>{-1.0f, 0.0f, 1.0f}));
}

TEST(DangerHole, PictureByDistance) {
    const struct {
        float d;
        int picture;
    } cases[] = {{12.0f, 0}, {10.0f, 0}, {9.99f, 1}, {9.5f, 2},  {9.0f, 3},
                 {8.3f, 3},  {8.0f, 5},  {7.9f, 5},  {7.5f, 6},  {5.0f, 11},
                 {1.2f, 18}, {1.0f, 20}, {0.7f, 20}, {-1.0f, 20}};
    for (const auto& c : cases) EXPECT_EQ(hangVeko::PictureFor(c.d), c.picture) << c.d;
    for (int tenth = -20; tenth <= 150; ++tenth) {
        const int n = hangVeko::PictureFor(static_cast<float>(tenth) / 10.0f);
        EXPECT_NE(n, 4);
        EXPECT_NE(n, 19);
    }
}

// Close at its first frame: two smoke copies, of which only the second goes when the chain
// backs away; coming closer again plays the warning once more.
TEST_F(ObstacleTest, DangerHoleSmokesWhileTheChainIsClose) {
    int smokes = 0;
    utils->holeSmoke = engine::Template{"smoke", [&smokes](engine::Object&) { ++smokes; }};
    Section(4, 11.0f, {Type::Sphere1});  // about a unit from the hole
    engine::Object& o = world.CreateObject("hole");
    auto& hole = o.AddComponent<hangVeko>();
    RunFor(0.05);
    EXPECT_EQ(smokes, 2);
    EXPECT_EQ(audio->Count("Ganchet"), 1);
    engine::Object* tracked = hole.smokeHole.get();
    ASSERT_NE(tracked, nullptr);
    std::vector<engine::Object*> copies;
    world.ForEachObject([&](engine::Object& x) {
        if (x.name() == "smoke") copies.push_back(&x);
    });
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(tracked, copies[1]);
    std::vector<Sphere*> balls;
    for (auto& s : Chain().spheres) balls.push_back(s.get());
    for (Sphere* s : balls) s->MyDestroy();  // the chain is gone: far from the hole
    RunFor(0.6);
    EXPECT_GE(hole.Khoangcach, hangVeko::SMOKE_DISTANCE);
    EXPECT_FALSE(hole.smokeHole);
    int left = 0;
    world.ForEachObject([&](engine::Object& x) { left += x.name() == "smoke" ? 1 : 0; });
    EXPECT_EQ(left, 1);
}

}  // namespace
}  // namespace shooter_test
