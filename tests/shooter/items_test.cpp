// Pick-ups, boosters and strikes: the drop after an explosion, collecting an item, spending and
// refusing a booster, the bomb rain, the strike target, the ruby pick-up.
//
// These tests run the level in its own World, whose game time starts at 0 with the level (in
// the window it counts from the program's start), so the first drop of a level waits `gapTime`.
#include <gtest/gtest.h>

#include <set>

#include "chain/mono_utils.h"
#include "core/game_state.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "shell/currency_controller.h"
#include "shell/utils.h"
#include "shooter/footer_booster.h"
#include "shooter/item.h"
#include "shooter/ruby_increase.h"
#include "shooter/strikes.h"
#include "shooter_fixture.h"

namespace shooter_test {
namespace {

using T = Type;
using engine::Vec2;

class ItemsTest : public ShooterTest {
  protected:
    // A still chain on a long straight path: its front sits far from the hole, so drops are
    // drawn from the weights rather than always being the one that pushes back.
    void StartLong(ItemConfig items = {5, 100.0f, 4, 0.0f}) {
        Attacks a = StillLevel(20.0f);
        a.itemConfig = items;
        Start(a);
    }
    std::vector<Sphere*> Group(int from, int n) {
        std::vector<Sphere*> g;
        for (int i = from; i < from + n; ++i) g.push_back(&Ball(i));
        return g;
    }
    std::vector<Item*> Items() { return world.FindObjectsOfType<Item>(); }
    Sphere* Current() { return shooter->slots[0].sphere.get(); }
};

// A shot that explodes five balls drops an item at the middle ball, 0.3 nearer the viewer; a
// group of three (below the level's four) drops nothing.
TEST_F(ItemsTest, LargeExplosionDropsAnItemAtItsMiddleBall) {
    StartLong();
    RunFor(1.5);  // the cannon has filled
    Section(7, 4.0f, {T::Sphere2, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere3});
    RunFor(0.2);
    const Vec3 middle = Ball(3).position();
    Sphere& ball = Fired(T::Sphere1, Ball(2).position() + Vec3{0.4f, 0.0f, 0.0f}, {-1, 0, 0});
    Hit(ball, Ball(2));
    ASSERT_TRUE(RunUntil([&] { return !Events("item").empty(); }, 3.0));
    const auto item = Events("item").front();
    EXPECT_LT(std::fabs(item["y"].get<float>() - middle.y), 0.6f);
    EXPECT_LT(std::fabs(item["x"].get<float>() - middle.x), 0.1f);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_NEAR(Items()[0]->transform().position().z, -0.3f, 1e-4f);
    EXPECT_EQ(driver->numItems, 1);

    driver->SpawnRandomItem(Group(0, 3));
    EXPECT_EQ(driver->numItems, 1);
}

// The rule's gates, each on a fresh level: the draw, the cap, the gap after a drop (also one
// that fell outside the view) and the item that a chain near its hole always brings.
TEST(ItemDrop, GatesAndTheItemNearTheHole) {
    struct Case {
        const char* name;
        ItemConfig config;
        float pathLength;
        float at;       // where the group's front sits
        int drops;      // SpawnRandomItem calls, 0.1 s apart
        int placed;     // items in the field after them
        int counted;    // numItems after them
        int onlyIndex;  // every placed item's index, or −1 for any
    };
    const Case cases[] = {
        {"AlwaysPasses", {5, 100.0f, 4, 0.0f}, 20.0f, 4.0f, 3, 3, 3, -1},
        {"CappedAtMaxItems", {2, 100.0f, 4, 0.0f}, 20.0f, 4.0f, 4, 2, 2, -1},
        {"GapHoldsTheNext", {5, 100.0f, 4, 5.0f}, 20.0f, 4.0f, 3, 1, 1, -1},
        {"NearTheHoleAlwaysBackward", {9, 100.0f, 4, 0.0f}, 9.0f, 4.0f, 8, 8, 8, 3},
        {"OutOfViewCountsButPlacesNothing", {5, 100.0f, 4, 5.0f}, 20.0f, 12.0f, 3, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShooterLevel level;
        Attacks a = level.StillLevel(c.pathLength);
        a.itemConfig = c.config;
        level.Start(a);
        level.Section(5, c.at);
        level.RunFor(c.config.gapTime + 0.1);  // the level's game time starts at 0
        std::vector<Sphere*> group;
        for (int i = 0; i < 5; ++i) group.push_back(&level.Ball(i));
        for (int i = 0; i < c.drops; ++i) {
            level.driver->SpawnRandomItem(group);
            level.RunFor(0.1);
        }
        EXPECT_EQ(static_cast<int>(level.world.FindObjectsOfType<Item>().size()), c.placed);
        EXPECT_EQ(level.driver->numItems, c.counted);
        if (c.onlyIndex >= 0) {
            for (const auto& e : level.Events("item")) EXPECT_EQ(e["index"], c.onlyIndex);
        }
    }
}

TEST(ItemDrop, WeightedDrawFollowsTheWeights) {
    engine::Random random(7);
    std::array<int, MainController::ITEM_WEIGHTS> seen{};
    constexpr int DRAWS = 42500;  // 100 per unit of weight with one path (sum 425)
    for (int i = 0; i < DRAWS; ++i)
        ++seen[static_cast<std::size_t>(
            MainController::WeightedDraw(MainController::ONE_PATH_WEIGHTS, random))];
    for (int i = 0; i < MainController::ITEM_WEIGHTS; ++i) {
        const float expected = MainController::ONE_PATH_WEIGHTS[static_cast<std::size_t>(i)] * 100;
        EXPECT_NEAR(seen[static_cast<std::size_t>(i)], expected, 5.0f * std::sqrt(expected) + 5)
            << "index " << i;
    }
}

// Every kind, collected by a flying ball: the cannon loads its ball, or the chains pause or
// roll back; the item goes a moment later, and a second ball reaching it in that moment gets
// nothing.
TEST_F(ItemsTest, CollectingEachKindActsOnce) {
    struct Case {
        int index;
        const char* kind;
        T loads;  // Sphere1: acts on the chains instead
    };
    const Case cases[] = {
        {0, "bomb", T::Bomb},        {1, "color", T::Color}, {2, "multicolor", T::MultiColor},
        {3, "backward", T::Sphere1}, {4, "laser", T::Laser}, {6, "arrow", T::Arrow},
        {7, "pause", T::Sphere1}};
    StartLong();
    Section(12, 3.0f);
    RunFor(1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_LT(static_cast<std::size_t>(c.index), utils->items.size());
        engine::Object& item = world.Instantiate(utils->items[static_cast<std::size_t>(c.index)],
                                                 Vec3{2.0f, 2.0f, -0.3f});
        world.Step();
        const std::size_t before = Events("pickup").size();
        for (int shot = 0; shot < 2; ++shot) {
            Sphere& ball = Fired(T::Sphere2, Vec3{2.0f, 1.8f, 0.0f});
            SphereImpact::OnContact(ball, item);
        }
        ASSERT_EQ(Events("pickup").size(), before + 1);
        EXPECT_EQ(Events("pickup").back()["kind"], c.kind);
        RunFor(0.3);
        EXPECT_TRUE(Items().empty());
        if (c.loads != T::Sphere1) {
            ASSERT_NE(Current(), nullptr);
            EXPECT_EQ(Current()->type, c.loads);
        } else if (c.index == 3) {
            EXPECT_TRUE(GameState::IsBackwarding());
        } else {
            EXPECT_TRUE(SphereController::isPausing);
        }
        RunFor(6.0);  // pushes and pauses end
        EXPECT_TRUE(GameState::IsNormal());
    }
}

// A ball that collects a loading item ends its own flight once; the flight of another ball
// still in the air (a shot fired while a laser flies on) stays registered.
TEST_F(ItemsTest, CollectingALoadingItemEndsOnlyTheCollectorsFlight) {
    StartLong();
    RunFor(1.5);
    engine::Object& item = world.Instantiate(utils->items[2], Vec3{2.0f, 2.0f, -0.3f});  // multi
    world.Step();
    GameState::BeginFlying();  // the other ball's flight
    Sphere& ball = Fired(T::Sphere2, Vec3{2.0f, 1.8f, 0.0f});
    SphereImpact::OnContact(ball, item);
    ASSERT_EQ(Events("pickup").size(), 1u);
    RunFor(0.3);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->type, T::MultiColor);
    EXPECT_EQ(GameState::states,
              (std::vector<GameState::State>{GameState::Normal, GameState::Flying}));
}

TEST_F(ItemsTest, AnItemNobodyCollectsGoesAfterTenSeconds) {
    StartLong();
    world.Instantiate(utils->items[0], Vec3{2.0f, 2.0f, -0.3f});
    RunFor(Item::LIFETIME - 0.2);
    EXPECT_EQ(Items().size(), 1u);
    RunFor(0.4);
    EXPECT_TRUE(Items().empty());
}

// Footer buttons: a use charges one from the stock and acts; a refused use charges nothing.
TEST_F(ItemsTest, BoostersChargeOnlyWhatTheyGive) {
    StartLong();
    Section(14, 3.0f);
    RunFor(1.5);
    FooterBooster* buttons[FooterBooster::COUNT] = {};
    for (int id = 0; id < FooterBooster::COUNT; ++id) {
        engine::Object& o = world.CreateObject("booster");
        buttons[id] = &o.AddComponent<FooterBooster>();
        buttons[id]->boosterID = id;
        engine::Object& label = world.CreateObject("count", &o.transform());
        label.AddComponent<engine::Text>();
        buttons[id]->AddLabel(label);
        Utils::SetBoosterNumber(id, 2);
    }
    world.Step();
    auto press = [&](int id, bool charged, const char* why) {
        SCOPED_TRACE(std::to_string(id) + (charged ? " charged" : why));
        const int before = Utils::GetBoosterNumber(id);
        buttons[id]->OnClick();
        EXPECT_EQ(Utils::GetBoosterNumber(id), before - (charged ? 1 : 0));
        EXPECT_EQ(buttons[id]->label()->GetComponent<engine::Text>()->text,
                  std::to_string(Utils::GetBoosterNumber(id)));
        const auto e = Events("booster").back();
        EXPECT_EQ(e["id"], id);
        EXPECT_EQ(e["charged"], charged);
        if (!charged) {
            EXPECT_EQ(e["why"], why);
        }
    };
    press(FooterBooster::Bomb, true, "");
    RunFor(0.2);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->type, T::Bomb);
    press(FooterBooster::Bomb, false, "already loaded");
    press(FooterBooster::Color, true, "");
    RunFor(0.2);
    EXPECT_EQ(Current()->type, T::Color);
    press(FooterBooster::RainBomb, true, "");
    EXPECT_EQ(utils->numDroppingBomb, 1);
    press(FooterBooster::RainBomb, false, "rain falling");
    RunFor(6.0);
    EXPECT_EQ(utils->numDroppingBomb, 0);
    GameState::BeginJoining();
    press(FooterBooster::Backward, false, "chains busy");
    GameState::EndJoining();
    press(FooterBooster::Backward, true, "");
    EXPECT_TRUE(GameState::IsBackwarding());
    press(FooterBooster::Backward, false, "chains busy");
    RunFor(2.0);
    press(FooterBooster::Backward, true, "");
    RunFor(2.0);
    // The last one spent, the next press opens the shop instead and charges nothing.
    press(FooterBooster::Backward, false, "none left");
    EXPECT_EQ(Utils::GetBoosterNumber(FooterBooster::Backward), 0);
}

// Two boosters pressed during a swap are both charged, and both balls reach the cannon: the
// second waits until the first is fired.
TEST_F(ItemsTest, TwoBoostersPressedDuringASwapBothGiveTheirBall) {
    StartLong();
    RunFor(1.5);
    auto button = [&](int id) -> FooterBooster& {
        engine::Object& o = world.CreateObject("booster");
        auto& b = o.AddComponent<FooterBooster>();
        b.boosterID = id;
        b.AddLabel(world.CreateObject("count", &o.transform()));
        Utils::SetBoosterNumber(id, 2);
        return b;
    };
    FooterBooster& bomb = button(FooterBooster::Bomb);
    FooterBooster& multi = button(FooterBooster::MultiColor);
    world.Step();
    shooter->SpawnBalls(T::Sphere1);
    shooter->ExchangeBalls();
    bomb.OnClick();
    multi.OnClick();
    EXPECT_EQ(Utils::GetBoosterNumber(FooterBooster::Bomb), 1);
    EXPECT_EQ(Utils::GetBoosterNumber(FooterBooster::MultiColor), 1);
    RunFor(BallShooter::MOVE_TIME + 0.1);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->type, T::Bomb);
    shooter->Shoot(Current()->position() + Vec3{3.0f, 0.0f, 0.0f});
    RunFor(BallShooter::MOVE_TIME + 0.1);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->type, T::MultiColor);
    EXPECT_EQ(shooter->slots[1].sphere->type, T::MultiColor);
}

// A counter shows its own button's booster: there is no second id that could disagree with
// the one the button charges and gives.
TEST_F(ItemsTest, ACounterCountsItsOwnButtonsBooster) {
    StartLong();
    engine::Object& o = world.CreateObject("booster");
    auto& button = o.AddComponent<FooterBooster>();
    button.boosterID = FooterBooster::MultiColor;
    engine::Object& label = world.CreateObject("count", &o.transform());
    auto& text = label.AddComponent<engine::Text>();
    BoosterNumber& number = button.AddLabel(label);
    Utils::SetBoosterNumber(FooterBooster::MultiColor, 7);
    Utils::SetBoosterNumber(FooterBooster::Color, 1);
    world.Step();
    EXPECT_EQ(number.boosterID(), FooterBooster::MultiColor);
    EXPECT_EQ(text.text, "7");
    Utils::ChangeBoosterNumber(FooterBooster::Color, 4);  // another booster: not this label
    EXPECT_EQ(text.text, "7");
    Utils::ChangeBoosterNumber(FooterBooster::MultiColor, 3);  // as the shop does
    EXPECT_EQ(text.text, "10");
    button.boosterID = FooterBooster::Color;
    EXPECT_EQ(number.boosterID(), FooterBooster::Color);
}

// The rain drops at most six bombs, at least 0.6 s apart, each from above onto a chain ball;
// the cannon holds its fire until it has ended.
TEST_F(ItemsTest, BombRainDropsSixBombsApartWhileTheCannonWaits) {
    StartLong();
    // Six colours in turn: a strike's gap leaves no match to roll back for (the chain stands
    // still, so a roll-back would never end).
    Section(34, 18.0f, {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere5, T::Sphere6});
    RunFor(1.5);
    Strikes::StartRain();
    EXPECT_EQ(utils->numDroppingBomb, 1);
    // The player holds the pointer on the field all through the rain: nothing is fired.
    const Vec2 aim = engine::Camera::Main()->WorldToScreen(Vec3{1.5f, 2.0f, 0.0f});
    world.input().QueuePointer({engine::PointerEvent::Kind::Down, aim});
    ASSERT_TRUE(RunUntil([&] { return utils->numDroppingBomb == 0; }, 10.0));
    EXPECT_TRUE(Events("shoot").empty());
    RunFor(0.5);
    EXPECT_FALSE(Events("shoot").empty());  // and the cannon fires again once it is over
    const auto drops = Events("rain");
    ASSERT_EQ(drops.size(), 6u);
    for (std::size_t i = 1; i < drops.size(); ++i)
        EXPECT_GE(drops[i]["t"].get<double>() - drops[i - 1]["t"].get<double>(), 0.6 - 1e-6);
    EXPECT_GE(Events("strike").size(), 12u);  // each bomb strikes about three balls
    EXPECT_TRUE(world.FindAllWithTag("bua").empty());
}

TEST_F(ItemsTest, RainWaitsWhilePlayIsBusyAndEndsWhenTheLastBallGoes) {
    StartLong();
    Section(1, 4.0f);
    RunFor(1.5);
    GameState::BeginJoining();
    Strikes::StartRain();
    RunFor(1.0);
    EXPECT_TRUE(Events("rain").empty());
    GameState::EndJoining();
    ASSERT_TRUE(RunUntil([&] { return Chain().spheres.empty(); }, 5.0));
    const double gone = world.time();
    ASSERT_TRUE(RunUntil([&] { return utils->numDroppingBomb == 0; }, 1.0));
    EXPECT_LE(world.time() - gone, Strikes::RAIN_GAP + 0.15);
    EXPECT_LE(Events("rain").size(), 2u);  // the one that struck it, and one still falling
}

TEST(StrikeTarget, ByTheNumberOfBalls) {
    engine::Random random(3);
    auto targets = [&](int n) {
        std::vector<Vec3> positions;
        for (int i = 0; i < n; ++i) positions.push_back(Vec3{static_cast<float>(i), 0, 0});
        std::set<int> seen;
        for (int k = 0; k < 400; ++k)
            if (auto t = Strikes::Target(positions, random)) seen.insert(static_cast<int>(t->x));
        return seen;
    };
    EXPECT_TRUE(targets(0).empty());
    EXPECT_EQ(targets(1), (std::set<int>{0}));
    EXPECT_EQ(targets(2), (std::set<int>{0}));
    EXPECT_EQ(targets(4), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(targets(8), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

// The hammer's impact strikes the ball under it, which goes with its ice; a stone stays.
TEST_F(ItemsTest, HammerStrikesTheBallUnderItButNeverAStone) {
    StartLong();
    Section(2, 4.0f, {T::Stone, T::Sphere2});
    RunFor(0.5);
    Ball(1).iceLayer = 2;
    for (int k = 0; k < 2; ++k) {
        Sphere& target = Ball(k == 0 ? 0 : 1);
        world.Instantiate(utils->cubehammer, target.position());
        RunFor(0.3);
    }
    EXPECT_EQ(Kinds(), (std::vector<T>{T::Stone}));
    ASSERT_EQ(Events("strike").size(), 1u);
    EXPECT_EQ(Events("strike")[0]["kind"], "Sphere2");
}

// A strike (or a piercing ball) can take the whole of a section that is rolling back to close
// a gap: its roll-back ends with it, and the cannon is free again.
TEST_F(ItemsTest, StrikingAWholeRollingBackSectionEndsItsRollBack) {
    StartLong();
    Section(1, 9.0f, {T::Sphere2});
    Section(3, 4.0f, {T::Sphere1, T::Sphere3, T::Sphere4});
    RunFor(0.2);
    Sphere& lone = *Chain().spheres.front();
    ASSERT_EQ(lone.type, T::Sphere2);
    Chain().Reverse(lone, false);
    RunFor(0.1);
    ASSERT_TRUE(GameState::IsReversing());
    Strikes::OnStrike(lone);
    EXPECT_FALSE(GameState::IsReversing());
    RunFor(0.5);
    EXPECT_TRUE(GameState::IsNormal());
}

// The ruby pick-up credits 1–4 rubies per touch and flips the process-wide flag.
TEST(RubyPickUp, CreditsOneToFourRubies) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        ShooterLevel level(seed);
        level.Start(level.StillLevel());
        engine::Object& ruby = level.world.CreateObject("Ruby");
        ruby.AddComponent<engine::CircleCollider>(0.4f);
        auto& pickUp = ruby.AddComponent<RubyIncrease>();
        level.world.Step();
        const int before = CurrencyController::GetBalance();
        RubyIncrease::flag = true;
        Sphere& ball = level.Fired(T::Sphere1, Vec3{0.0f, 0.0f, 0.0f});
        pickUp.OnTriggerEnter(*ball.GetComponent<engine::Collider>());
        EXPECT_GE(pickUp.x, RubyIncrease::MIN_RUBIES);
        EXPECT_LE(pickUp.x, RubyIncrease::MAX_RUBIES);
        EXPECT_EQ(CurrencyController::GetBalance(), before + pickUp.x);
        EXPECT_FALSE(RubyIncrease::flag);
        seen.insert(pickUp.x);
        level.RunFor(RubyIncrease::REMOVE_TIME + 0.1);
        EXPECT_EQ(level.world.FindObjectOfType<RubyIncrease>(), nullptr);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    RubyIncrease::flag = true;
}

}  // namespace
}  // namespace shooter_test
