// The level driver's share of scoring: combos with their compliments, sounds and rewards, and
// the token flights that deliver bonus points and gauge points after a delay.
#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "chain/effects.h"
#include "chain/mono_utils.h"
#include "chain/sphere_controller.h"
#include "core/play_trace.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/timer.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "level/main_controller.h"
#include "shell/sound.h"
#include "shooter/ball_shooter.h"
#include "shooter/bonus_text.h"
#include "shooter/compliment.h"
#include "shooter/score_number.h"
#include "shooter/spawn_and_move_objects.h"
#include "shooter/ulti_mate.h"

namespace beadline {

namespace {

// What one explosion in a combo earns. Keeping compliment, sound and bonus in one row means a step
// can be retuned without touching GiveCompliment.
struct ComboStep {
    int compliment;  // a Compliment::Type, or −1 for none
    Sound::Others sound;
    int bonus;
};

// Indexed by the explosions already in the combo; the last row repeats.
constexpr std::array<ComboStep, 6> COMBO{{
    {-1, Sound::Others::Match, 0},
    {Compliment::GoodJob, Sound::Others::c1, 1000},
    {Compliment::Welldone, Sound::Others::c2, 2000},
    {Compliment::Great, Sound::Others::c3, 5000},
    {Compliment::Excellent, Sound::Others::c4, 10000},
    {Compliment::Awesome, Sound::Others::c5, 20000},
}};
// Steps count from 0, so the fire comes with the fourth explosion of a combo and the reward item
// with the fifth. Both are compared for equality, so a longer combo does not repeat them.
constexpr int FIRE_STEP = 3;
constexpr int ITEM_STEP = 4;
constexpr int GAUGE_PER_STEP = 100;
// Sets when points are credited, not how fast the tokens move: a target 3.5 units away is credited
// after 0.5 s.
constexpr float TOKEN_SPEED = 7.0f;  // units per second of the credit delay
// Bounds the random draw; AwayFromCannon may afterwards move a coordinate by 2 and so past this
// range.
constexpr float FIELD_HALF = 2.5f;   // the reward item lands within ±FIELD_HALF
constexpr double REWARD_ITEM_TIME = 8.0;
constexpr int REWARD_ITEMS = 5;  // the reward is one of the first five items
constexpr float FADE_DELAY = 0.7f, FADE_TIME = 0.3f;
constexpr engine::Vec3 TARGET_SHIFT{0.3f, 0.0f, 0.0f};
constexpr engine::Vec3 GAUGE_SHIFT{0.2f, 0.0f, 0.0f};

// The fallback covers both a reference that was never set and an object that no longer exists.
engine::Vec3 PositionOf(const engine::Ref<engine::Object>& o, engine::Vec3 fallback) {
    const engine::Object* p = o.get();
    return p != nullptr ? p->transform().position() : fallback;
}

// Keeps a drawn coordinate out of the cannon's ±1 band.
float AwayFromCannon(float v, float cannon) {
    // A shift of 2 spans the whole band, so the result is outside it whichever way it goes. With
    // the cannon at 0, 0.5 becomes 2.5 and −0.4 becomes −2.4. The direction follows the sign of
    // the coordinate, not the side of the cannon it lies on.
    if (cannon - 1.0f <= v && v < cannon + 1.0f) return v >= 0.0f ? v + 2.0f : v - 2.0f;
    return v;
}

}  // namespace

// Advances the combo by one step and hands out that step's rewards. The counter goes up even for
// an empty group, which merely has no place to fly points from.
void MainController::GiveCompliment(const std::vector<Sphere*>& group) {
    const double now = world().time();
    lastSuccessShootTime = conut = now;
    const int k = numContinuousExplode;
    numContinuousExplode = k + 1;
    // The eighth explosion has k = 7, which is capped at 5, so it earns the last row again.
    const ComboStep& step = COMBO[static_cast<std::size_t>(std::min<int>(k, COMBO.size() - 1))];
    if (k == FIRE_STEP)
        if (BallShooter* shooter = BallShooter::instance.get()) shooter->CreateFire();
    if (k == ITEM_STEP) PlaceRewardItem();
    if (step.compliment >= 0)
        if (Compliment* c = compliment.get())
            c->DoTask(static_cast<Compliment::Type>(step.compliment));
    Sound::PlayEffect(step.sound);
    PlayTrace::Emit("combo",
                    {{"step", k}, {"sound", Sound::OthersName(step.sound)}, {"bonus", step.bonus}});
    // The first explosion of a combo gets its sound but no bonus and no gauge points; those start
    // with the second, at 1000.
    if (k < 1 || group.empty()) return;
    const engine::Vec3 at = group[group.size() / 2]->position();
    GiveCompliment(at, step.bonus);
    GivePluse(at, GAUGE_PER_STEP);
}

// Walks the weights, taking each off the drawn value until the rest fits. The one-path weights sum
// to 425; a draw of 302 leaves 202, 102 and then 2, which is below 5, so index 3 is returned.
int MainController::WeightedDraw(const std::array<float, ITEM_WEIGHTS>& weights,
                                 engine::Random& random) {
    float sum = 0.0f;
    for (float w : weights) sum += w;
    float v = random.Value() * sum;
    for (int i = 0; i < ITEM_WEIGHTS; ++i) {
        if (v < weights[static_cast<std::size_t>(i)]) return i;
        v -= weights[static_cast<std::size_t>(i)];
    }
    return ITEM_WEIGHTS - 1;
}

// The checks run in two stages. Those before the count refuse a drop without using it up; those
// after it can still keep the item from appearing, but the drop is spent.
void MainController::SpawnRandomItem(const std::vector<Sphere*>& group) {
    const ItemConfig& c = attacks.itemConfig;
    if (group.empty() || static_cast<int>(group.size()) < c.minExplodeBalls) return;
    engine::Random& random = world().random();
    // A higher `randomCoef` means more drops: at 30, draws from 0 to 30 pass and the rest are
    // refused.
    if (c.randomCoef < static_cast<float>(random.Range(0, 100))) return;
    const double now = world().time();
    // `lastItemTime` starts at 0, so the first drop also has to wait until the world clock has
    // reached `gapTime`.
    if (numItems >= c.maxItems || lastItemTime + c.gapTime > now) return;
    // However it ends, this drop is the period's one.
    ++numItems;
    lastItemTime = now;
    const SphereController* last = SphereController::instance.get();
    // With no chain the distance is 0, which the test below treats as near the hole.
    const float d = last != nullptr ? last->KhoangCachLo() : 0.0f;
    const engine::Vec3 p = group[group.size() / 2]->position() - engine::Vec3{0.0f, 0.0f, 0.3f};
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vec2 half = camera != nullptr ? camera->HalfExtents() : engine::Vec2{0.0f};
    // With half extents of 3 by 5 the item must lie within ±2.7 and ±4. Without a camera the
    // extents are 0, both limits are negative and no item appears.
    if (std::fabs(p.x) >= half.x - 0.3f || std::fabs(p.y) >= half.y - 1.0f) return;
    engine::Log().debug("So Duong {}", numPaths);
    engine::Log().debug("Khoang Cach Lo {}", d);
    MonoUtils* utils = MonoUtils::instance.get();
    if (utils == nullptr || static_cast<int>(utils->items.size()) < ITEM_WEIGHTS) return;
    // A chain near the hole always brings the item that pushes it back.
    int index = NEAR_HOLE_ITEM;
    if (!(numPaths == 1 && d < 10.0f) && !(numPaths >= 2 && d < 5.0f)) {
        Sound::PlayEffect(Sound::Others::booster);
        index = WeightedDraw(numPaths >= 2 ? TWO_PATH_WEIGHTS : ONE_PATH_WEIGHTS, random);
    }
    Effects::Spawn(utils->items[static_cast<std::size_t>(index)], p);
    PlayTrace::Emit("item", {{"index", index}, {"x", p.x}, {"y", p.y}});
}

// Draws a spot, moves it clear of the cannon on both axes and places an item there for a limited
// time. The configured cannon position takes precedence over the live shooter's.
void MainController::PlaceRewardItem() {
    MonoUtils* utils = MonoUtils::instance.get();
    engine::Random& random = world().random();
    float x = random.Range(-FIELD_HALF, FIELD_HALF);
    float y = random.Range(-FIELD_HALF, FIELD_HALF);
    engine::Vec3 cannon{0.0f};
    if (attacks.cannonPosition)
        cannon = attacks.cannonPosition->position;
    else if (BallShooter* shooter = BallShooter::instance.get())
        cannon = shooter->transform().position();
    x = AwayFromCannon(x, cannon.x);
    y = AwayFromCannon(y, cannon.y);
    if (utils == nullptr || utils->items.empty()) return;
    // The smaller of the two limits keeps the index valid when fewer than five items are
    // installed; the check above rules out an empty list.
    const int r = random.Range(0, std::min(REWARD_ITEMS, static_cast<int>(utils->items.size())));
    engine::Ref<engine::Object> item =
        Effects::Spawn(utils->items[static_cast<std::size_t>(r)], engine::Vec3{x, y, 0.0f});
    Sound::PlayEffect(Sound::Others::booter);
    PlayTrace::Emit("item", {{"index", r}, {"x", x}, {"y", y}, {"reward", true}});
    // The item may be gone before its time is up. The Ref then gives null and there is nothing
    // left to destroy.
    engine::Timer::Schedule(object(), REWARD_ITEM_TIME, [item] {
        if (engine::Object* o = item.get()) o->world().Destroy(*o);
    });
}

// Shows a flight and delivers its points. Tokens and text are decoration that may be missing;
// `credit` is scheduled separately from both.
void MainController::FlyTokens(engine::Vec3 start, engine::Vec3 target, engine::Vec3 last,
                               int amount, std::function<void()> credit) {
    if (auto* spawner = GetComponent<SpawnAndMoveObjects>())
        spawner->Run(
            {start,
             SpawnAndMoveObjects::ControlPoint(start, target) - engine::Vec3{0.0f, 0.0f, 1.0f},
             last});
    // Must stay ahead of the early returns below: without the credit, an owed bonus would never be
    // paid and a win waiting for it would not end.
    engine::Timer::Schedule(object(), glm::length(start - target) / TOKEN_SPEED, std::move(credit));
    MonoUtils* utils = MonoUtils::instance.get();
    if (utils == nullptr) return;
    engine::Ref<engine::Object> shown = Effects::Spawn(utils->bonusText, start);
    engine::Object* o = shown.get();
    if (o == nullptr) return;
    auto* text = o->GetComponent<BonusText>();
    if (text == nullptr) return;
    text->text = fmt::format("+{}", amount);
    // The tween holds a Ref and not the raw pointer, because the text can disappear before the 0.7
    // s wait and 0.3 s fade are over.
    engine::Ref<BonusText> fade(text);
    world()
        .tweens()
        .Value(*o, 1.0f, 0.0f, FADE_TIME)
        .SetDelay(FADE_DELAY)
        .OnUpdate([fade](float a) {
            if (BonusText* t = fade.get()) t->SetAlpha(a);
        });
}

void MainController::GiveCompliment(engine::Vec3 start, int bonus) {
    if (status == Status::Completed) return;
    MonoUtils* utils = MonoUtils::instance.get();
    const engine::Vec3 target =
        utils != nullptr ? PositionOf(utils->scoreMoveTarget, start) : start;
    // Booked before the flight starts, so OnComplete sees the bonus as pending. It must be matched
    // by one CreditBonus, which the callback below makes on arrival.
    score.OweBonus();
    engine::Ref<MainController> self(this);
    FlyTokens(start, target, target - TARGET_SHIFT, bonus, [self, bonus] {
        if (MainController* driver = self.get()) driver->CreditBonus(bonus);
    });
}

// The credit has to come before the test, so that the last arriving bonus brings the owed count to
// zero and lets the waiting win finish with the full score.
void MainController::CreditBonus(int bonus) {
    score.CreditBonus(bonus);
    if (winAwaitsBonuses_ && score.OwedBonuses() == 0) OnComplete();
}

// Gauge points are not booked as owed to the score, so a win does not wait for them. Without a
// gauge object to aim at, the target falls back to `start` and the credit has no delay.
void MainController::GivePluse(engine::Vec3 start, int amount) {
    if (status == Status::Completed) return;
    MonoUtils* utils = MonoUtils::instance.get();
    const engine::Vec3 target =
        utils != nullptr ? PositionOf(utils->ultima, start - GAUGE_SHIFT) + GAUGE_SHIFT : start;
    FlyTokens(start, target, target - TARGET_SHIFT, amount, [amount] {
        if (UltiMate* gauge = UltiMate::instance.get()) gauge->value += amount;
    });
}

}  // namespace beadline
