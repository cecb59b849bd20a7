/*
 * Lets hits and on-screen buttons act on the shared BallShooter. Cannon turns the tag of whatever
 * touches it into a slowdown or a stop in firing, and timed tasks restore the shooter's tocBan and
 * canShoot afterwards. MoveCannon reveals the buttons after a delay and maps the arrow keys to
 * them, while MoveCannonButton puts the shooter where its button stands. The shooter must exist
 * before Cannon starts, or the opening block and the saved speed are both skipped.
 */
#include "shooter/cannon.h"

#include <string>

#include "core/play_trace.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "shell/get_canon_data.h"
#include "shell/sound.h"
#include "shooter/ball_shooter.h"
#include "shooter/ui_event.h"

namespace beadline {

engine::Ref<MoveCannonLeft> MoveCannonLeft::instance;
engine::Ref<MoveCannonRight> MoveCannonRight::instance;

namespace {

// Adds the stage number to the name: "idle" at stage 2 becomes "idle2", the same scheme
// BallShooter uses for its shots.
std::string Staged(std::string_view animation) {
    return std::string(animation) + std::to_string(GetCanonData::i);
}

void Trace(std::string_view effect, double until) {
    PlayTrace::Emit("cannonEffect", {{"effect", effect}, {"until", until}});
}

// Each restore is its own timed task of the Cannon: none cancels another.
void AllowShootingAfter(Cannon& cannon, double delay) {
    engine::Timer::Schedule(cannon, delay, [] {
        if (BallShooter* shooter = BallShooter::instance.get()) shooter->canShoot = true;
        Trace("ready", engine::World::Current().time());
    });
}

}  // namespace

void Cannon::Awake() {
    // A collider of any shape already on the object is kept; the circle is added only when there
    // is none.
    if (GetComponent<engine::Collider>() == nullptr)
        object().AddComponent<engine::CircleCollider>(RADIUS);
}

void Cannon::Start() {
    BallShooter* shooter = BallShooter::instance.get();
    if (shooter == nullptr) return;
    shooter->canShoot = false;
    // The normal speed is saved here and not at the hit. A second hit during a slowdown would
    // otherwise save SLOW_FACTOR as normal, and the cannon would stay slow.
    iSpeed = shooter->tocBan;
    Trace("blocked", world().time() + START_BLOCK_TIME);
    AllowShootingAfter(*this, START_BLOCK_TIME);
}

void Cannon::OnTriggerEnter(engine::Collider& other) {
    OnHit(other.object().tag());
}

void Cannon::PlayHit(std::string_view animation) {
    BallShooter* shooter = BallShooter::instance.get();
    if (shooter == nullptr) return;
    if (engine::SkeletonAnimation* skeleton = shooter->skeletonAnimation.get()) {
        // Uses the same track as the shot, so a hit replaces a shot animation still playing; the
        // looping idle follows once the hit animation is done.
        skeleton->SetAnimation(BallShooter::SHOOT_TRACK, Staged(animation), false);
        skeleton->AddAnimation(BallShooter::SHOOT_TRACK, Staged("idle"), true, 0.0f);
    }
}

void Cannon::OnHit(std::string_view tag) {
    BallShooter* shooter = BallShooter::instance.get();
    if (shooter == nullptr) return;
    const double now = world().time();
    if (tag == "Ball") {
        shooter->tocBan = SLOW_FACTOR;
        PlayHit("dongbang");
        Trace("slowed", now + SLOW_TIME);
        AllowShootingAfter(*this, SLOW_BLOCK_TIME);
        const float speed = iSpeed;
        // The task carries its own copy of the speed and looks the shooter up again when it runs,
        // because the one that was hit may be gone by then.
        engine::Timer::Schedule(*this, SLOW_TIME, [speed] {
            if (BallShooter* s = BallShooter::instance.get()) s->tocBan = speed;
            Trace("speed", engine::World::Current().time());
        });
    } else if (tag == "Ball1") {
        shooter->canShoot = false;
        PlayHit("dongbang");
        Trace("frozen", now + FROZEN_TIME);
        AllowShootingAfter(*this, FROZEN_TIME);
    } else if (tag == "BallLaser") {
        shooter->canShoot = false;
        PlayHit("cantshoot");
        Trace("blocked", now + BLOCKED_TIME);
        AllowShootingAfter(*this, BLOCKED_TIME);
    } else {
        // An unknown tag leaves here, so the sound below plays only for the three tags handled
        // above.
        return;
    }
    Sound::PlayEffect(Sound::Others::cannonxuathien);
}

void MoveCannon::Start() {
    if (engine::Object* o = a.get()) o->SetActive(false);
    if (engine::Object* o = c.get()) o->SetActive(false);
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.get()) {
        skeleton->SetAnimation(BallShooter::SHOOT_TRACK, Staged("begin"), false);
        skeleton->AddAnimation(BallShooter::SHOOT_TRACK, Staged("idle"), true, 0.0f);
    }
    // The reference is tested when the timer fires, since this component may be destroyed during
    // the wait.
    engine::Timer::Schedule(object(), SHOW_BUTTONS_TIME, [self = engine::Ref<MoveCannon>(this)] {
        if (!self) return;
        if (engine::Object* o = self->a.get()) o->SetActive(true);
        if (engine::Object* o = self->c.get()) o->SetActive(true);
    });
}

void MoveCannon::Update() {
    // The arrow keys press the buttons, once they show.
    const int arrow = world().input().arrowPressed();
    if (arrow < 0) {
        if (MoveCannonLeft* left = MoveCannonLeft::instance.get())
            if (left->object().activeInHierarchy()) left->MoveStart();
    } else if (arrow > 0) {
        if (MoveCannonRight* right = MoveCannonRight::instance.get())
            if (right->object().activeInHierarchy()) right->MoveStart2();
    }
}

void MoveCannonButton::Start() {
    if (engine::Button* b = btn.get()) clickId_ = b->onClick.Add(*this, [this] { Move(); });
}

void MoveCannonButton::OnDestroy() {
    // The click handler captures this component, so it is taken off the button before the
    // component goes.
    if (engine::Button* b = btn.get()) b->onClick.Remove(clickId_);
}

void MoveCannonButton::Update() {
    UIEvent::Follow(*this);  // the button stays on its object's point of the screen
}

void MoveCannonButton::Move() {
    BallShooter* shooter = BallShooter::instance.get();
    const engine::Button* b = btn.get();
    if (shooter == nullptr || b == nullptr) return;
    engine::Vec3 at = b->transform().position();
    // Only x and y come from the button; the shooter keeps its own depth. A button at (3, -4, 9)
    // and a shooter at z = 0 give (3, -4, 0).
    at.z = shooter->transform().position().z;
    // Pressing the button of the place already taken does nothing and leaves no move in the trace.
    if (at == shooter->transform().position()) return;
    shooter->transform().SetPosition(at);
    PlayTrace::Emit("cannonMove", {{"x", at.x}, {"y", at.y}});
}

}  // namespace beadline
