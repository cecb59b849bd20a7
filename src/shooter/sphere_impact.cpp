/*
 * Routes whatever a ball touches to the rule for it and keeps the flight bookkeeping in step.
 * OnContact tries balls first, then registered tag handlers, then shields and field objects.
 * OnSphere passes a fired ball's hit on to OnImpact, which picks a special rule or falls back to
 * Insert, and leaves contacts of balls not in flight to ChainContacts. The mark in the ball's `y`
 * is shared by these paths, so one flight is ended once however many rules run.
 */
#include "shooter/sphere_impact.h"

#include <utility>
#include <vector>

#include "chain/chain_contacts.h"
#include "chain/effects.h"
#include "chain/khien_ball.h"
#include "chain/mono_utils.h"
#include "chain/pusher.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "core/level_score.h"
#include "core/play_trace.h"
#include "engine/collider.h"
#include "engine/world.h"
#include "shell/sound.h"
#include "shell/utils.h"
#include "shooter/ball_shooter.h"
#include "shooter/insert_side.h"
#include "shooter/item.h"
#include "shooter/power_balls.h"
#include "shooter/score_number.h"
#include "shooter/timer_countdown.h"

namespace beadline {

namespace {

// `y` is the impact logic's scratch field: 1 once the ball's flight entry has been removed.
constexpr int FLIGHT_ENDED = 1;
constexpr double SHIELD_EFFECT_TIME = 3.0;
constexpr double BONUS_TIME_EFFECT_TIME = 2.0;
constexpr double OBSTACLE_EFFECT_TIME = 2.0;
constexpr int MAX_BONUS_SECONDS = 4;

// A function-local static is built on first use, so handlers can be registered even during the
// static initialisation of other files.
std::vector<std::pair<std::string, SphereImpact::TagHandler>>& Handlers() {
    static std::vector<std::pair<std::string, SphereImpact::TagHandler>> handlers;
    return handlers;
}

// The result points into the handler vector and is valid only until SetTagHandler adds an entry or
// ClearTagHandlers empties it.
const SphereImpact::TagHandler* FindHandler(std::string_view tag) {
    for (const auto& [t, h] : Handlers())
        if (t == tag) return &h;
    return nullptr;
}

bool IsFlying(const Sphere& ball) {
    return ball.status == Sphere::Status::Flying;
}

void DestroyObject(engine::Object& o) {
    o.world().Destroy(o);
}

}  // namespace

void SphereImpact::SetTagHandler(std::string tag, TagHandler handler) {
    for (auto& [t, h] : Handlers())
        if (t == tag) {
            h = std::move(handler);
            return;
        }
    Handlers().emplace_back(std::move(tag), std::move(handler));
}

void SphereImpact::ClearTagHandlers() {
    Handlers().clear();
}

// The mark turns repeated calls into no-ops: a laser that strikes three balls gives up one flight
// entry, not three.
void SphereImpact::EndFlying(Sphere& ball) {
    if (ball.y == FLIGHT_ENDED) return;
    ball.y = FLIGHT_ENDED;
    GameState::EndFlying();
}

void SphereImpact::EndFlight(Sphere& ball) {
    EndFlying(ball);
    if (engine::Object* shadow = ball.shadow.get()) DestroyObject(*shadow);
    ball.shadow.Reset();
}

// The order matters. A touched object tagged "Sphere" never reaches the tag handlers, and a
// registered handler takes precedence over the built-in field rules for the same tag.
void SphereImpact::OnContact(Sphere& ball, engine::Object& touched) {
    if (touched.CompareTag("Sphere")) {
        if (auto* other = touched.GetComponent<Sphere>()) OnSphere(ball, *other);
        return;
    }
    // Looked up before the flight check, so handlers also run for chain balls; a handler meant for
    // one state only has to test the status itself.
    if (const TagHandler* h = FindHandler(touched.tag())) {
        (*h)(ball, touched);
        return;
    }
    if (!IsFlying(ball)) return;
    if (touched.CompareTag("Shield"))
        OnShield(ball, touched);
    else
        OnFieldObject(ball, touched);
}

void SphereImpact::OnFieldObject(Sphere& ball, engine::Object& touched) {
    const std::string& tag = touched.tag();
    MonoUtils* utils = MonoUtils::instance.get();
    if (tag == "Item") {
        // The ball's side of the contact decides, whichever side the trigger stage calls first:
        // the item still sees the ball in flight.
        EndFlight(ball);
        if (auto* item = touched.GetComponent<Item>()) item->DoTask(ball);
        ball.Explode(ball);
    } else if (tag == "BallTime") {
        EndFlight(ball);
        DestroyObject(touched);
        // Saved before the ball explodes, because the effect is spawned afterwards.
        const engine::Vec3 at = ball.position();
        ball.Explode(ball);
        const int n = ball.world().random().Range(1, MAX_BONUS_SECONDS + 1);
        if (TimerCountdown* timer = TimerCountdown::instance.get()) timer->timed += n;
        PlayTrace::Emit("pickup", {{"kind", "time"}, {"seconds", n}});
        // The list holds one effect per number of seconds: n = 3 uses entry 2. If the list is too
        // short the seconds are still added, just without an effect.
        if (utils != nullptr && n - 1 < static_cast<int>(utils->time.size()))
            Effects::Spawn(utils->time[static_cast<std::size_t>(n - 1)], at,
                           BONUS_TIME_EFFECT_TIME);
    } else if (tag == "ItemBoomb") {
        EndFlight(ball);
        if (BallShooter* shooter = BallShooter::instance.get()) shooter->CreateThunder();
        DestroyObject(touched);
        ball.Explode(ball);
    } else if (tag == "Ball1") {
        EndFlight(ball);
        DestroyObject(touched);
        ball.Explode(ball);
    } else if (tag == "vatcan" || tag == "BallThuong") {
        EndFlight(ball);
        const engine::Vec3 at = touched.transform().position();
        // The two tags differ in that "vatcan" is hidden at once and in how long the explosion
        // effect stays.
        const bool hide = tag == "vatcan";
        if (hide) touched.SetActive(false);
        if (utils != nullptr)
            Effects::Spawn(utils->bombExplosion, at,
                           hide ? OBSTACLE_EFFECT_TIME : MonoUtils::EFFECT_TIME);
        Sound::PlayEffect(Sound::Others::Explosion);
        DestroyObject(touched);
        ball.Explode(ball);
    }
}

void SphereImpact::OnShield(Sphere& ball, engine::Object& shield) {
    const auto* khien = shield.GetComponent<KhienBall>();
    // The two types are compared by number, and only for normal balls, so a special ball cannot
    // match a shield through its numeric value.
    const bool sameColour = khien != nullptr && Utils::IsNormalBall(ball.type) &&
                            static_cast<int>(khien->type) == static_cast<int>(ball.type);
    EndFlight(ball);
    // A mismatch costs the player the ball and leaves the shield standing, without a score.
    if (!sameColour) {
        ball.Explode(ball);
        return;
    }
    Sound::PlayEffect(Sound::Others::Match);
    const engine::Vec3 at = ball.position();
    ball.Explode(ball);
    if (MonoUtils* utils = MonoUtils::instance.get())
        Effects::Spawn(utils->effectShield, at, SHIELD_EFFECT_TIME);
    DestroyObject(shield);
    LevelScore::Award(SphereController::attacks.pointShield);
}

void SphereImpact::OnSphere(Sphere& ball, Sphere& other) {
    // The path runner is in no chain: a ball it touches (on a path that crosses itself, or a
    // shot) must neither join it nor link to it.
    if (ball.type == Sphere::Type::Trace || other.type == Sphere::Type::Trace) return;
    if (IsFlying(ball)) {
        // Only balls moving in a chain can be struck; two balls in flight, or one that is still
        // joining, ignore each other.
        if (other.status != Sphere::Status::Moving) return;
        ball.controller = other.controller;
        // The ice is broken before the rule is chosen, so this happens even for a thunder ball
        // that then passes through.
        if (other.iceLayer > 0) other.BreakIce();
        // A pusher cannot be struck like an ordinary ball. It is only remembered, for Insert to
        // consult if the shot goes on to hit a chain ball.
        if (other.type == Sphere::Type::Pusher)
            ball.touchedPusher = &other;  // flies on into the chain
        else
            OnImpact(ball, other);
        return;
    }
    ChainContacts::OnSphere(ball, other);
}

// The first matching test wins, so the order sets the priorities. Ghosts come before thunder, so a
// thunder ball removes a ghost although it passes through everything else that reaches this point.
// Timed bombs come after ultimate and fire but before the rest, so a laser striking a timed bomb
// is used up by OnTimedBomb instead of piercing it.
void SphereImpact::OnImpact(Sphere& ball, Sphere& hit) {
    using T = Sphere::Type;
    if (ball.type == T::Bomb)
        SpecialBalls::OnBomb(ball, hit);
    else if (hit.type == T::Ghost)
        SpecialBalls::OnGhost(ball, hit);
    else if (ball.type == T::Thunder)
        return;  // passes through the chain
    else if (ball.type == T::Ultimate)
        SpecialBalls::OnUltimate(ball, hit);
    else if (ball.type == T::Fire)
        SpecialBalls::OnFire(ball, hit);
    else if (hit.type == T::BombTime)
        SpecialBalls::OnTimedBomb(ball, hit);
    else if (ball.type == T::Color)
        SpecialBalls::OnColor(ball, hit);
    else if (ball.type == T::Arrow || ball.type == T::Laser)
        SpecialBalls::OnPiercing(ball, hit);
    else
        Insert(ball, hit);
}

// Ends the flight, finds the two candidate places beside `hit`, lets InsertSideChoice pick one
// from the ball's position and direction, and then enters the ball in the chain. Without a chain
// the joint links are still set, but nothing is inserted.
void SphereImpact::Insert(Sphere& ball, Sphere& hit) {
    Sound::PlayEffect(Sound::Others::Hit);
    EndFlying(ball);
    ball.BeginJoining();
    SphereController* chain = hit.controller.get();
    ball.controller = chain;

    int pathIndex = 0;
    std::optional<engine::Vec3> front = ball.GetPosition(hit, 1, INSERT_OFFSET, pathIndex);
    std::optional<engine::Vec3> back = ball.GetPosition(hit, -1, INSERT_OFFSET, pathIndex);
    // If the path yields no point on either side, both are replaced by points on the straight line
    // towards the destination of `hit`, so that the two remain comparable.
    if (!front || !back) {
        const engine::Vec3 to = hit.destination() - hit.position();
        const float length = glm::length(to);
        // For `hit` at (0, 0) heading to (3, 0) the direction is (1, 0), which puts the points one
        // INSERT_OFFSET to each side. A ball already at its destination gets a zero direction, and
        // both points fall on its centre.
        const engine::Vec3 d = length <= DIRECTION_EPSILON ? engine::Vec3{0.0f} : to / length;
        front = hit.position() + INSERT_OFFSET * d;
        back = hit.position() - INSERT_OFFSET * d;
    }
    const int index = chain != nullptr ? chain->IndexOf(hit) : -1;
    if (InsertSideChoice::Choose(ball.position(), ball.flyingDirection, *front, *back) ==
        InsertSide::Front) {
        ball.jointLeader = hit.leader();
        ball.jointFollower = &hit;
        if (chain != nullptr) chain->Insert(ball, index);
    } else {
        ball.jointLeader = &hit;
        ball.jointFollower = hit.follower();
        if (chain != nullptr) chain->Insert(ball, index + 1);
    }
    ball.PushHeadToJoin();
    ball.beginJointTime = ball.world().time();
    // Inserted at the very back of a wave: it takes over from the pusher it touched.
    if (!ball.jointLeader && ball.touchedPusher) ball.pendingReplacingPusher = true;
}

void SphereImpact::OnContactEnd(Sphere& ball, engine::Object& touched) {
    // The pusher is forgotten only while the ball is still flying, so a shot that brushed past one
    // and left it is not treated as touching it. Once the ball is out of the Flying state, the
    // record stays.
    if (!IsFlying(ball) || !touched.CompareTag("Sphere")) return;
    const auto* other = touched.GetComponent<Sphere>();
    if (other != nullptr && other->type == Sphere::Type::Pusher) ball.touchedPusher.Reset();
}

}  // namespace beadline
