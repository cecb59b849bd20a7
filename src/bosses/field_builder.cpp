/*
 * Turns a level's boss configuration into live objects. A first pass creates each boss with its
 * manager, health display and mover. Once all of them exist, the three-boss sequence is linked by
 * name, and a second pass adds the appear timers and hides the bosses that come later. `objects`
 * and the returned list keep the order of `field.bosses`, which the later steps rely on for
 * indexing.
 */
#include "bosses/field_builder.h"

#include <algorithm>

#include "bosses/attack_builder.h"
#include "bosses/boss.h"
#include "bosses/boss_movement.h"
#include "bosses/boss_sequence.h"
#include "bosses/projectiles.h"
#include "chain/sphere.h"
#include "engine/collider.h"
#include "engine/skeleton.h"
#include "shooter/sphere_impact.h"

namespace beadline {
namespace {

// How long each animation of a boss lasts, seconds.
void SetAnimationLengths(engine::SkeletonAnimation& s) {
    // The names must match the strings passed to the skeleton, such as the "bienmat" and "hienra"
    // that BossMover plays.
    s.SetAnimationLength("hello", 1.0f);
    s.SetAnimationLength("idle", 1.6f);
    s.SetAnimationLength("trungdan", 0.4f);
    s.SetAnimationLength("die", 1.0f);
    s.SetAnimationLength("bienmat", 0.6f);
    s.SetAnimationLength("hienra", 0.6f);
    s.SetAnimationLength("shoot", 0.5f);
    s.SetAnimationLength("shoott", 0.5f);
    s.SetAnimationLength("shootp", 0.5f);
    s.SetAnimationLength("caution", 0.5f);
}

// The setup function holds its own copy of `p`, so the template does not depend on the field data
// staying alive. It runs for every shot made, and reads the looks at that time.
engine::Template ProjectileTemplate(const FieldComponent& p) {
    return engine::Template{
        p.name, [p](engine::Object& o) {
            if (!p.tag.empty()) o.SetTag(p.tag);
            if (p.kind.empty()) {  // a still picture (a launcher)
            } else if (p.kind == "MoveNgang") {
                o.AddComponent<engine::CircleCollider>(FieldBuilder::SHOT_RADIUS);
                o.AddComponent<MoveNgang>();
            } else if (Projectile* shot = Projectiles::Equip(o, p)) {
                shot->CryEmo = AttackBuilder::looks.hitEffect;
            }
            // The attacks' looks give every shot its glow and trail; the bosses' own otherwise.
            if (AttackBuilder::looks.projectile)
                AttackBuilder::looks.projectile(o, p);
            else if (FieldBuilder::looks.projectile)
                FieldBuilder::looks.projectile(o, p);
        }};
}

// Follows the same choice as BossMover::Start, so the boss does not jump when its mover starts. A
// patrol with no startPos but A at (-1, 3) begins at (-1, 3).
engine::Vec3 StartOf(const BossConfig& b) {
    const BossMovement& m = b.movement;
    if (m.kind == BossMoveKind::None) return b.position.value_or(engine::Vec3(0.0f));
    if (m.kind == BossMoveKind::Move || m.kind == BossMoveKind::Move3)
        return m.currentPos.value_or(engine::Vec3(0.0f));
    return m.startPos.value_or(m.A.value_or(engine::Vec3(0.0f)));
}

}  // namespace

std::vector<Boss*> FieldBuilder::Build(engine::World& world, const FieldObjects& field) {
    std::vector<Boss*> out;
    if (field.bosses.empty()) return out;
    // A fired ball that touches a boss is spent on it; the boss counts the hit itself.
    SphereImpact::SetTagHandler("Boss", [](Sphere& ball, engine::Object&) {
        // Leaves balls that are not in flight alone, such as those resting in a chain.
        if (ball.status != Sphere::Status::Flying) return;
        SphereImpact::EndFlight(ball);
        ball.Explode(ball);
    });
    std::vector<engine::Object*> objects;
    for (const BossConfig& b : field.bosses) {
        engine::Object& o = world.CreateObject(b.name);
        o.SetTag("Boss");
        o.transform().SetPosition(StartOf(b));
        o.transform().SetLocalScale(engine::Vec3(b.size));
        auto& skeleton = o.AddComponent<engine::SkeletonAnimation>();
        SetAnimationLengths(skeleton);
        o.AddComponent<engine::CircleCollider>(BOSS_RADIUS);
        Boss& boss = AddBossManager(o, b.manager);
        boss.Configure(b.name, b.lives);
        boss.explosion = looks.hitEffect;
        auto& health = o.AddComponent<BossHealth>();
        health.kind = b.manager;
        // Binds the display to this very manager. Going by the kind's shared `instance` would mix
        // up two bosses of the same kind.
        health.boss = &boss;
        if (b.livesPicture) {
            auto& picture = o.AddComponent<HealthBossManager>();
            for (int k = 0; k < 6; ++k) picture.lives.push_back("boss_lives_" + std::to_string(k));
            picture.LifeUpdate(std::min(b.lives, 11));
            // Lives can fall below 0 while a boss dies, but LifeUpdate takes 0 or more, so -1 is
            // shown as 0.
            boss.onLivesChanged = [&picture](int lives) { picture.LifeUpdate(std::max(lives, 0)); };
        }
        const BossMovement& m = b.movement;
        if (m.kind != BossMoveKind::None) {
            auto& mover = o.AddComponent<BossMover>();
            mover.kind = m.kind;
            mover.bossName = b.name;
            mover.A = m.A;
            mover.B = m.B;
            // Drops a configured C for two-point kinds, so code that tests C alone also treats
            // them as having two points.
            mover.C = IsTwoPoint(m.kind) ? std::nullopt : m.C;
            mover.startPos = m.startPos.value_or(StartOf(b));
            mover.currentPos = m.currentPos.value_or(StartOf(b));
            mover.luotban = m.luotban;
            mover.timeBan = m.timeBan;
            mover.maxcount = m.maxcount;
            mover.speed = m.speed;
            // Only Move3 reads this as a pause. For the routines that tally volleys it must stay
            // 0, or the first stay would be cut short: 2 with luotban 3 leaves one volley.
            if (m.kind == BossMoveKind::Move3) mover.contTime = m.contTime;
            // A role whose projectile name is unknown is left out, and Fire then skips that shot.
            for (const auto& [role, name] : m.templates)
                if (const FieldComponent* p = field.Projectile(name))
                    mover.templates.emplace_back(role, ProjectileTemplate(*p));
            // Set here as well because the mover's Awake can run before `kind` has been assigned.
            if (m.kind == BossMoveKind::MoveLaser) BossMover::moveLaser = &mover;
        }
        if (b.spin) o.AddComponent<CsRotate>();
        if (b.upright) o.AddComponent<DontRotate>();
        if (looks.boss) looks.boss(o, b);
        objects.push_back(&o);
        out.push_back(&boss);
    }
    // Gives null for an unknown name; ChangeBoss copes with an empty boss.
    auto object = [&](const std::string& name) -> engine::Object* {
        for (std::size_t k = 0; k < field.bosses.size(); ++k)
            if (field.bosses[k].name == name) return objects[k];
        return nullptr;
    };
    if (field.sequence.size() == 3) {
        engine::Object& holder = world.CreateObject("BaConBosss");
        auto& sequence = holder.AddComponent<BaConBosss>();
        sequence.boss1 = object(field.sequence[0]);
        sequence.boss2 = object(field.sequence[1]);
        sequence.boss3 = object(field.sequence[2]);
    }
    for (std::size_t k = 0; k < field.bosses.size(); ++k) {
        const BossConfig& b = field.bosses[k];
        engine::Object& o = *objects[k];
        // Looks from the second entry on, since the first boss of a sequence is visible from the
        // start: for X, Y, Z it finds Y and Z. The offset is 0 for an empty list so that the
        // search does not begin past its end.
        const bool later = std::find(field.sequence.begin() + (field.sequence.empty() ? 0 : 1),
                                     field.sequence.end(), b.name) != field.sequence.end();
        const BossAppear& a = b.appear;
        if (a.kind != BossAppearKind::None) {
            // The timer needs an object of its own: the boss is switched off below and could not
            // run the timer that is meant to show it.
            engine::Object& holder = world.CreateObject(b.name + " timer");
            if (a.kind == BossAppearKind::HienBoss) {
                auto& t = holder.AddComponent<HienBoss>();
                t.boss = &o;
                t.timeL = a.timeL;
            } else if (a.kind == BossAppearKind::HienBoss2Tay) {
                auto& t = holder.AddComponent<HienBoss2Tay>();
                t.boss = &o;
                t.timeL = a.timeL;
                t.speed = a.speed;
            } else {
                auto& t = holder.AddComponent<HienBoss2>();
                t.boss = &o;
                t.timeL = a.timeL;
                t.timeHide = a.timeHide;
            }
        }
        // Done last, when the boss has all its components. A boss with a timer is hidden even if
        // its configuration does not say so.
        if (b.hidden || later || a.kind != BossAppearKind::None) o.SetActive(false);
    }
    return out;
}

}  // namespace beadline
