/*
 * Drives a boss along its points and fires its shots, and holds three small movers that need no
 * boss. Start places the boss and sends it down one path: patrols are stepped by Update, while the
 * other moving kinds run a single endless coroutine. The coroutines share `currentPos` as the next
 * target, `contTime` as the volley tally of the current stay and `count` as the place in the salvo
 * cycle. changeDirection derives the next target from where the boss stands, so it has to be
 * called while the boss is on a point. Routines that follow a manager ask TrackedAlive before they
 * go on, and it ends them.
 */
#include "bosses/boss_movement.h"

#include <cmath>

#include "bosses/boss.h"
#include "bosses/boss_sequence.h"
#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "core/play_trace.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/world.h"
#include "shell/sound.h"
#include "shooter/ball_shooter.h"
#include "shooter/shooter_host.h"

namespace beadline {
namespace {

using engine::Vec3;
using engine::Wait;
using K = BossMoveKind;

// A wait of the kind's own `timeBan`.
constexpr float TIME_BAN = -1.0f;

// One row of the vanishing kinds' table.
struct Vanishing {
    // Track for the "idle" that Start sets, before the routine's first pass.
    int idleStartTrack;
    int idleTrack;  // step 2
    // Seconds of idling before a volley; TIME_BAN here and in the other waits selects the mover's
    // `timeBan`.
    float idleWait;
    // Seconds from the start of "bienmat" to the jump, so it covers the animation and the absence.
    float vanishWait;
    int appearTrack;
    bool appearThenIdle;  // "hienra" then at once "idle" looping
    bool queueIdle;       // "hienra", then "idle" queued after it
    // Seconds from the start of "hienra" until the boss can be hit again.
    float appearWait;
};

// The waits may still hold the TIME_BAN marker; TransformVertical turns it into seconds. A
// vanishing kind without a case of its own gets the default row.
Vanishing VanishingOf(K kind) {
    switch (kind) {
        case K::BossBienHinh:
            return {0, 0, 4.0f, 2.0f, 1, false, false, 2.0f};
        case K::BossBienHinhBanGiua:
        case K::BossBienHinhBanGiuaBossBanhNo:
            return {0, 1, TIME_BAN, TIME_BAN, 1, false, false, TIME_BAN};
        case K::BossBienHinhBanGiuaBossBang:
            return {1, 1, TIME_BAN, TIME_BAN, 0, false, false, TIME_BAN};
        case K::BossBienHinh1:
            return {0, 0, TIME_BAN, TIME_BAN, 1, false, false, 2.0f};
        case K::BossBienHinhSkull:
        case K::BossBienHinhSkull1:
            return {1, 1, TIME_BAN, TIME_BAN, 1, true, false, 1.0f};
        default:
            return {0, 0, TIME_BAN, TIME_BAN, 1, false, true, 2.0f};  // VekoAiCapBienHinh*
    }
}

// The fixed fallback keeps the left or right choice of a volley working when there is no shooter.
Vec3 ShooterPosition() {
    const BallShooter* shooter = BallShooter::instance.get();
    return shooter ? shooter->transform().position() : Vec3(0.0f, -3.5f, 0.0f);
}

// An unset point matches nothing, so callers can test A, B and C without checking them first.
bool On(Vec3 at, const std::optional<Vec3>& point) {
    return point && engine::math::PositionsEqual(at, *point);
}

// Rounds to four decimals to keep the trace short and steady: 1.234567 becomes 1.2346. Depth is
// left out.
nlohmann::ordered_json Xy(Vec3 p) {
    return {std::round(p.x * 1e4) / 1e4, std::round(p.y * 1e4) / 1e4};
}

}  // namespace

// Registers only if `kind` is already set when this runs. A skeleton assigned beforehand is kept.
void BossMover::Awake() {
    if (kind == K::MoveLaser) moveLaser = this;
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

// Without a skeleton this does nothing, so a boss with no animation still moves and fires on the
// same timing.
void BossMover::Anim(int track, const char* name, bool loop) {
    if (engine::SkeletonAnimation* s = skeletonAnimation.get()) s->SetAnimation(track, name, loop);
}

// Adds "idle" behind what the track is playing, where Anim would replace it and cut a shot
// animation short.
void BossMover::QueueIdle(int track) {
    if (engine::SkeletonAnimation* s = skeletonAnimation.get())
        s->AddAnimation(track, "idle", true);
}

void BossMover::Moving(Vec3 to) {
    PlayTrace::Emit("bossMove", {{"boss", bossName},
                                 {"kind", KindName(BOSS_MOVE_NAMES, static_cast<int>(kind))},
                                 {"to", Xy(to)}});
}

// Two points alternate, A to B to A; three go round, A to B to C to A. All tests use the position
// read at the top, so a new target cannot trigger a second match. Between points nothing matches
// and the old target stays.
void BossMover::changeDirection() {
    const Vec3 at = transform().position();
    const Vec3 before = currentPos;
    // A three-point kind that was given no C falls back to the two-point rule.
    if (IsTwoPoint(kind) || !C) {
        if (On(at, B)) currentPos = *A;
        if (On(at, A)) currentPos = *B;
    } else {
        if (On(at, B)) currentPos = *C;
        if (On(at, C)) currentPos = *A;
        if (On(at, A)) currentPos = *B;
    }
    // Traces only a real change, so repeating the call at the same point adds no second record.
    if (!engine::math::PositionsEqual(before, currentPos)) Moving(currentPos);
}

void BossMover::Start() {
    engine::Transform& t = transform();
    if (IsPatrol(kind)) {
        Anim(kind == K::BossMoi ? 1 : 0, "idle", true);
        Sound::PlayEffect(Sound::Others::boss2xuathien);
        t.SetPosition(startPos);
        // Makes the patrol's target its own position. Update finds the first real target when
        // startPos lies on a point; from anywhere else the boss stays put.
        curPos = nexPos = startPos;
        return;
    }
    if (HasStartPos(kind)) {
        t.SetPosition(startPos);
        Anim(IsVanishing(kind) ? VanishingOf(kind).idleStartTrack : 0, "idle", true);
        // Picks the first target before the routine runs: with startPos on A, currentPos becomes
        // B. If startPos is on no point, the configured currentPos remains the first target.
        changeDirection();
        StartRoutine(IsVanishing(kind) ? TransformVertical() : WalkWithSalvos());
        return;
    }
    // Move, Move3: from the first target, at depth 0.
    t.SetPosition({currentPos.x, currentPos.y, 0.0f});
    // Any kind that gets here and is neither Move nor Move3 just idles at currentPos.
    Anim(kind == K::Move ? 1 : 0, "idle", true);
    if (kind == K::Move) StartRoutine(WalkAndShoot());
    if (kind == K::Move3) StartRoutine(WalkAndFreeze());
}

// On reaching a point, the next target is chosen and the first step towards it is made in the same
// frame, which is why patrols show no pause. The tests are chained, so if points coincide the
// first match wins, unlike in changeDirection.
void BossMover::Update() {
    if (!IsPatrol(kind)) return;
    const Vec3 at = transform().position();
    const Vec3 before = nexPos;
    if (C) {
        if (On(at, A)) {
            curPos = *A;
            nexPos = *B;
        } else if (On(at, B)) {
            curPos = *B;
            nexPos = *C;
        } else if (On(at, C)) {
            curPos = *C;
            nexPos = *A;
        }
    } else if (On(at, A)) {
        curPos = *A;
        nexPos = *B;
    } else if (On(at, B)) {
        curPos = *B;
        nexPos = *A;
    }
    if (!engine::math::PositionsEqual(before, nexPos)) Moving(nexPos);
    if (engine::math::PositionsEqual(at, nexPos)) return;
    // MoveTowards stops at the target instead of passing it, so the boss lands on the point and On
    // recognises it in the next frame. At speed 1 and 0.02 s a frame, a step is 0.02 units.
    transform().SetPosition(engine::math::MoveTowards(at, nexPos, speed * world().deltaTime()));
}

// A kind with no tracked manager counts as dead, just like one whose manager is gone or has no
// lives left. The false answer has a side effect: the boss keeps its x and y but moves to
// DEAD_DEPTH. Callers must end their routine on it.
bool BossMover::TrackedAlive() {
    const std::optional<BossManagerKind> tracked = TrackedManager(kind);
    const Boss* boss = tracked ? Boss::Instance(*tracked) : nullptr;
    if (boss != nullptr && boss->lives > 0) return true;
    if (boss == nullptr) engine::Log().debug("{}: its boss manager is gone", object().name());
    const Vec3 at = transform().position();
    transform().SetPosition({at.x, at.y, DEAD_DEPTH});
    engine::Log().debug("die");
    return false;
}

// TransformVertical makes the two calls as a pair around the jump and tests for death only outside
// that pair, so its early exits leave the canvas and colliders switched on.
void BossMover::SetAway(bool away) {
    away_ = away;
    if (engine::Object* canvas = bossCanvas.get()) canvas->SetActive(!away);
    // A boss that has vanished cannot be hit and does not stop balls.
    for (engine::Collider* c : object().GetComponents<engine::Collider>()) c->SetEnabled(!away);
}

// Strictly left: a boss straight above the shooter uses the right-hand shot.
bool BossMover::LeftOfShooter() const {
    return transform().position().x < ShooterPosition().x;
}

// Uses the first template with this role and places the shot relative to the boss's present
// position. A role without a template yields null and no trace record, so a boss can leave out
// shots. A lifetime of 0 sets no timed removal.
engine::Object* BossMover::Fire(std::string_view role, Vec3 offset, double lifetime) {
    for (const auto& [r, t] : templates) {
        if (r != role) continue;
        engine::Object& shot = world().Instantiate(t, transform().position() + offset);
        if (lifetime > 0.0) world().Destroy(shot, lifetime);
        PlayTrace::Emit("bossShot", {{"boss", bossName}, {"template", role}});
        return &shot;
    }
    return nullptr;
}

// Returns at once if the boss is already there. The wait in the loop hands control back to the
// frame between steps; without it the walk would finish within one frame.
engine::Routine BossMover::WalkTo(Vec3 target) {
    while (!engine::math::PositionsEqual(transform().position(), target)) {
        transform().SetPosition(
            engine::math::MoveTowards(transform().position(), target, speed * world().deltaTime()));
        co_await Wait(0.01);
    }
}

// Repeats a stay of `luotban` volleys, then a jump. For BossBienHinh with luotban 3, a stay takes
// 3 × (4 + 0.6) = 13.8 s, followed by 2 s away and 2 s appearing. Lives are checked again after
// the idle wait because the boss may have died during it.
engine::Routine BossMover::TransformVertical() {
    const Vanishing row = VanishingOf(kind);
    // Exact comparison works here because the rows hold the very same constant, not a computed
    // value.
    auto wait = [this](float w) { return static_cast<double>(w == TIME_BAN ? timeBan : w); };
    for (;;) {
        if (!TrackedAlive()) co_return;
        while (contTime < luotban) {
            Anim(row.idleTrack, "idle", true);
            co_await Wait(wait(row.idleWait));
            if (!TrackedAlive()) co_return;
            co_await Volley();
        }
        // Must come before the jump: the choice depends on the point the boss is still standing
        // on.
        changeDirection();
        Anim(1, "bienmat", false);
        SetAway(true);
        co_await Wait(wait(row.vanishWait));
        transform().SetPosition(currentPos);
        Anim(row.appearTrack, "hienra", false);
        if (row.appearThenIdle) Anim(row.appearTrack, "idle", true);
        if (row.queueIdle) QueueIdle(row.appearTrack);
        co_await Wait(wait(row.appearWait));
        // Comes after the appear wait, so the boss cannot be hit halfway through appearing.
        SetAway(false);
        contTime = 0.0f;
    }
}

// Counts the volley towards `contTime` before firing; TransformVertical's inner loop relies on
// this to end. The waits between animation and Fire let the shot leave partway through the
// movement.
engine::Routine BossMover::Volley() {
    contTime += 1.0f;
    switch (kind) {
        case K::BossBienHinh:
            Anim(0, "shoot", false);
            Sound::PlayEffect(Sound::Others::Trungcannon);
            co_await Wait(0.6);
            Fire("ballTemplate", {-0.5f, 0.5f, -5.0f});
            Anim(0, "idle", true);
            break;
        case K::BossBienHinhBanGiua:
        case K::BossBienHinhBanGiuaBossBang:
        case K::BossBienHinhBanGiuaBossBanhNo:
            Anim(1, "shoot", false);
            Sound::PlayEffect(Sound::Others::Trungcannon);
            co_await Wait(kind == K::BossBienHinhBanGiua ? 0.7 : 0.4);
            Fire("ballTemplate", {0.0f, 0.5f, 0.0f});
            Anim(1, "idle", true);
            break;
        case K::BossBienHinh1: {
            Sound::PlayEffect(Sound::Others::bossbienhinhban);
            // Read once before the wait, so animation and shot take the same side even if the
            // shooter crosses over meanwhile.
            const bool left = LeftOfShooter();
            Anim(1, left ? "shoott" : "shootp", false);
            QueueIdle(1);
            co_await Wait(0.5);
            Fire("ballBoss", left ? Vec3{-0.6f, -0.3f, -5.0f} : Vec3{0.5f, -0.3f, -3.0f}, 5.0);
            Anim(0, "idle", true);
            break;
        }
        case K::BossBienHinhSkull:
        case K::BossBienHinhSkull1: {
            Sound::PlayEffect(Sound::Others::bosstrum);
            const bool left = LeftOfShooter();
            Anim(1, left ? "shoott" : "shootp", false);
            QueueIdle(1);
            co_await Wait(0.3);
            // The two skull kinds differ only in shot height: 1.1 above the boss's position, or
            // level with it.
            const float h = kind == K::BossBienHinhSkull ? 1.1f : 0.0f;
            if (left)
                Fire("ballBossTrai", {-1.0f, h, -2.0f}, 5.0);
            else
                Fire("ballBossPhai", {1.0f, h, -2.0f}, 5.0);
            Anim(1, "idle", true);
            break;
        }
        default:
            co_await Salvo();
            break;
    }
}

// Cycles through `maxcount` paired shots and then one laser: with maxcount 2 it goes pair, pair,
// laser. `count` outlives the stay, so with luotban 2 the second stay opens with the laser. It
// leaves `contTime` alone; the caller counts.
engine::Routine BossMover::Salvo() {
    const bool veko1 = kind == K::VekoAiCapBienHinh1;
    // This kind has its own timings and a laser that fires twice, so both of its branches return
    // before the shared code.
    if (kind == K::VekoAiCapdingang1) {
        if (count < maxcount) {
            Sound::PlayEffect(Sound::Others::bosstrum);
            Anim(1, "shoot", false);
            QueueIdle(1);
            co_await Wait(0.3);
            Fire("ballBossTrai", {0.0f, 0.0f, -2.0f});
            co_await Wait(0.4);
            Anim(1, "shoot", false);
            QueueIdle(1);
            Fire("ballBossPhai", {0.0f, 0.0f, -5.0f});
            ++count;
            Anim(0, "idle", true);
            co_return;
        }
        // The looping warning gives the player one second before the laser.
        Anim(1, "caution", true);
        co_await Wait(1.0);
        Anim(1, "shoot", false);
        QueueIdle(1);
        co_await Wait(0.3);
        engine::Object* first = Fire("BanBallLaser", {0.0f, 0.0f, -2.0f});
        Fire("ballLaser", {0.0f, 0.0f, -2.0f});
        Sound::PlayEffect(Sound::Others::bosstrum);
        co_await Wait(0.5);
        Anim(1, "shoot", false);
        QueueIdle(1);
        co_await Wait(0.3);
        Fire("BanBallLaser", {0.0f, 0.0f, -2.0f});
        Fire("ballLaser", {0.0f, 0.0f, -2.0f});
        if (first != nullptr) world().Destroy(*first, 3.0);
        count = 0;
        co_await Wait(0.5);
        Anim(0, "idle", true);
        co_return;
    }
    const bool walking = kind == K::VekoAiCapdingang;
    if (count < maxcount) {
        Sound::PlayEffect(Sound::Others::bosstrum);
        Anim(1, "shoott", false);
        QueueIdle(1);
        co_await Wait(0.3);
        Fire("ballBossTrai", {-1.0f, 0.0f, -2.0f});
        // Gap between the left and right shot. A pair takes 0.3 + 3.0 = 3.3 s for the two slower
        // kinds and 0.3 + 1.2 = 1.5 s for the others.
        co_await Wait(walking ? 3.0 : veko1 ? 3.0 : 1.2);
        Anim(1, "shootp", false);
        QueueIdle(1);
        Fire("ballBossPhai", {1.0f, 0.0f, -5.0f});
        ++count;
        Anim(0, "idle", true);
        co_return;
    }
    Anim(1, "caution", true);
    co_await Wait(veko1 ? 1.5 : 1.0);
    Anim(1, "shoot", false);
    if (walking) QueueIdle(1);
    co_await Wait(0.3);
    // The walking kind fires a single template, removed after 3 s; the others fire two, with the 3
    // s limit on the first.
    if (walking) {
        Fire("ballLaser", {0.0f, 0.0f, -2.0f}, 3.0);
    } else {
        Fire("BanBallLaser", {0.0f, 1.0f, -2.0f}, 3.0);
        Fire("ballLaser", {0.0f, veko1 ? 0.0f : 1.1f, -2.0f});
    }
    Sound::PlayEffect(Sound::Others::bosstrum);
    count = 0;
    co_await Wait(0.5);
    Anim(0, "idle", true);
}

// Fires a stay's salvos, then walks. The tally is raised here because Salvo, unlike Volley, does
// not do it. The new target is picked after WalkTo returns, since changeDirection needs the boss
// on a point.
engine::Routine BossMover::WalkWithSalvos() {
    for (;;) {
        if (!TrackedAlive()) co_return;
        while (contTime < luotban) {
            Anim(1, "idle", true);
            co_await Wait(timeBan);
            if (!TrackedAlive()) co_return;
            contTime += 1.0f;
            co_await Salvo();
        }
        contTime = 0.0f;
        co_await WalkTo(currentPos);
        changeDirection();
    }
}

// Start puts the boss on currentPos, so it shoots at once and stands for 0.6 + 1.0 = 1.6 s. If
// currentPos is on none of the points, changeDirection finds nothing new and the boss keeps firing
// on the spot. Both branches wait, so the loop cannot hold up a frame.
engine::Routine BossMover::WalkAndShoot() {
    for (;;) {
        if (engine::math::PositionsEqual(transform().position(), currentPos)) {
            Anim(1, "shoot", false);
            Sound::PlayEffect(Sound::Others::Trungcannon);
            co_await Wait(0.6);
            Fire("ballTemplate", {-0.5f, 0.5f, -5.0f});
            co_await Wait(1.0);
            Anim(1, "idle", true);
            changeDirection();
        } else {
            transform().SetPosition(engine::math::MoveTowards(transform().position(), currentPos,
                                                              speed * world().deltaTime()));
            co_await Wait(0.01);
        }
    }
}

// Here `contTime` is a pause in seconds, not a tally, and must not be reset. A stop lasts 0.3 s
// plus that pause.
engine::Routine BossMover::WalkAndFreeze() {
    for (;;) {
        co_await WalkTo(currentPos);
        Anim(0, "shoot", false);
        Sound::PlayEffect(Sound::Others::bossbang);
        co_await Wait(0.3);
        Fire("iceTemplate", {0.0f, 0.0f, 0.0f});
        Anim(0, "idle", true);
        co_await Wait(contTime);
        Anim(0, "idle", true);
        changeDirection();
    }
}

// --- small movers ------------------------------------------------------------------------------

std::optional<std::size_t> MoveNgang::Choose(std::size_t candidates, int first, int pick) {
    if (candidates < 2) return std::nullopt;
    // Six candidates guarantee that indexes 4 and 5 exist. With 8 candidates, first 3 and pick 1,
    // the result is 4 + 1 = 5.
    if (first <= 5 && candidates >= 6) return static_cast<std::size_t>(4 + (pick % 2));
    if (candidates == 2) return 0;
    return static_cast<std::size_t>(pick) % (candidates - 1);
}

// Lists the balls index by index across the chains: chains a0 a1 and b0 give a0, b0, a1. Positions
// are copied once, so the flyer heads for where the ball was and does not follow it.
void MoveNgang::Start() {
    std::vector<engine::Vec3> candidates;
    const ShooterHost* host = ShooterHost::host.get();
    if (host != nullptr) {
        std::size_t longest = 0;
        for (const auto& chain : host->Chains())
            if (chain) longest = std::max(longest, chain->spheres.size());
        for (std::size_t i = 0; i < longest; ++i)
            for (const auto& chain : host->Chains())
                if (chain && i < chain->spheres.size() && chain->spheres[i])
                    candidates.push_back(chain->spheres[i]->transform().position());
    }
    engine::Random& random = world().random();
    const int first = random.Range(0, 10);
    const std::size_t n = candidates.size();
    // The ranges must mirror the branches of Choose: 0 or 1 for the early pair, otherwise 0 to n −
    // 2, which leaves out the last ball. Below three candidates there is nothing to draw.
    const int pick = first <= 5 && n >= 6 ? random.Range(0, 2)
                     : n >= 3             ? random.Range(0, static_cast<int>(n) - 1)
                                          : 0;
    if (const auto chosen = Choose(n, first, pick)) position = candidates[*chosen];
}

void MoveNgang::Update() {
    if (!position) return;  // nothing to fly to: it stays where it is
    const Vec3 at =
        engine::math::MoveTowards(transform().position(), *position, SPEED * world().deltaTime());
    transform().SetPosition(at);
    // A flyer whose target lies inside these bounds stops there and waits for a ball to touch it.
    if (std::abs(at.x) >= 3.0f || std::abs(at.y) >= 4.0f) world().Destroy(object());
}

void MoveNgang::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag("Sphere")) world().Destroy(object());
}

void CsRotate::Update() {
    const float degrees = 5.0f * world().deltaTime();
    // Multiplying on the right turns about the object's own axis; on the left it would be the
    // world's. A full turn takes 360 / 5 = 72 s.
    transform().SetRotation(transform().rotation() *
                            glm::angleAxis(glm::radians(degrees), engine::Vec3(0.0f, 1.0f, 0.0f)));
}

// Works in the late pass to override rotations made in Update, such as CsRotate's on the same
// object.
void DontRotate::LateUpdate() {
    transform().SetRotation(engine::kIdentity);
}

}  // namespace beadline
