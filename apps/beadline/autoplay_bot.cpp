#include "autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chain/sphere_controller.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "level/game_state.h"
#include "level/main_controller.h"
#include "level/utils.h"
#include "shooter/ball_shooter.h"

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

// The first ball a shot from `from` along `d` would strike.
Sphere* FirstHit(const std::vector<Sphere*>& balls, engine::Vec3 from, engine::Vec3 d) {
    d.z = 0.0f;
    const float length = glm::length(d);
    if (length < 1e-4f) return nullptr;
    d /= length;
    Sphere* best = nullptr;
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
            best = s;
        }
    }
    return best;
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

int RunOf(Sphere* s) {
    if (s == nullptr || s->type == Type::Hidden || !beadline::Utils::IsNormalBall(s->type)) return 0;
    return static_cast<int>(s->GetTheSames().size());
}

float RunValue(int n, float urgency) {
    if (n >= 3) return 100.0f + 10.0f * static_cast<float>(n) + urgency;
    if (n == 2) return 20.0f + urgency;
    return -urgency;  // no match: leave it where it does least harm
}

float ColourValue(Type kind, Sphere& hit) {
    const float u = Urgency(hit);
    if (hit.type == Type::Ghost) return 40.0f + u;
    if (hit.type == Type::BombTime) return 90.0f + u;
    if (hit.type == kind) return RunValue(RunOf(&hit) + 1, u);
    // Next to a run of its colour on either side.
    int best = 1;
    for (Sphere* n : {hit.leader(), hit.follower()})
        if (n != nullptr && n->type == kind) best = std::max(best, RunOf(n) + 1);
    return RunValue(best, u) - (best > 1 ? 15.0f : 0.0f);
}

float MultiColourValue(Sphere& hit) {
    const float u = Urgency(hit);
    int best = RunOf(&hit) + 1;
    for (Sphere* n : {hit.leader(), hit.follower()})
        if (n != nullptr && n->type != hit.type && beadline::Utils::IsNormalBall(n->type))
            best = std::max(best, RunOf(&hit) + RunOf(n) + 1);
    return RunValue(best, u);
}

float SpecialValue(Type kind, Sphere& hit) {
    const float u = Urgency(hit);
    switch (kind) {
        case Type::Bomb: {
            int n = 0;
            for (Sphere* s : hit.GetAroundSpheres(2))
                if (s->type != Type::Ghost && s->type != Type::Stone) ++n;
            return 12.0f * static_cast<float>(n) + 2.0f * u;
        }
        case Type::Fire: {
            int n = 0;
            for (Sphere* s : hit.GetAroundSpheres(120))
                if (s->type == hit.type) ++n;
            return 10.0f * static_cast<float>(n) + u;
        }
        case Type::Color: {
            int n = 0;
            for (Sphere* s : hit.GetAroundSpheres(2))
                if (s->type != Type::Stone) ++n;
            return 10.0f * static_cast<float>(n) + u;
        }
        case Type::Laser:
        case Type::Arrow:
        case Type::Ultimate:
            return 50.0f + 5.0f * u;
        default:
            return 0.0f;
    }
}

float Value(Type kind, Sphere& hit) {
    if (beadline::Utils::IsNormalBall(kind)) return ColourValue(kind, hit);
    if (kind == Type::MultiColor) return MultiColourValue(hit);
    return SpecialValue(kind, hit);
}

}  // namespace

AutoplayBot::Aim AutoplayBot::BestAim(Type kind, const beadline::BallShooter& shooter) {
    Aim best;
    const engine::Vec3 cannon = shooter.transform().position();
    const Sphere* ball = shooter.slots[0].sphere.get();
    const engine::Vec3 slot = ball != nullptr ? ball->position() : cannon;
    if (kind == Type::Thunder) return Aim{true, cannon + engine::Vec3{0.0f, 3.0f, 0.0f}, 0.0f};
    const bool turns = shooter.type == beadline::BallShooter::Rotate;
    const std::vector<Sphere*> balls = VisibleBalls();
    for (Sphere* target : balls) {
        if (target->type == Type::Pusher) continue;
        const engine::Vec3 p = target->position();
        // A turning cannon fires from its centre towards the touch; a sliding one straight up
        // from below the touch.
        Sphere* hit = turns ? FirstHit(balls, cannon, p - cannon)
                            : FirstHit(balls, engine::Vec3{p.x, slot.y, 0.0f}, engine::Vec3{0, 1, 0});
        if (hit != target) continue;  // another ball is in the way
        const float v = Value(kind, *target);
        if (!best.found || v > best.value) best = Aim{true, target->position(), v};
    }
    return best;
}

void AutoplayBot::Press(engine::Vec3 worldPoint) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    world_->input().QueuePointer({engine::PointerEvent::Kind::Down, camera->WorldToScreen(worldPoint)});
    releaseNext_ = true;
}

void AutoplayBot::BeforeStep() {
    engine::Input& input = world_->input();
    if (releaseNext_) {
        input.QueuePointer({engine::PointerEvent::Kind::Up, input.pointerScreen()});
        releaseNext_ = false;
        return;
    }
    auto* shooter = beadline::BallShooter::instance.get();
    if (shooter == nullptr || !shooter->canShoot || shooter->isReplacing || shooter->isExchanging ||
        !beadline::GameState::IsNormal())
        return;
    Sphere* current = shooter->slots[0].sphere.get();
    if (current == nullptr) return;
    const Aim now = BestAim(current->type, *shooter);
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
    if (!now.found) return;
    swappedThisTurn_ = false;
    ++shots_;
    Press(now.point);
}

}  // namespace app
