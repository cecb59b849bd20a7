/*
 * Flies the bosses' projectiles through one life cycle. Equip gives an object its tag, collider
 * and component; Start then notes the cannon's place and lets Begin prepare the kind. Each Update
 * calls Fly and then Gone, while touches arrive through OnTriggerEnter. The removed_ flag is
 * shared by these ways out, so a projectile ends once, with one reason traced. Kinds differ by
 * overriding these hooks, and homing and steered kinds aim at a point fixed at the start rather
 * than following it.
 */
#include "bosses/projectiles.h"

#include "bosses/boss_sequence.h"

#include <algorithm>

#include "chain/effects.h"
#include "chain/mono_utils.h"
#include "chain/sphere.h"
#include "core/field_objects.h"
#include "core/field_settings.h"
#include "core/play_trace.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/world.h"
#include "shooter/ball_shooter.h"

namespace beadline {

namespace {

constexpr engine::Vec3 FORWARD{0.0f, 0.0f, 1.0f};
constexpr float SPIN_DEGREES = 1.0f;  // a second, about the forward axis
constexpr float BOX_X = 3.0f, BOX_Y = 4.0f;

}  // namespace

engine::Vec3 Projectile::ShooterPosition() {
    if (BallShooter* shooter = BallShooter::instance.get()) {
        if (UIEvent* ui = shooter->uiEvent.get()) return ui->transform().position();
        return shooter->transform().position();
    }
    return engine::Vec3{0.0f};
}

void Projectile::Emit(std::string_view what) {
    if (!PlayTrace::enabled()) return;
    const engine::Vec3 p = transform().position();
    PlayTrace::Emit(
        "projectile",
        {{"kind", kindName()}, {"what", what}, {"tag", object().tag()}, {"x", p.x}, {"y", p.y}});
}

void Projectile::Start() {
    const engine::Vec3 at = ShooterPosition();
    // Set before Begin, which may change z, and before started_ lets Update fly. The removal tests
    // and most hit effects use this place later, even after the cannon has moved.
    x = at.x;
    y = at.y;
    z = 0.0f;
    Begin();
    started_ = true;
    Emit("fired");
}

void Projectile::Update() {
    if (!started_ || removed_) return;
    Fly(world().deltaTime());
    if (Gone()) Remove("gone");
}

void Projectile::Remove(std::string_view why) {
    // Both a touch and the Gone test can lead here, so the flag limits it to one trace event and
    // one Destroy.
    if (removed_) return;
    removed_ = true;
    Emit(why);
    world().Destroy(object());
}

void Projectile::OnCannon() {
    Effects::Spawn(CryEmo, {x, y, -1.0f}, HIT_EFFECT_TIME);
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (removed_) return;
    engine::Object& o = other.object();
    if (o.CompareTag("Cannon")) {
        OnCannon();
        Remove("cannon");
        return;
    }
    // A flying ball strikes down what the impact rules let it (the impact code removes it).
    if (object().CompareTag("Ball1") && o.CompareTag("Sphere"))
        if (const auto* ball = o.GetComponent<Sphere>();
            ball != nullptr && ball->status == Sphere::Status::Flying) {
            // Set directly, as Remove would also destroy the object. The flag stops its flight and
            // further touches until the impact code takes it away.
            removed_ = true;
            Emit("struck");
        }
}

// --- homing balls ------------------------------------------------------------------------------

void HomingBall::Begin() {
    if (AimsAtShooterDepth()) z = ShooterPosition().z;
}

void HomingBall::Fly(float dt) {
    engine::Transform& t = transform();
    // MoveTowards stops on the target instead of passing it, which lets Gone compare heights for
    // equality.
    t.SetPosition(engine::math::MoveTowards(t.position(), target(), speed * dt));
    if (Spins()) t.SetRotation(t.rotation() * engine::math::AngleAxis(SPIN_DEGREES * dt, FORWARD));
}

bool HomingBall::Gone() const {
    const float h = transform().position().y;
    // At-or-below removes a ball that starts under its target on its first Update. The equality
    // test lets such a ball climb to the target first.
    return RemovedAtOrBelow() ? h <= y : h == y;
}

void HomingBall::OnCannon() {
    Effects::Spawn(CryEmo, EffectPlace(), EffectTime());
    if (kindName() == "Ball" || kindName() == "Ball1") {
        const BallShooter* shooter = BallShooter::instance.get();
        engine::Log().debug("Va Cham voi Canon {}", shooter != nullptr ? shooter->tocBan : 0.0f);
    }
}

void HomingBall::Fly(float dt, float withSpeed) {
    speed = withSpeed;
    // The qualified call avoids virtual dispatch. A plain Fly(dt) would return to the Fly of
    // BallLaser1 or Ball1, which called this overload, and recurse without end.
    HomingBall::Fly(dt);
}

namespace {

// The two-handed boss's timer sets the speed of these two kinds while it shows.
float BossSpeed(float fallback) {
    const HienBoss2Tay* timer = HienBoss2Tay::instance.get();
    // Callers pass their current speed as the fallback, so a ball that already took the boss's
    // speed keeps it when the timer is gone.
    return timer != nullptr ? timer->speed : fallback;
}

}  // namespace

void BallLaser1::Fly(float dt) {
    HomingBall::Fly(dt, BossSpeed(speed));
}

void Ball1::Fly(float dt) {
    const engine::Vec3 now = ShooterPosition();
    // Only EffectPlace uses u and v. The flight target stays where it was at the start, so a
    // cannon that moves can still be missed.
    u = now.x;
    v = now.y;
    HomingBall::Fly(dt, BossSpeed(speed));
}

// --- steered missiles --------------------------------------------------------------------------

void SteeredMissile::Begin() {
    TargetPosition = ChooseTarget();
    engine::Random& random = world().random();
    auto draw = [&random](float lo, float hi) {
        // Ordering the bounds accepts settings whose minimum and maximum are swapped.
        return random.Range(std::min(lo, hi), std::max(lo, hi));
    };
    const float sx = draw(SpreadMin.x, SpreadMax.x);
    const float sy = draw(SpreadMin.y, SpreadMax.y);
    const float sz = draw(SpreadMin.z, SpreadMax.z);
    const engine::Vec3 k = SpreadFactors();  // kf, kr, ku
    // With the default factors of -0.01, draws of 50, -80 and 20 give a facing of (-0.5, 0.8,
    // -0.2). BallSkullPhai turns the same draws into (0.5, 0.8, 0.2), mirrored in x and z.
    const engine::Vec3 facing{k.y * sx, k.z * sy, k.x * sz};
    transform().SetRotation(engine::math::LookRotation(facing));
}

void SteeredMissile::Fly(float dt) {
    DampingStart += DampingSpeed * dt;
    engine::Transform& t = transform();
    const engine::Quat toward = engine::math::LookRotation(TargetPosition - t.position());
    // The share of the turn made per frame grows with DampingStart: at 1 and 1 with dt = 0.02 it
    // is 0.0204 on the first frame and about 0.04 after a second. The cap keeps a long frame from
    // turning past the target. The move below follows the new facing, so the path curves.
    t.SetRotation(engine::math::Lerp(t.rotation(), toward, std::min(1.0f, dt * DampingStart)));
    t.SetPosition(t.position() + t.rotation() * FORWARD * (Speed * dt));
}

bool SteeredMissile::Gone() const {
    // Measured from the cannon's height at the start, not from TargetPosition.
    return transform().position().y <= y + RemovalMargin();
}

engine::Vec3 BallBossKunai1::ChooseTarget() {
    const std::vector<engine::Vec3> candidates = MonoUtils::GetPositions();
    const int n = static_cast<int>(candidates.size());
    // With no chain ball to aim at, it heads for a point 10 units below itself.
    if (n == 0) return transform().position() + engine::Vec3{0.0f, -10.0f, 0.0f};
    if (n == 1) return candidates[0];
    engine::Random& random = world().random();
    // Draws of 0 to 5 out of 0 to 9, six in ten, pick index 4 or 5 evenly when there are at least
    // six candidates. The draw stands first in the condition, so it is used up for smaller chains
    // too.
    if (random.Range(0, 10) <= 5 && n >= 6) return candidates[random.Range(0, 2) == 0 ? 4 : 5];
    if (n == 2) return candidates[0];
    return candidates[static_cast<std::size_t>(random.Range(0, n - 1))];
}

bool BallBossKunai1::Gone() const {
    const engine::Vec3 p = transform().position();
    // Replaces the height test, because a chain ball can lie at another height than the cannon.
    return p.x >= BOX_X || p.x <= -BOX_X || p.y >= BOX_Y || p.y <= -BOX_Y;
}

void BallBossKunai1::OnTriggerEnter(engine::Collider& other) {
    // The base handler is not called, so touching the cannon neither shows an effect nor ends this
    // missile.
    if (other.object().CompareTag("Sphere")) {
        const auto* ball = other.object().GetComponent<Sphere>();
        // The cannon's own waiting balls are not the chain it flies at.
        if (ball != nullptr && ball->status == Sphere::Status::Preparing) return;
        Remove("chain");
    }
}

// --- the falling bomb --------------------------------------------------------------------------

void MoveDown::Begin() {
    since_ = world().time();
}

void MoveDown::Fly(float dt) {
    // The small tolerance keeps rounding in the summed time from delaying the fall by a frame.
    if (world().time() - since_ < HOLD_TIME - 1e-9) return;
    engine::Transform& t = transform();
    // Down is the bomb's own, so a rotated bomb falls along its tilt.
    const engine::Vec3 down = t.rotation() * engine::Vec3{0.0f, -1.0f, 0.0f};
    t.SetPosition(t.position() + down * (FALL_SPEED * dt));
}

bool MoveDown::Gone() const {
    // From y = 4 the fall to -6 takes 1 s, so an upright bomb goes about 3.2 s after it starts.
    return transform().position().y < FLOOR;
}

void MoveDown::OnCannon() {
    // Shows the shared explosion instead of CryEmo. Without MonoUtils there is no effect, but the
    // bomb is still removed.
    if (MonoUtils* utils = MonoUtils::instance.get())
        Effects::Spawn(utils->bombExplosion, {x, y, -2.0f}, 1.0);
}

// --- templates ---------------------------------------------------------------------------------

Projectile* Projectiles::Equip(engine::Object& o, const FieldComponent& p) {
    o.SetTag(p.tag.empty() ? "Projectile" : p.tag);
    const std::string& k = p.kind;
    if (k.empty()) return nullptr;  // a still picture: a laser's launcher
    o.AddComponent<engine::CircleCollider>(RADIUS);
    auto homing = [&](HomingBall& b, bool fixedSpeed) -> Projectile* {
        // Kinds with a fixed speed keep the one from their class, and the level's `speed` is
        // ignored.
        if (!fixedSpeed) b.speed = p.speed;
        return &b;
    };
    auto steered = [&](SteeredMissile& m) -> Projectile* {
        m.Speed = p.speed;
        // Settings that are absent fall back to the component's own defaults. They must be in
        // place before Start, since Begin draws the spread from them.
        m.DampingStart = SettingNumber(p, "DampingStart", m.DampingStart);
        m.DampingSpeed = SettingNumber(p, "DampingSpeed", m.DampingSpeed);
        m.SpreadMin = SettingPoint(p, "SpreadMin", m.SpreadMin);
        m.SpreadMax = SettingPoint(p, "SpreadMax", m.SpreadMax);
        return &m;
    };
    if (k == "Ball") return homing(o.AddComponent<Ball>(), true);
    if (k == "BallSprite") return homing(o.AddComponent<BallSprite>(), true);
    if (k == "BallLaser") return homing(o.AddComponent<BallLaser>(), true);
    if (k == "BallLaser1") return homing(o.AddComponent<BallLaser1>(), false);
    if (k == "Ball1") return homing(o.AddComponent<Ball1>(), false);
    if (k == "BallSkullPhai") return steered(o.AddComponent<BallSkullPhai>());
    if (k == "BallSkullTrai") return steered(o.AddComponent<BallSkullTrai>());
    if (k == "BallBossKunai") return steered(o.AddComponent<BallBossKunai>());
    if (k == "BallBossKunai1") return steered(o.AddComponent<BallBossKunai1>());
    if (k == "MoveDown") return &o.AddComponent<MoveDown>();
    // The object keeps its tag and collider even though no component was added here.
    return nullptr;  // another system's kind (the chain-seeking flyer)
}

engine::Template Projectiles::Template(const FieldComponent& p,
                                       std::function<void(engine::Object&)> dress) {
    // Captures copies of `p` and `dress`, so the template can outlive the field data. Equip runs
    // first, so `dress` finds the projectile component in place.
    return engine::Template{p.name, [p, dress](engine::Object& o) {
                                Equip(o, p);
                                if (dress) dress(o);
                            }};
}

}  // namespace beadline
