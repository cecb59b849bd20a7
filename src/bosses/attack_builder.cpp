/*
 * Turns the field components of a level into live objects, choosing what to build by each
 * component's kind string; a kind that no branch matches builds nothing. Build goes through the
 * obstacles, then the attacks except triggers and MoveCannon, then the triggers, then MoveCannon,
 * because later passes look up what earlier ones made. Guns reach their triggers through a list of
 * pointers that lives only during Build. Things that appear during play are described as
 * templates, whose functions run at spawn time and so capture their settings by value.
 */
#include "bosses/attack_builder.h"

#include <string>

#include "bosses/obstacles.h"
#include "bosses/projectiles.h"
#include "bosses/shooters.h"
#include "core/field_settings.h"
#include "engine/collider.h"
#include "engine/skeleton.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "shooter/ball_shooter.h"
#include "shooter/cannon.h"
#include "shooter/ice_boom.h"
#include "shooter/ruby_increase.h"

namespace beadline {

namespace {

using engine::Object;
using engine::Vec3;

// World position of a shooter or gun whose settings give no "position".
constexpr Vec3 DEFAULT_PLACE{0.0f, 3.0f, 0.0f};
// The cannon's animation names end in a stage number from 1 to this count, for example "begin1" to
// "begin6".
constexpr int CANNON_STAGES = 6;
constexpr float MOVE_BUTTON_SIZE = 86.0f;  // logical pixels

// Does nothing while no hook is installed, so builders call it without a check. The hook is read
// at the call, so an object made from a template gets the one installed when it spawns.
void Dress(Object& o, std::string_view role) {
    if (AttackBuilder::looks.dress) AttackBuilder::looks.dress(o, role);
}

// Creates an object without a parent, so the position given is a world position.
Object& Placed(engine::World& world, const std::string& name, Vec3 at) {
    Object& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    return o;
}

// An obstacle a flying ball is spent on: "vatcan" hides, "BallThuong" vanishes.
void MakeObstacle(Object& o, std::string_view tag, std::string_view role) {
    // The tag and collider are in place before Dress runs, so the look hook receives an object
    // that is already complete for play.
    o.SetTag(std::string(tag));
    o.AddComponent<engine::CircleCollider>(AttackBuilder::OBSTACLE_RADIUS);
    Dress(o, role);
}

// Returns the skeleton the object already has, with its own animation lengths untouched, or adds
// one with the lengths below. Several attacks seated on one boss therefore share a single
// skeleton.
engine::SkeletonAnimation& BossPicture(Object& o) {
    auto* s = o.GetComponent<engine::SkeletonAnimation>();
    if (s == nullptr) {
        s = &o.AddComponent<engine::SkeletonAnimation>();
        for (const char* a : {"shoot", "shoott", "shootp"}) s->SetAnimationLength(a, 0.5f);
        s->SetAnimationLength("caution", 0.5f);
        s->SetAnimationLength("idle", 1.6f);
    }
    return *s;
}

// Where an attack sits: on its boss when it names one that exists, else at its own place.
Object& Seat(engine::World& world, const FieldComponent& c) {
    Object* boss = nullptr;  // hidden bosses too: they show later
    if (!c.on.empty())
        world.ForEachObject([&](Object& o) {
            // The first match wins, and only objects without a parent count, so something hung
            // under another object is not taken for the boss even if its name fits.
            if (boss == nullptr && o.name() == c.on && o.transform().parent() == nullptr) boss = &o;
        });
    if (boss != nullptr) {
        // As a child at local zero the attack moves with its boss. It is not dressed, since the
        // boss supplies the picture.
        Object& o = world.CreateObject(c.kind, &boss->transform());
        o.transform().SetLocalPosition(Vec3{0.0f});
        return o;
    }
    // Reached both when no boss is named and when the named one does not exist, so the attack is
    // still built.
    Object& o = Placed(world, c.kind, SettingPoint(c, "position", DEFAULT_PLACE));
    Dress(o, "shooter");
    return o;
}

// Finds the kind by comparing against KindName, so the spellings are not repeated here. No match
// gives nullopt, which sends BuildAttack on to its other branches.
std::optional<StandAloneShooter::Kind> ShooterKind(std::string_view k) {
    using K = StandAloneShooter::Kind;
    for (K kind : {K::Ban, K::Ban1, K::BanSkull, K::BanOGIua, K::BanOGIua1, K::ConBossBanOGiua,
                   K::SpriteBan})
        if (StandAloneShooter::KindName(kind) == k) return kind;
    return std::nullopt;
}

// Gives the stage animations the same durations as the cannon states they belong to, so picture
// and state end together. Both Cannon and MoveCannon call it; a second call sets the same values
// again. A shooter without a skeleton is left alone.
void CannonLooks(BallShooter& shooter) {
    engine::SkeletonAnimation* s = shooter.skeletonAnimation.get();
    if (s == nullptr) return;
    for (int stage = 1; stage <= CANNON_STAGES; ++stage) {
        const std::string n = std::to_string(stage);
        s->SetAnimationLength("dongbang" + n, static_cast<float>(Cannon::FROZEN_TIME));
        s->SetAnimationLength("cantshoot" + n, static_cast<float>(Cannon::BLOCKED_TIME));
        s->SetAnimationLength("begin" + n, static_cast<float>(MoveCannon::SHOW_BUTTONS_TIME));
    }
}

// Button is the component type, MoveCannonLeft or MoveCannonRight. The engine button goes on the
// same object and is handed to the component through btn.
template <class Button>
Button& MoveButton(engine::World& world, const FieldComponent& c, std::string_view role) {
    Object& o = Placed(world, c.kind, SettingPoint(c, "position", Vec3{0.0f, -3.6f, 0.0f}));
    o.AddComponent<engine::RectTransform>().sizeDelta = engine::Vec2{MOVE_BUTTON_SIZE};
    auto& b = o.AddComponent<Button>();
    b.btn = &o.AddComponent<engine::Button>();
    Dress(o, role);
    return b;
}

// The tag is captured by value because the template builds bullets long after the settings were
// read. It is also part of the look role: the tag "Bullet" gives the role "bullet Bullet".
engine::Template Bullet(std::string tag) {
    return engine::Template{
        "Bullet", [tag](Object& o) {
            o.SetTag(tag);
            o.AddComponent<engine::CircleCollider>(AttackBuilder::BULLET_RADIUS);
            Dress(o, "bullet " + tag);
        }};
}

// Builds one attack. A QuaySung appends itself to guns and a VaChamBong reads from it, so the
// caller must build the guns before the triggers.
void BuildAttack(engine::World& world, const FieldObjects& field, const FieldComponent& c,
                 std::vector<QuaySung*>& guns) {
    // May be null. Fireer then uses a fixed height, and a Cannon component builds nothing.
    BallShooter* shooter = BallShooter::instance.get();
    // Turns a setting that names a projectile into its template; a missing setting or unknown name
    // gives an empty template.
    auto tpl = [&](const char* role) {
        return AttackBuilder::ProjectileTemplate(field, SettingText(c, role, ""));
    };
    if (const auto kind = ShooterKind(c.kind)) {
        Object& o = Seat(world, c);
        auto& s = o.AddComponent<StandAloneShooter>();
        s.kind = *kind;
        // An attack seated on a boss plays its animations on the boss's skeleton; one standing
        // alone uses a skeleton of its own.
        s.boss =
            &BossPicture(o.transform().parent() != nullptr ? o.transform().parent()->object() : o);
        // The component's own default is passed as the fallback, so a setting left out changes
        // nothing.
        s.distance = SettingNumber(c, "distance", s.distance);
        s.ballBoss = tpl("ballBoss");
        s.ballBossTrai = tpl("ballBossTrai");
        s.ballBossPhai = tpl("ballBossPhai");
    } else if (c.kind == "BanOTren2" || c.kind == "BanOTren3") {
        Object& o = Seat(world, c);
        auto& s = o.AddComponent<TopShooter>();
        s.kind = c.kind == "BanOTren2" ? TopShooter::Kind::BanOTren2 : TopShooter::Kind::BanOTren3;
        s.boss =
            &BossPicture(o.transform().parent() != nullptr ? o.transform().parent()->object() : o);
        s.distance = SettingNumber(c, "distance", s.distance);
        // Settings are read as floats, and the cast drops the fraction: 3.7 becomes 3.
        s.maxcount = static_cast<int>(SettingNumber(c, "maxcount", static_cast<float>(s.maxcount)));
        s.ballBossTrai = tpl("ballBossTrai");
        s.ballBossPhai = tpl("ballBossPhai");
        s.ballLaser = tpl("ballLaser");
        s.BanBallLaser = tpl("BanBallLaser");
    } else if (c.kind == "QuaySung") {
        Object& o = Placed(world, "QuaySung", SettingPoint(c, "position", DEFAULT_PLACE));
        auto& gun = o.AddComponent<QuaySung>();
        auto& picture = o.AddComponent<engine::SkeletonAnimation>();
        picture.SetAnimationLength("shoot", 0.3f);
        gun.skeletonAnimation = &picture;
        // The muzzle is a child of the gun and so turns with it. For an unrotated gun at y 3 it
        // sits at 3 - 0.35 = 2.65.
        Object& muzzle = world.CreateObject("duoisung", &o.transform());
        muzzle.transform().SetLocalPosition({0.0f, -0.35f, 0.0f});
        gun.duoisung = &muzzle;
        gun.touchPoint = SettingPoint(c, "touchPoint", Vec3{0.0f});
        gun.speed = SettingNumber(c, "speed", gun.speed);
        gun.bullet = Bullet(SettingText(c, "hazard", "Bullet"));
        Dress(o, "gun");
        // A gun's index is its place among the QuaySung components of the level, not among all
        // attacks: the second QuaySung is gun 1 whatever stands between them.
        guns.push_back(&gun);
    } else if (c.kind == "VaChamBong") {
        Object& o = Placed(world, "VaChamBong", SettingPoint(c, "position", Vec3{0.0f}));
        o.SetTag("VaChamBong");
        o.AddComponent<engine::CircleCollider>(
            SettingNumber(c, "radius", AttackBuilder::TRIGGER_RADIUS));
        auto& trigger = o.AddComponent<VaChamBong>();
        const auto gun = static_cast<std::size_t>(SettingNumber(c, "gun", 0.0f));
        // Without a "gun" setting the trigger takes gun 0. An index past the end, such as 2 with
        // two guns, leaves it unconnected.
        if (gun < guns.size()) trigger.sung = guns[gun];
        Dress(o, "gun trigger");
    } else if (c.kind == "Fireer") {
        // The fire burns at the cannon's height, so only x comes from the settings.
        const float y = shooter != nullptr ? shooter->transform().position().y : -3.6f;
        Object& fire = Placed(world, "fire", {SettingNumber(c, "x", 0.0f), y, 0.0f});
        const std::string hazard = SettingText(c, "hazard", "");
        // Without a hazard tag the fire gets no tag or collider here and is a picture only.
        if (!hazard.empty()) {
            fire.SetTag(hazard);
            fire.AddComponent<engine::CircleCollider>(AttackBuilder::OBSTACLE_RADIUS);
        }
        Dress(fire, "fire");
        // The component sits on an object of its own and points at the fire, which is a separate
        // object.
        world.CreateObject("Fireer").AddComponent<Fireer>().fire = &fire;
    } else if (c.kind == "Cannon" && shooter != nullptr) {
        // Several Cannon entries still leave one Cannon component on the shooter.
        if (shooter->GetComponent<Cannon>() == nullptr) shooter->object().AddComponent<Cannon>();
        CannonLooks(*shooter);
    } else if (c.kind == "MoveCannonLeft") {
        MoveButton<MoveCannonLeft>(world, c, "move left");
    } else if (c.kind == "MoveCannonRight") {
        MoveButton<MoveCannonRight>(world, c, "move right");
    }
}

// Builds one obstacle, or the spawner that will make it during play. The tag setting decides how a
// flying ball treats it, as described at MakeObstacle.
void BuildObstacle(engine::World& world, const FieldObjects& field, const FieldComponent& c) {
    const std::string tag = SettingText(c, "tag", "vatcan");
    // Makes the template of a sliding obstacle. The companion argument is passed only for its
    // type, which names the component to add; its value is not used.
    auto slider = [tag](auto companion, std::string_view role, const engine::Template& shot) {
        const std::string r(role);
        return engine::Template{r, [tag, r, shot](Object& o) {
                                    // Dressing comes first, so that if the look adds a skeleton,
                                    // BossPicture below finds it instead of adding another.
                                    MakeObstacle(o, tag, r);
                                    o.AddComponent<decltype(companion)>();
                                    // An empty template has no build function, which marks a
                                    // slider that does not shoot.
                                    if (shot.build) {
                                        auto& s = o.AddComponent<StandAloneShooter>();
                                        s.kind = StandAloneShooter::Kind::BanOGIua1;
                                        s.boss = &BossPicture(o);
                                        s.ballBoss = shot;
                                    }
                                }};
    };
    // Used by the crossing slider and the creatures below; empty when the level names no
    // "ballBoss" projectile.
    const engine::Template shot =
        AttackBuilder::ProjectileTemplate(field, SettingText(c, "ballBoss", ""));
    if (c.kind == "TatHienVatChan") {
        Object& block = Placed(world, "VatChan", SettingPoint(c, "position", Vec3{0.0f}));
        MakeObstacle(block, tag, "obstacle");
        auto& blink = world.CreateObject("TatHienVatChan").AddComponent<TatHienVatChan>();
        // The blinking component lives on a separate object and holds a pointer to the block it
        // controls.
        blink.VatChan = &block;
        blink.a = static_cast<int>(SettingNumber(c, "a", static_cast<float>(blink.a)));
        blink.b = static_cast<int>(SettingNumber(c, "b", static_cast<float>(blink.b)));
    } else if (c.kind == "ConChanBossBan") {
        auto& s = world.CreateObject("ConChanBossBan").AddComponent<ConChanBossBan>();
        s.vitri = SettingPoint(c, "vitri", Vec3{-3.5f, 1.0f, 0.0f});
        s.ThoiGianHien = SettingNumber(c, "ThoiGianHien", s.ThoiGianHien);
        s.speed = SettingNumber(c, "speed", s.speed);
        // The empty shot means this kind's sliders carry no shooter, even if "ballBoss" is set.
        s.VatChan = slider(ConChanVekoBosss{}, "slider", {});
        // The bomb variant vanishes when struck instead of hiding.
        s.VatChanBoomp = engine::Template{"VatChanBoomp", [](Object& o) {
                                              // The tag is fixed here, so the level's "tag"
                                              // setting does not reach the bomb variant.
                                              MakeObstacle(o, "BallThuong", "slider bomb");
                                              o.AddComponent<ConChanVekoBosss>();
                                          }};
    } else if (c.kind == "HienThiConChanVekoDiNgang") {
        auto& s = world.CreateObject("HienThiConChanVekoDiNgang")
                      .AddComponent<HienThiConChanVekoDiNgang>();
        s.vitri = SettingPoint(c, "vitri", Vec3{-3.5f, 1.0f, 0.0f});
        s.ThoiGianHien = SettingNumber(c, "ThoiGianHien", s.ThoiGianHien);
        s.speed = SettingNumber(c, "speed", s.speed);
        s.distance = SettingNumber(c, "distance", s.distance);
        s.VatChan = slider(ConChanVekoDiNgang{}, "slider", shot);
    } else if (c.kind == "ConChanHienRa") {
        auto& s = world.CreateObject("ConChanHienRa").AddComponent<ConChanHienRa>();
        s.vitri = SettingPoints(c, "vitri");
        s.ThoiGianHien = SettingNumber(c, "ThoiGianHien", s.ThoiGianHien);
        s.distance = SettingNumber(c, "distance", s.distance);
        // The creature is an obstacle in any case; it gets a shooter only when the level names a
        // projectile. Tag and shot are copied in because creatures spawn after this function has
        // returned.
        s.boss = engine::Template{"creature", [tag, shot](Object& o) {
                                      MakeObstacle(o, tag, "creature");
                                      if (!shot.build) return;
                                      auto& gun = o.AddComponent<StandAloneShooter>();
                                      gun.kind = StandAloneShooter::Kind::BanOGIua;
                                      gun.boss = &BossPicture(o);
                                      gun.ballBoss = shot;
                                  }};
    } else if (c.kind == "hangVeko") {
        Object& o = Placed(world, "hangVeko", SettingPoint(c, "position", Vec3{0.0f}));
        auto& hole = o.AddComponent<hangVeko>();
        hole.render = &o.AddComponent<engine::SpriteRenderer>();
        Dress(o, "hole");
    } else if (c.kind == "ItemBoomb") {
        // This object is the spawner. The pickup that carries the tag and collider is made from
        // the template below.
        auto& item = world.CreateObject("ItemBoomb").AddComponent<ItemBoomb>();
        item.position = SettingPoint(c, "position", Vec3{0.0f});
        item.respawn = SettingNumber(c, "respawn", item.respawn);
        item.pickup = engine::Template{
            "ThunderPickup", [](Object& o) {
                o.SetTag("ItemBoomb");
                o.AddComponent<engine::CircleCollider>(AttackBuilder::PICKUP_RADIUS);
                Dress(o, "thunder pickup");
            }};
    } else if (c.kind == "RubyIncrease") {
        // Offered only in a level played at the frontier of progress.
        if (!RubyIncrease::flag) return;
        Object& o = Placed(world, "RubyIncrease", SettingPoint(c, "position", Vec3{0.0f}));
        o.SetTag("RubyIncrease");  // a flying ball passes through it
        o.AddComponent<engine::CircleCollider>(AttackBuilder::PICKUP_RADIUS);
        auto& pickUp = o.AddComponent<RubyIncrease>();
        pickUp.skeletoAnimation = &o.AddComponent<engine::SkeletonAnimation>();
        Dress(o, "ruby pickup");
    } else if (c.kind == "UltimateIceBoom") {
        const Vec3 at = SettingPoint(c, "position", Vec3{0.0f});
        Object& holder = world.CreateObject("UltimateIceBoom");
        auto& boom = holder.AddComponent<UltimateIceBoom>();
        boom.timeL = SettingNumber(c, "timeL", 0.0f);
        boom.timeH = SettingNumber(c, "timeH", 10.0f);
        // Sizes both the zone shown beforehand and the blast itself, so the player sees the area
        // that will be struck.
        const float radius = SettingNumber(c, "radius", AttackBuilder::BLAST_RADIUS);
        Object& bomb = Placed(world, "IceBomb", at);
        bomb.SetTag("Fire");
        bomb.AddComponent<engine::CircleCollider>(AttackBuilder::OBSTACLE_RADIUS);
        Dress(bomb, "ice bomb");
        bomb.AddComponent<TimerNo>();
        Object& zone = Placed(world, "IceZone", at);
        // The zone's picture is scaled against the default radius: 1.2 gives scale 1, and a radius
        // of 2.4 gives scale 2.
        zone.transform().SetLocalScale(Vec3{radius / AttackBuilder::BLAST_RADIUS});
        Dress(zone, "ice zone");
        Object& fuse = Placed(world, "IceFuse", at + Vec3{0.0f, 0.3f, 0.0f});
        Dress(fuse, "ice fuse");
        // The bomb, zone and fuse are separate root objects; the component on the holder ties them
        // together through these pointers.
        boom.boss = &bomb;
        boom.plane = &zone;
        boom.explosion = &fuse;
        boom.blast = engine::Template{
            "IceBlast", [radius](Object& o) {
                o.SetTag("thunder");  // freezes, or adds a layer
                o.AddComponent<engine::CircleCollider>(radius);
                o.transform().SetLocalScale(Vec3{radius / AttackBuilder::BLAST_RADIUS});
                Dress(o, "ice blast");
            }};
        // The flash has no tag or collider, so it is a picture only.
        boom.flash = engine::Template{"IceFlash", [](Object& o) { Dress(o, "ice flash"); }};
    }
}

}  // namespace

// An empty name and a name the field does not have both give an empty template, which callers can
// detect by its missing build function.
engine::Template AttackBuilder::ProjectileTemplate(const FieldObjects& field,
                                                   std::string_view name) {
    const FieldComponent* p = name.empty() ? nullptr : field.Projectile(name);
    if (p == nullptr) return {};
    // The settings are copied because the callback runs whenever a projectile spawns, when the
    // field passed to Build may no longer exist.
    const FieldComponent copy = *p;
    return Projectiles::Template(*p, [copy](Object& o) {
        // The looks are read at spawn time, so a projectile gets the effect and picture hook
        // installed then, not those from when the level was built.
        if (auto* shot = o.GetComponent<Projectile>()) shot->CryEmo = looks.hitEffect;
        if (looks.projectile) looks.projectile(o, copy);
    });
}

void AttackBuilder::Build(engine::World& world, const FieldObjects& field) {
    // Obstacles first: the shooters on their creatures and sliders read their spawners.
    for (const FieldComponent& c : field.obstacles) BuildObstacle(world, field, c);
    std::vector<QuaySung*> guns;
    // Triggers wait for the next pass so that the gun list is complete. A trigger listed before
    // its gun in the level file still finds it.
    for (const FieldComponent& c : field.attacks)
        if (c.kind != "MoveCannon" && c.kind != "VaChamBong") BuildAttack(world, field, c, guns);
    for (const FieldComponent& c : field.attacks)
        if (c.kind == "VaChamBong") BuildAttack(world, field, c, guns);
    // The entrance shows the move buttons once it has played.
    for (const FieldComponent& c : field.attacks) {
        BallShooter* shooter = BallShooter::instance.get();
        if (c.kind != "MoveCannon" || shooter == nullptr) continue;
        CannonLooks(*shooter);
        auto& move = shooter->object().AddComponent<MoveCannon>();
        move.skeletonAnimation = shooter->skeletonAnimation;
        // The buttons were created in the first attack pass, so their instances can be found by
        // now. A level without one of them leaves that pointer unset.
        if (MoveCannonLeft* left = MoveCannonLeft::instance.get()) move.a = &left->object();
        if (MoveCannonRight* right = MoveCannonRight::instance.get()) move.c = &right->object();
    }
}

}  // namespace beadline
