#include "autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "bosses/projectiles.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "level/main_controller.h"
#include "shell/dialog_controller.h"
#include "shell/utils.h"
#include "shooter/ball_shooter.h"
#include "shooter/cannon.h"
#include "shooter/footer_booster.h"
#include "shooter/insert_side.h"
#include "shooter/item.h"
#include "shooter/ruby_increase.h"
#include "shooter/sphere_impact.h"

namespace app {

using beadline::Sphere;
using beadline::SphereController;
using Type = beadline::Sphere::Type;

namespace {

// What a careful player can see: balls inside the visible field.
constexpr float FIELD_X = 2.7f, FIELD_Y = 4.8f;
constexpr float HIT_DISTANCE = 2 * Sphere::RADIUS;
// A swap costs a moment, so only a clearly better next ball is worth it.
constexpr float SWAP_MARGIN = 15.0f;
// A shot at a boss: better than a ball that makes nothing (-5), below a pair (20).
constexpr float BOSS_SHOT_VALUE = 12.0f;
// Boss shots: how near one aimed at the cannon comes before the bot strikes it down or steps
// aside, and how near the cannon its target must be to count as aimed at it.
constexpr float STRIKE_DISTANCE = 5.0f;
constexpr float STRIKE_NEAREST = 1.0f;
constexpr float DODGE_DISTANCE = 2.5f;
constexpr double DODGE_GAP = 1.0;  // seconds
constexpr float AIMED_AT = 0.5f;
constexpr float CANNON_CLEARANCE = 0.8f;  // a press this near the cannon swaps its balls
constexpr float FIRE_STEP = 0.1f;

std::vector<Sphere*> VisibleBalls() {
    std::vector<Sphere*> out;
    auto* driver = beadline::MainController::instance.get();
    if (driver == nullptr) return out;
    for (auto& chainRef : driver->sphereControllers) {
        SphereController* chain = chainRef.get();
        if (chain == nullptr) continue;
        for (auto& ref : chain->spheres) {
            Sphere* s = ref.get();
            if (s == nullptr || s->status != Sphere::Status::Moving) continue;
            const engine::Vec3 p = s->position();
            if (std::fabs(p.x) > FIELD_X || std::fabs(p.y) > FIELD_Y) continue;
            out.push_back(s);
        }
    }
    return out;
}

struct Strike {
    Sphere* ball = nullptr;
    engine::Vec3 at{0.0f};  // the flying ball's centre at the contact
};

// The first chain ball a shot from `from` along the unit vector `d` would strike. Only moving
// balls stop a flying ball; the others are passed through.
Strike FirstHit(const std::vector<Sphere*>& balls, engine::Vec3 from, engine::Vec3 d) {
    Strike best;
    float bestT = 1e9f;
    for (Sphere* s : balls) {
        engine::Vec3 c = s->position() - from;
        c.z = 0.0f;
        const float t = glm::dot(c, d);
        if (t < 0.0f) continue;
        const float off2 = glm::dot(c, c) - t * t;
        if (off2 > HIT_DISTANCE * HIT_DISTANCE) continue;
        const float enter = t - std::sqrt(HIT_DISTANCE * HIT_DISTANCE - off2);
        if (enter < bestT) {
            bestT = enter;
            best = Strike{s, from + d * enter};
        }
    }
    return best;
}

// Every ball a piercing shot from `from` along `d` passes through.
int BallsOnLine(const std::vector<Sphere*>& balls, engine::Vec3 from, engine::Vec3 d) {
    int n = 0;
    for (Sphere* s : balls) {
        engine::Vec3 c = s->position() - from;
        c.z = 0.0f;
        const float t = glm::dot(c, d);
        if (t >= 0.0f && glm::dot(c, c) - t * t <= HIT_DISTANCE * HIT_DISTANCE) ++n;
    }
    return n;
}

// How near the hole a ball is, 0 (entry) to 10 (hole).
float Urgency(const Sphere& s) {
    const SphereController* chain = s.controller.get();
    if (chain == nullptr) return 0.0f;
    const float total = chain->LengthToEnd(0);
    if (total <= 0.0f) return 0.0f;
    const float left = chain->LengthToEnd(s.pathIndex) - s.DistanceToIndex();
    return 10.0f * std::clamp(1.0f - left / total, 0.0f, 1.0f);
}

bool Plain(const Sphere* s) {
    return s != nullptr && beadline::Utils::IsNormalBall(s->type);
}

// Linked balls of `kind` from `s` on, walking ahead (towards the hole) or behind.
int Run(Sphere* s, Type kind, bool ahead) {
    int n = 0;
    while (s != nullptr && s->type == kind) {
        ++n;
        s = ahead ? s->leader() : s->follower();
    }
    return n;
}

// The last linked ball of `kind` from `s` on, in the given direction.
Sphere* RunEnd(Sphere* s, Type kind, bool ahead) {
    Sphere* end = nullptr;
    while (s != nullptr && s->type == kind) {
        end = s;
        s = ahead ? s->leader() : s->follower();
    }
    return end;
}

// What the gap left by removing the balls from `front` back to `back` does next: the number of
// further explosions it sets off when its two sides roll together (0 or 1; deeper reactions
// are a bonus the bot does not count on).
int Reaction(Sphere* front, Sphere* back) {
    Sphere* before = front != nullptr ? front->leader() : nullptr;
    Sphere* after = back != nullptr ? back->follower() : nullptr;
    if (!Plain(before) || !Plain(after) || before->type != after->type) return 0;
    return Run(before, before->type, true) + Run(after, after->type, false) >= 3 ? 1 : 0;
}

// `urgency` is the struck ball's nearness to the hole, `push` that of its section's head, which
// every ball that stays in the chain pushes on by one place.
float RunValue(int n, int reactions, float urgency, float push) {
    if (n >= 3)
        return 100.0f + 10.0f * static_cast<float>(n) + 60.0f * static_cast<float>(reactions) +
               urgency;
    if (n == 2) return 20.0f + 0.5f * urgency - push;
    return -5.0f - 2.0f * push;  // no match: leave it where it does least harm
}

// A plain or multi-colour ball slid in between `ahead` and `behind` (either may be none).
float InsertValue(Type kind, Sphere* ahead, Sphere* behind, float urgency, float push) {
    if (kind == Type::MultiColor) {
        const int front = Plain(ahead) ? Run(ahead, ahead->type, true) : 0;
        const int back = Plain(behind) ? Run(behind, behind->type, false) : 0;
        int n = 1;
        if (front > 0 && back > 0)
            n += front + back;
        else
            n += std::max(front, back);
        Sphere* first = front > 0 ? RunEnd(ahead, ahead->type, true) : nullptr;
        Sphere* last = back > 0 ? RunEnd(behind, behind->type, false) : nullptr;
        return RunValue(n, n >= 3 && first && last ? Reaction(first, last) : 0, urgency, push);
    }
    const int front = Run(ahead, kind, true), back = Run(behind, kind, false);
    const int n = 1 + front + back;
    Sphere* first = front > 0 ? RunEnd(ahead, kind, true) : nullptr;
    Sphere* last = back > 0 ? RunEnd(behind, kind, false) : nullptr;
    const int reactions = n >= 3 && first && last ? Reaction(first, last) : 0;
    return RunValue(n, reactions, urgency, push);
}

// Where a ball striking `hit` from `at` along `d` slides in: its two new neighbours.
std::pair<Sphere*, Sphere*> Neighbours(Sphere& hit, engine::Vec3 at, engine::Vec3 d) {
    int index = 0;
    auto front = hit.GetPosition(hit, 1, beadline::SphereImpact::INSERT_OFFSET, index);
    auto back = hit.GetPosition(hit, -1, beadline::SphereImpact::INSERT_OFFSET, index);
    if (!front || !back) {
        const engine::Vec3 to = hit.destination() - hit.position();
        const float length = glm::length(to);
        const engine::Vec3 u = length <= 1e-5f ? engine::Vec3{0.0f} : to / length;
        front = hit.position() + beadline::SphereImpact::INSERT_OFFSET * u;
        back = hit.position() - beadline::SphereImpact::INSERT_OFFSET * u;
    }
    if (beadline::InsertSideChoice::Choose(at, d, *front, *back) == beadline::InsertSide::Front)
        return {hit.leader(), &hit};
    return {&hit, hit.follower()};
}

// Balls no shot of the cannon's colours can match away: left alone they end in the hole.
bool Stubborn(const Sphere& s) {
    return s.type == Type::Black || s.type == Type::Hidden;
}

float SpecialValue(Type kind, Sphere& hit, int onLine) {
    const float u = Urgency(hit);
    switch (kind) {
        case Type::Bomb: {
            float v = 0.0f;
            for (Sphere* s : hit.GetAroundSpheres(2))
                if (s->type != Type::Ghost && s->type != Type::Stone)
                    v += Stubborn(*s) ? 40.0f : 12.0f;
            return v + 2.0f * u;
        }
        case Type::Fire: {
            int n = 0;
            for (Sphere* s : hit.GetAroundSpheres(120))
                if (s->type == hit.type) ++n;
            return (Stubborn(hit) ? 40.0f : 10.0f) * static_cast<float>(n) + u;
        }
        case Type::Color: {
            // Worth most where the painted balls join a run of the new colour.
            int n = 0;
            for (Sphere* s : hit.GetAroundSpheres(2))
                if (s->type != Type::Stone) ++n;
            return 10.0f * static_cast<float>(n) + u;
        }
        case Type::Laser:
        case Type::Arrow:
            return 12.0f * static_cast<float>(onLine) + 2.0f * u;
        case Type::Ultimate:
            return 25.0f * static_cast<float>(onLine) + 2.0f * u;
        default:
            return 0.0f;
    }
}

// A pick-up is worth more than a pair but less than a match.
constexpr float ITEM_VALUE = 45.0f;
// While a storm cloud lives, the thunder pick-up (its only bane) and a thunder ball fired at
// the cloud are worth more than most matches.
constexpr float THUNDER_PICKUP_VALUE = 150.0f;
constexpr float STORM_SHOT_VALUE = 200.0f;
constexpr double THUNDER_HOLD_TIME = 1.5;  // seconds
// A ruby pick-up (the ball flies on through it) is worth less than an item.
constexpr float RUBY_VALUE = 30.0f;

// A storm cloud in the field that a thunder ball can hurt now, or null.
const beadline::Boss* StormCloud(engine::World& world) {
    for (const beadline::Boss* boss : world.FindObjectsOfType<beadline::Boss>()) {
        if (boss->kind != beadline::BossManagerKind::BossManagerDacBiet || boss->dying() ||
            boss->lives <= 0 || !boss->object().activeInHierarchy())
            continue;
        const auto* volume = boss->GetComponent<engine::Collider>();
        if (volume != nullptr && volume->enabled()) return boss;
    }
    return nullptr;
}
// Boosters: at most one every BOOSTER_GAP seconds; backward when a chain's front is this near
// its hole (urgency 0–10), a bomb when a black or hidden ball is past half way.
constexpr double BOOSTER_GAP = 4.0;
constexpr float BACKWARD_URGENCY = 8.5f;
constexpr float STUBBORN_URGENCY = 5.0f;

// The nearest any chain's front ball is to its hole (0–10), and whether a ball no colour can
// clear is past STUBBORN_URGENCY.
std::pair<float, bool> Danger() {
    float front = 0.0f;
    bool stubborn = false;
    auto* driver = beadline::MainController::instance.get();
    if (driver == nullptr) return {front, stubborn};
    for (auto& chainRef : driver->sphereControllers) {
        SphereController* chain = chainRef.get();
        if (chain == nullptr) continue;
        for (auto& ref : chain->spheres) {
            const Sphere* s = ref.get();
            if (s == nullptr || s->status != Sphere::Status::Moving) continue;
            const float u = Urgency(*s);
            front = std::max(front, u);
            stubborn = stubborn || (Stubborn(*s) && u > STUBBORN_URGENCY);
        }
    }
    return {front, stubborn};
}

}  // namespace

AutoplayBot::Aim AutoplayBot::ItemAim(const beadline::BallShooter& shooter) {
    Aim best;
    engine::World& world = shooter.world();
    const engine::Vec3 cannon = shooter.transform().position();
    const Sphere* ball = shooter.slots[0].sphere.get();
    const engine::Vec3 slot = ball != nullptr ? ball->position() : cannon;
    const bool turns = shooter.type == beadline::BallShooter::Rotate;
    const std::vector<Sphere*> balls = VisibleBalls();
    std::vector<std::pair<engine::Object*, float>> pickups;
    for (engine::Object* o : world.FindAllWithTag("Item"))
        if (const auto* item = o->GetComponent<beadline::Item>(); item && !item->collected())
            pickups.emplace_back(o, ITEM_VALUE);
    if (StormCloud(world) != nullptr)
        for (engine::Object* o : world.FindAllWithTag("ItemBoomb"))
            pickups.emplace_back(o, THUNDER_PICKUP_VALUE);
    // Rubies while the chains leave time for them; one touch takes the pick-up.
    if (Danger().first < STUBBORN_URGENCY)
        for (engine::Object* o : world.FindAllWithTag("RubyIncrease"))
            if (const auto* ruby = o->GetComponent<beadline::RubyIncrease>(); ruby && ruby->x == 0)
                pickups.emplace_back(o, RUBY_VALUE);
    for (const auto& [o, value] : pickups) {
        const bool thunder = value == THUNDER_PICKUP_VALUE;
        engine::Vec3 at = o->transform().position();
        at.z = 0.0f;
        if (std::fabs(at.x) > FIELD_X || std::fabs(at.y) > FIELD_Y) continue;
        const engine::Vec3 from = turns ? cannon : engine::Vec3{at.x, slot.y, 0.0f};
        engine::Vec3 d = turns ? at - cannon : engine::Vec3{0.0f, 1.0f, 0.0f};
        d.z = 0.0f;
        const float reach = glm::length(d);
        if (reach < 1e-3f || (!turns && at.y < slot.y)) continue;
        d = glm::normalize(d);
        const float distance = glm::dot(at - from, d);
        const Strike strike = FirstHit(balls, from, d);
        if (strike.ball != nullptr && glm::length(strike.at - from) < distance) continue;
        const float v = value - 0.5f * distance;
        if (!best.found || v > best.value) best = Aim{true, at, v, thunder};
    }
    return best;
}

bool AutoplayBot::SpendBooster(const beadline::Sphere& current) {
    using beadline::FooterBooster;
    const double now = world_->time();
    if (now < nextBoosterAt_) return false;
    const auto [front, stubborn] = Danger();
    int id = -1;
    if (front > BACKWARD_URGENCY)
        id = FooterBooster::Backward;
    else if (stubborn && beadline::Utils::IsNormalBall(current.type))
        id = FooterBooster::Bomb;
    else if (stubborn)
        id = FooterBooster::RainBomb;
    // With none left the button would open the shop: a careful player does not press it.
    if (id < 0 || beadline::Utils::GetBoosterNumber(id) < 1) return false;
    for (FooterBooster* button : world_->FindObjectsOfType<FooterBooster>()) {
        if (button->boosterID != id || !button->Refusal().empty()) continue;
        nextBoosterAt_ = now + BOOSTER_GAP;
        ++boostersUsed_;
        PressControl(button->object());
        return true;
    }
    return false;
}

AutoplayBot::Aim AutoplayBot::BestAim(Type kind, const beadline::BallShooter& shooter) {
    Aim best;
    const engine::Vec3 cannon = shooter.transform().position();
    const Sphere* ball = shooter.slots[0].sphere.get();
    const engine::Vec3 slot = ball != nullptr ? ball->position() : cannon;
    const bool turns = shooter.type == beadline::BallShooter::Rotate;
    // A thunder ball passes through the chain: it is for a storm cloud, or else fired anywhere
    // to get the next ball.
    if (kind == Type::Thunder) {
        if (const beadline::Boss* cloud = StormCloud(shooter.world())) {
            const engine::Vec3 at = cloud->transform().position();
            if (turns || at.y > slot.y) return Aim{true, at, STORM_SHOT_VALUE};
        }
        return Aim{true, cannon + engine::Vec3{0.0f, 3.0f, 0.0f}, 0.0f};
    }
    const std::vector<Sphere*> balls = VisibleBalls();
    const bool plain = beadline::Utils::IsNormalBall(kind) || kind == Type::MultiColor;
    for (Sphere* target : balls) {
        if (target->type == Type::Pusher) continue;
        const engine::Vec3 centre = target->position();
        // A careful player aims at the ball itself and at its edges towards each neighbour, and
        // takes the aim whose ball lands in the best place.
        engine::Vec3 along{0.0f};
        if (const Sphere* l = target->leader())
            along = l->position() - centre;
        else if (const Sphere* f = target->follower())
            along = centre - f->position();
        along.z = 0.0f;
        if (glm::length(along) > 1e-4f) along = glm::normalize(along) * (0.6f * Sphere::RADIUS);
        const engine::Vec3 points[3] = {centre, centre + along, centre - along};
        for (const engine::Vec3& point : points) {
            // A turning cannon fires from its centre towards the touch; a sliding one straight
            // up from below the touch.
            const engine::Vec3 from = turns ? cannon : engine::Vec3{point.x, slot.y, 0.0f};
            engine::Vec3 d = turns ? point - cannon : engine::Vec3{0.0f, 1.0f, 0.0f};
            d.z = 0.0f;
            if (glm::length(d) < 1e-3f) continue;
            d = glm::normalize(d);
            const Strike strike = FirstHit(balls, from, d);
            if (strike.ball != target) continue;  // another ball is in the way
            float v;
            const float u = Urgency(*target);
            if (target->type == Type::BombTime && kind != Type::Bomb && kind != Type::Thunder &&
                kind != Type::Ultimate && kind != Type::Fire)
                v = 300.0f + u;  // its countdown ends the level
            else if (target->type == Type::Ghost && kind != Type::Bomb)
                v = 60.0f + u;
            else if (plain) {
                const auto [ahead, behind] = Neighbours(*target, strike.at, d);
                // A ball that stays in a section rushing in pushes it on all the faster.
                Sphere& head = target->GetHead();
                const SphereController* chain = head.controller.get();
                const bool rushing = chain != nullptr && head.direction() > 0 &&
                                     head.speed > 2.0f * chain->defaultSpeed + 0.5f;
                v = InsertValue(kind, ahead, behind, u, Urgency(head) * (rushing ? 3.0f : 1.0f));
            } else {
                v = SpecialValue(kind, *target, BallsOnLine(balls, from, d));
            }
            if (!best.found || v > best.value) best = Aim{true, point, v};
        }
    }
    // A boss that any ball hurts is worth a shot that makes no run: more so the nearer it is to
    // its end, never more than a run that explodes.
    if (!plain) return best;
    for (const beadline::Boss* boss : shooter.world().FindObjectsOfType<beadline::Boss>()) {
        if (boss->dying() || boss->lives <= 0 ||
            (boss->kind != beadline::BossManagerKind::BossManager &&
             boss->kind != beadline::BossManagerKind::BaBossManager1))
            continue;
        const auto* volume = boss->GetComponent<engine::Collider>();
        if (volume == nullptr || !volume->enabled()) continue;  // away
        const engine::Vec3 point = boss->transform().position();
        const engine::Vec3 from = turns ? cannon : engine::Vec3{point.x, slot.y, 0.0f};
        engine::Vec3 d = turns ? point - cannon : engine::Vec3{0.0f, 1.0f, 0.0f};
        d.z = 0.0f;
        if (glm::length(d) < 1e-3f || (!turns && point.y < slot.y)) continue;
        const float distance = glm::length(d);
        d = glm::normalize(d);
        const Strike strike = FirstHit(balls, from, d);
        if (strike.ball != nullptr && glm::length(strike.at - from) < distance) continue;
        const float hurt =
            1.0f - static_cast<float>(boss->lives) / static_cast<float>(std::max(boss->maxlife, 1));
        const float v = BOSS_SHOT_VALUE + 20.0f * hurt;
        if (!best.found || v > best.value) best = Aim{true, point, v};
    }
    return best;
}

void AutoplayBot::Press(engine::Vec3 worldPoint) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    world_->input().QueuePointer(
        {engine::PointerEvent::Kind::Down, camera->WorldToScreen(worldPoint)});
    releaseNext_ = true;
}

bool AutoplayBot::Fire(const beadline::BallShooter& shooter, engine::Vec3 target) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return false;
    const engine::Vec3 from = shooter.transform().position();
    const float length = glm::distance(engine::Vec2(target), engine::Vec2(from));
    // Pressing the cannon itself swaps its balls: stay clear of it.
    for (float along = length; along > CANNON_CLEARANCE; along -= FIRE_STEP) {
        const engine::Vec3 at = from + (target - from) * (along / length);
        if (world_->ui().HitTest(world_->ui().ScreenToCanvas(camera->WorldToScreen(at))) ==
            nullptr) {
            Press(at);
            return true;
        }
    }
    return false;
}

void AutoplayBot::PressControl(const engine::Object& control) {
    const auto* rect = control.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    world_->input().QueuePointer({engine::PointerEvent::Kind::Down,
                                  world_->ui().CanvasToScreen(rect->CanvasRect().center())});
    releaseNext_ = true;
}

bool AutoplayBot::Defend(beadline::BallShooter& shooter) {
    // A shot aimed at the cannon (its target is where the cannon stands) that is closing in.
    const engine::Vec3 cannon = shooter.transform().position();
    const engine::Vec2 here(cannon);
    beadline::Projectile* threat = nullptr;
    float nearest = STRIKE_DISTANCE;
    for (beadline::Projectile* p : world_->FindObjectsOfType<beadline::Projectile>()) {
        const std::string& tag = p->object().tag();
        if (!p->started() || (tag != "Ball" && tag != "Ball1" && tag != "BallLaser")) continue;
        if (glm::distance(engine::Vec2(p->target()), here) > AIMED_AT) continue;
        const float d = glm::distance(engine::Vec2(p->transform().position()), here);
        if (d < nearest) {
            nearest = d;
            threat = p;
        }
    }
    if (threat == nullptr) return false;
    // A ball strikes down what it can: a shot tagged "Ball1", fired along its own line.
    const engine::Vec3 at = threat->transform().position();
    // Too close to strike in time; a cannon that does not turn only fires upwards.
    const bool inReach = shooter.type == beadline::BallShooter::Rotate
                             ? glm::distance(engine::Vec2(at), here) >= STRIKE_NEAREST
                             : at.y >= cannon.y + STRIKE_NEAREST;
    if (threat->object().tag() == "Ball1" && inReach && shooter.canShoot && !shooter.isReplacing &&
        !shooter.isExchanging && beadline::GameState::IsNormal() && shooter.slots[0].sphere &&
        Fire(shooter, at)) {
        ++shots_;
        return true;
    }
    // Else, where the level lets the cannon move, it steps aside to the other spot from a shot
    // that flies to where the cannon was (a steered one would follow it from spot to spot).
    if (nearest < DODGE_DISTANCE && dynamic_cast<beadline::HomingBall*>(threat) != nullptr &&
        world_->time() >= nextDodgeAt_) {
        beadline::MoveCannonButton* best = nullptr;
        float far = AIMED_AT;
        for (beadline::MoveCannonButton* b :
             {static_cast<beadline::MoveCannonButton*>(beadline::MoveCannonLeft::instance.get()),
              static_cast<beadline::MoveCannonButton*>(
                  beadline::MoveCannonRight::instance.get())}) {
            if (b == nullptr || !b->object().activeInHierarchy()) continue;
            const float d = glm::distance(engine::Vec2(b->transform().position()), here);
            if (d > far) {
                far = d;
                best = b;
            }
        }
        if (best != nullptr) {
            Press(best->transform().position());
            nextDodgeAt_ = world_->time() + DODGE_GAP;
            return true;
        }
    }
    return false;
}

void AutoplayBot::BeforeStep() {
    engine::Input& input = world_->input();
    if (releaseNext_) {
        input.QueuePointer({engine::PointerEvent::Kind::Up, input.pointerScreen()});
        releaseNext_ = false;
        return;
    }
    // A player looks at an open dialog rather than at the field.
    auto* driver = beadline::MainController::instance.get();
    if (driver == nullptr || driver->status != beadline::MainController::Status::Playing) return;
    if (auto* dialogs = beadline::DialogController::instance.get();
        dialogs && dialogs->IsDialogShowing())
        return;
    auto* shooter = beadline::BallShooter::instance.get();
    if (shooter != nullptr && Defend(*shooter)) return;
    if (shooter == nullptr || !shooter->canShoot || shooter->isReplacing || shooter->isExchanging ||
        !beadline::GameState::IsNormal())
        return;
    Sphere* current = shooter->slots[0].sphere.get();
    if (current == nullptr) return;
    if (world_->time() < holdFireUntil_) {
        if (current->type != Type::Thunder) return;
        holdFireUntil_ = 0.0;
    }
    if (SpendBooster(*current)) return;
    Aim now = BestAim(current->type, *shooter);
    // A plain ball with nothing better to do collects a pick-up.
    if (beadline::Utils::IsNormalBall(current->type))
        if (const Aim item = ItemAim(*shooter);
            item.found && (!now.found || item.value > now.value))
            now = item;
    if (!swappedThisTurn_) {
        if (Sphere* next = shooter->slots[1].sphere.get()) {
            const Aim later = BestAim(next->type, *shooter);
            if (later.found && (!now.found || later.value > now.value + SWAP_MARGIN)) {
                swappedThisTurn_ = true;
                ++swaps_;
                Press(shooter->transform().position());
                return;
            }
        }
    }
    if (!now.found || !Fire(*shooter, now.point)) return;
    swappedThisTurn_ = false;
    if (now.thunder) holdFireUntil_ = world_->time() + THUNDER_HOLD_TIME;
    ++shots_;
}

}  // namespace app
