/*
 * Runs boss attacks as chains of delayed callbacks: a turn plays an animation, schedules its shot,
 * then schedules the next turn, so the loop keeps itself going once Start has begun it. Shots on
 * this clock are created through Make, which places them relative to the shooter at the moment of
 * firing and traces them. The turning gun has no clock; a trigger contact calls Shoot, and the
 * bullet is then carried by a step that reschedules itself until it arrives. Objects are held by
 * references that may be empty when a callback runs, so they are looked up again and tested each
 * time.
 */
#include "bosses/shooters.h"

#include <optional>

#include "bosses/after.h"
#include "bosses/boss_movement.h"
#include "bosses/obstacles.h"
#include "bosses/projectiles.h"
#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "core/play_trace.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "shell/sound.h"

namespace beadline {

namespace {

using Others = Sound::Others;

// The offset is added along the world axes, whatever way the shooter is turned: from (2, 3, 0) an
// offset of (-0.6, -0.5, -5) gives (1.4, 2.5, -5). An unset template gives an empty reference and
// no trace event.
engine::Ref<engine::Object> Make(engine::Component& from, const engine::Template& t,
                                 engine::Vec3 offset, std::string_view by) {
    if (!t.build) return {};
    engine::World& world = from.world();
    engine::Object& o = world.Instantiate(t, from.transform().position() + offset);
    PlayTrace::Emit("attack", {{"by", by}, {"template", t.name}});
    return engine::Ref<engine::Object>(&o);
}

// Queues the looping idle behind the one-shot animation, so the track returns to idle without a
// timer of its own.
void PlayOnce(engine::SkeletonAnimation* s, int track, std::string_view animation) {
    if (s == nullptr) return;
    s->SetAnimation(track, animation, false);
    s->AddAnimation(track, "idle", true, 0.0f);
}

}  // namespace

// The kind is used as an index, so the names must stay in the order of the enum, and a new kind
// needs its name at the same position.
std::string_view StandAloneShooter::KindName(Kind k) {
    static constexpr std::string_view names[] = {
        "Ban", "Ban1", "BanSkull", "BanOGIua", "BanOGIua1", "ConBossBanOGiua", "SpriteBan"};
    return names[static_cast<int>(k)];
}

void StandAloneShooter::Start() {
    if (!boss) boss = GetComponent<engine::SkeletonAnimation>();
    if (kind == Kind::Ban)
        if (engine::Object* canvas = bossCanvas.get()) canvas->SetActive(true);
    // The spawner's interval is copied once, here. If no spawner is registered yet, the shooter
    // keeps its own `distance`.
    if (kind == Kind::BanOGIua)
        if (ConChanHienRa* spawner = ConChanHienRa::instance.get()) distance = spawner->distance;
    if (kind == Kind::BanOGIua1)
        if (HienThiConChanVekoDiNgang* spawner = HienThiConChanVekoDiNgang::instance.get())
            distance = spawner->distance;
    // Idle loops on track 0 while shots play on track 1, so a shot does not replace the base
    // animation.
    if (kind == Kind::BanOGIua || kind == Kind::BanOGIua1 || kind == Kind::ConBossBanOGiua)
        if (engine::SkeletonAnimation* s = boss.get()) s->SetAnimation(0, "idle", true);
    Turn();
}

// Without a picture the shooter's own position is tested. An equal x counts as right.
bool StandAloneShooter::ShootsLeft() const {
    const engine::SkeletonAnimation* s = boss.get();
    const float at = s != nullptr ? s->transform().position().x : transform().position().x;
    return at < Projectile::ShooterPosition().x;
}

void StandAloneShooter::Play(std::string_view animation) {
    PlayOnce(boss.get(), TRACK, animation);
}

// A negative `sound` plays nothing, and a `lifetime` of 0 schedules no removal.
void StandAloneShooter::Fire(double after, const engine::Template& shot, engine::Vec3 offset,
                             double lifetime, int sound) {
    // `shot` is captured by reference and read only when the timer fires, so callers must pass a
    // template that lives as long as the shooter, such as its own fields, and not a temporary.
    After(*this, after, [&shot, offset, lifetime, sound](StandAloneShooter& self) {
        engine::Ref<engine::Object> made = Make(self, shot, offset, KindName(self.kind));
        if (sound >= 0) Sound::PlayEffect(static_cast<Others>(sound));
        if (engine::Object* o = made.get(); o != nullptr && lifetime > 0.0)
            self.world().Destroy(*o, lifetime);
    });
}

// The shot and the next turn are both timed from the start of the turn, hence the sums. With
// `distance` 3, Ban fires at 0.5 s and turns again at 3.5 s.
void StandAloneShooter::Turn() {
    auto next = [](StandAloneShooter& s) { s.Turn(); };
    // A const int with a constant initialiser can be used in the nested lambda below without being
    // captured.
    const int trungcannon = static_cast<int>(Others::Trungcannon);
    switch (kind) {
        case Kind::Ban:
            Play("shoot");
            Fire(0.5, ballBoss, {-0.6f, -0.5f, -5.0f}, 0.0, -1);
            After(*this, 0.5 + distance, next);
            break;
        case Kind::Ban1: {
            // The side is tested once, so animation and offset agree even if the boss crosses the
            // cannon before the shot. The position the offset is added to is still read at firing
            // time.
            const bool left = ShootsLeft();
            Play(left ? "shoott" : "shootp");
            Fire(0.5, ballBoss,
                 left ? engine::Vec3{-0.6f, -0.3f, -5.0f} : engine::Vec3{0.5f, -0.3f, -5.0f},
                 SHOT_LIFETIME, static_cast<int>(Others::bossbienhinhban));
            After(*this, 0.5 + distance, next);
            break;
        }
        case Kind::BanSkull: {
            const bool left = ShootsLeft();
            Play(left ? "shoott" : "shootp");
            // Both branches are fields of the same type, so the choice yields a reference to the
            // field itself, as Fire's captured reference requires.
            Fire(0.3, left ? ballBossTrai : ballBossPhai,
                 left ? engine::Vec3{-1.0f, 0.0f, -2.0f} : engine::Vec3{1.0f, 0.0f, -2.0f},
                 SHOT_LIFETIME, static_cast<int>(Others::bosstrum));
            After(*this, 0.3 + distance, next);
            break;
        }
        case Kind::BanOGIua:
        case Kind::BanOGIua1:
        case Kind::ConBossBanOGiua: {
            const double wait = kind == Kind::BanOGIua1
                                    ? static_cast<double>(world().random().Range(0.0f, distance))
                                    : static_cast<double>(distance);
            const engine::Vec3 offset = kind == Kind::BanOGIua    ? engine::Vec3{0.0f}
                                        : kind == Kind::BanOGIua1 ? engine::Vec3{0.0f, 0.0f, 1.5f}
                                                                  : engine::Vec3{0.0f, 0.0f, -3.0f};
            // `distance` counts twice in a cycle, before the animation and after the shot. With 3
            // s, BanOGIua plays at 3, fires at 3.4 and turns again at 6.4; BanOGIua1 drawing a
            // wait of 1 plays at 1, fires at 1.4 and turns again at 4.4.
            After(*this, wait, [offset](StandAloneShooter& s) {
                s.Play("shoot");
                s.Fire(0.4, s.ballBoss, offset, 0.0, trungcannon);
                After(s, 0.4 + s.distance, [](StandAloneShooter& t) { t.Turn(); });
            });
            break;
        }
        // Fixed times, independent of `distance`: shots come at 4 s, 15 s, 26 s and so on.
        case Kind::SpriteBan:
            Fire(4.0, ballBoss, {-0.1f, -0.1f, 0.0f}, 0.0, -1);
            After(*this, 4.0 + 7.0, next);
            break;
    }
}

// --- top shooters ------------------------------------------------------------------------------

void TopShooter::Start() {
    if (!boss) boss = GetComponent<engine::SkeletonAnimation>();
    Turn();
}

void TopShooter::Turn() {
    // With `maxcount` 2 the order is pair, pair, laser; Laser sets `count` back to 0. A `maxcount`
    // of 0 gives lasers only.
    if (count < maxcount)
        SkullPair();
    else
        Laser();
}

void TopShooter::SkullPair() {
    const bool two = kind == Kind::BanOTren2;
    const engine::Vec3 left =
        two ? engine::Vec3{-1.0f, 0.0f, -2.0f} : engine::Vec3{0.5f, 0.0f, 0.0f};
    const engine::Vec3 right =
        two ? engine::Vec3{1.0f, 0.0f, -2.0f} : engine::Vec3{-0.5f, 0.0f, 0.0f};
    const std::string_view by = two ? "BanOTren2" : "BanOTren3";
    PlayOnce(boss.get(), 1, "shoott");
    // The left skull leaves at 0.3 s and the right one at 1.5 s. With `distance` 2 the next turn
    // follows 4 s later, at 5.5 s.
    After(*this, 0.3, [left, right, by](TopShooter& s) {
        engine::Ref<engine::Object> a = Make(s, s.ballBossTrai, left, by);
        After(s, 1.2, [a, right, by](TopShooter& t) {
            PlayOnce(t.boss.get(), 1, "shootp");
            engine::Ref<engine::Object> b = Make(t, t.ballBossPhai, right, by);
            Sound::PlayEffect(Others::bosstrum);
            Sound::PlayEffect(Others::bosstrum);
            // Both lifetimes start at the second shot, so the first skull may last 6.2 s in all.
            // One that is already gone is skipped.
            for (const engine::Ref<engine::Object>& o : {a, b})
                if (engine::Object* p = o.get()) t.world().Destroy(*p, SKULL_LIFETIME);
            ++t.count;
            After(t, 2.0 * t.distance, [](TopShooter& u) { u.Turn(); });
        });
    });
}

float* TopShooter::PatrolSpeed() {
    BossMover* patrol = BossMover::moveLaser.get();
    return patrol != nullptr ? &patrol->speed : nullptr;
}

void TopShooter::Laser() {
    const bool two = kind == Kind::BanOTren2;
    const float laserSpeed = two ? 0.0f : 4.0f;
    if (float* speed = PatrolSpeed()) {
        // The patrol's own speed is kept in `temp` until the laser is out. One slot is enough,
        // because this shooter restores it before its next turn.
        temp = *speed;
        *speed = laserSpeed;
    }
    if (engine::SkeletonAnimation* s = boss.get()) s->SetAnimation(1, "caution", true);
    // From the caution at 0 s, "shoot" plays at 1.0, the laser is made at 1.3, the patrol speed
    // returns at 1.8, and with `distance` 2 the next turn comes at 9.3.
    After(*this, 1.0, [two](TopShooter& s) {
        if (engine::SkeletonAnimation* skel = s.boss.get()) skel->SetAnimation(1, "shoot", false);
        After(s, 0.3, [two](TopShooter& t) {
            const std::string_view by = two ? "BanOTren2" : "BanOTren3";
            const engine::Vec3 launcher =
                two ? engine::Vec3{0.0f, 1.0f, -2.0f} : engine::Vec3{0.0f};
            const engine::Vec3 laser = two ? engine::Vec3{0.0f, 0.0f, -2.0f} : engine::Vec3{0.0f};
            if (engine::Object* l = Make(t, t.BanBallLaser, launcher, by).get())
                t.world().Destroy(*l, LAUNCHER_LIFETIME);
            Make(t, t.ballLaser, laser, by);
            if (two) Sound::PlayEffect(Others::bosstrum);
            t.count = 0;
            After(t, 0.5, [](TopShooter& u) {
                // The patrol is looked up again instead of keeping the earlier pointer, since it
                // may have gone in the meantime.
                if (float* speed = PatrolSpeed()) *speed = u.temp;
                if (engine::SkeletonAnimation* skel = u.boss.get())
                    skel->AddAnimation(1, "idle", true, 0.0f);
            });
            After(t, 6.0 + t.distance, [](TopShooter& u) { u.Turn(); });
        });
    });
}

// --- the turning gun ---------------------------------------------------------------------------

void QuaySung::Shoot() {
    const engine::SkeletonAnimation* picture = skeletonAnimation.get();
    const engine::Vec3 from =
        picture != nullptr ? picture->transform().position() : transform().position();
    const engine::Vec3 d = engine::math::Normalized(touchPoint - from);
    // The stored direction points away from the target, so turning +Y onto it makes the gun's -Y
    // side face the target. A target straight below gives (0, 1, 0) and no rotation.
    currentDirection = -d;
    transform().SetRotation(engine::math::FromToRotation({0.0f, 1.0f, 0.0f}, currentDirection));
    engine::Log().debug("Tam {} {}", transform().position().x, transform().position().y);
    if (engine::SkeletonAnimation* s = skeletonAnimation.get()) s->SetAnimation(0, "shoot", false);
    Sound::PlayEffect(Others::Bomtime);
    const engine::Object* muzzle = duoisung.get();
    const engine::Vec3 at =
        (muzzle != nullptr ? muzzle->transform().position() : transform().position()) +
        engine::Vec3{0.0f, 0.0f, -4.0f};
    // Without a bullet template the gun still turns, animates and sounds, but nothing flies.
    if (!bullet.build) return;
    engine::Object& shot = world().Instantiate(bullet, at);
    PlayTrace::Emit("attack", {{"by", "QuaySung"}, {"template", bullet.name}});
    engine::Ref<engine::Object> ref(&shot);
    // Every 0.01 s the bullet moves on by a frame's flight, so it flies at `speed` a frame.
    // The pending timer holds the step; the step itself only a weak reference, so a shot cut
    // short (the level ends, the bullet is destroyed) frees it with its timer.
    auto step = std::make_shared<std::function<void(QuaySung&)>>();
    *step = [ref, weak = std::weak_ptr<std::function<void(QuaySung&)>>(step)](QuaySung& gun) {
        engine::Object* b = ref.get();
        if (b == nullptr) return;
        engine::Transform& t = b->transform();
        // The target is read from the gun at each step, so bullets already in flight bend towards
        // a changed `touchPoint`. Keeping the bullet's own z confines the flight to its plane.
        engine::Vec3 to = gun.touchPoint;
        to.z = t.position().z;
        t.SetPosition(
            engine::math::MoveTowards(t.position(), to, gun.speed * gun.world().deltaTime()));
        // MoveTowards stops at the target instead of passing it, so this test is met on arrival.
        // Returning without a new timer ends the flight.
        if (engine::math::PositionsEqual(t.position(), to)) {
            gun.world().Destroy(*b);
            if (engine::SkeletonAnimation* s = gun.skeletonAnimation.get())
                s->AddAnimation(0, "idle", true, 0.0f);
            return;
        }
        // The lock succeeds because the caller still owns the function: Shoot on the first step,
        // the timer's closure on later ones.
        After(gun, 0.01, [next = weak.lock()](QuaySung& g) {
            if (next && *next) (*next)(g);
        });
    };
    (*step)(*this);
}

void VaChamBong::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("Sphere")) return;
    const auto* ball = other.object().GetComponent<Sphere>();
    // Balls without a controller, or in a state other than Moving, such as joining ones, do not
    // fire the gun.
    if (ball == nullptr || !ball->controller || ball->status != Sphere::Status::Moving) return;
    if (ball->type == Sphere::Type::Pusher || ball->type == Sphere::Type::Hidden ||
        ball->type == Sphere::Type::Black)
        return;
    if (QuaySung* gun = sung.get()) gun->Shoot();
}

void Fireer::Update() {
    engine::Object* f = fire.get();
    if (f == nullptr) return;
    const float level = Projectile::ShooterPosition().y;
    const engine::Vec3 p = f->transform().position();
    // x is kept, but z becomes 0 whenever the height is corrected.
    if (p.y != level) f->transform().SetPosition({p.x, level, 0.0f});
}

}  // namespace beadline
