/*
 * Answers questions about a level's bosses and field objects: switches and comparisons classify
 * the manager and movement kinds, and linear searches resolve templates, bosses and projectiles by
 * name. The component listing joins these up, following each boss's template names and the
 * settings of attacks and obstacles to the projectiles they refer to. Nothing here changes the
 * level data, and a name search that finds nothing returns null.
 */
#include "core/field_objects.h"

#include <algorithm>

#include "core/field_settings.h"

namespace beadline {

// The default covers the kinds that are hit directly: BossManager, BossManagerDacBiet and
// BaBossManager1. A new kind that follows a counter falls silently into None until it gets a case.
BossCounter CounterOf(BossManagerKind kind) {
    switch (kind) {
        case BossManagerKind::BossManager2:
        case BossManagerKind::BaBossManager2:
            return BossCounter::BlackGroups;
        case BossManagerKind::BossManager3:
            return BossCounter::LastIce;
        case BossManagerKind::BossManager4:
            return BossCounter::StruckGhosts;
        default:
            return BossCounter::None;
    }
}

std::string_view CounterName(BossCounter counter) {
    switch (counter) {
        case BossCounter::BlackGroups:
            return "SphereController.a";
        case BossCounter::LastIce:
            return "Sphere.a";
        case BossCounter::StruckGhosts:
            return "Sphere.c";
        default:
            return "";
    }
}

bool IsVanishing(BossMoveKind kind) {
    // Relies on the declaration order of the enum: the nine kinds from BossBienHinh through
    // VekoAiCapBienHinh1 must stay contiguous, and a kind inserted between them counts as
    // vanishing.
    return kind >= BossMoveKind::BossBienHinh && kind <= BossMoveKind::VekoAiCapBienHinh1;
}

bool IsPatrol(BossMoveKind kind) {
    return kind == BossMoveKind::BossMoi || kind == BossMoveKind::MoveLaser;
}

bool IsTwoPoint(BossMoveKind kind) {
    return kind == BossMoveKind::BossBienHinh || kind == BossMoveKind::Move3;
}

bool HasStartPos(BossMoveKind kind) {
    return IsVanishing(kind) || kind == BossMoveKind::VekoAiCapdingang ||
           kind == BossMoveKind::VekoAiCapdingang1;
}

// The kinds without a tracked manager are None, the walkers Move and Move3, and the two patrols.
std::optional<BossManagerKind> TrackedManager(BossMoveKind kind) {
    using K = BossMoveKind;
    switch (kind) {
        case K::BossBienHinh:
        case K::BossBienHinhBanGiua:
        case K::BossBienHinh1:
        case K::BossBienHinhSkull:
        case K::VekoAiCapBienHinh:
        case K::VekoAiCapBienHinh1:
        case K::VekoAiCapdingang:
            return BossManagerKind::BossManager2;
        case K::BossBienHinhBanGiuaBossBang:
            return BossManagerKind::BossManager3;
        case K::BossBienHinhBanGiuaBossBanhNo:
        case K::BossBienHinhSkull1:
            return BossManagerKind::BossManager4;
        case K::VekoAiCapdingang1:
            return BossManagerKind::BossManager;
        default:
            return std::nullopt;
    }
}

std::vector<std::string_view> TemplatesFired(BossMoveKind kind) {
    using K = BossMoveKind;
    switch (kind) {
        case K::BossBienHinh:
        case K::BossBienHinhBanGiua:
        case K::BossBienHinhBanGiuaBossBang:
        case K::BossBienHinhBanGiuaBossBanhNo:
        case K::Move:
            return {"ballTemplate"};
        case K::BossBienHinh1:
            return {"ballBoss"};
        case K::BossBienHinhSkull:
        case K::BossBienHinhSkull1:
            return {"ballBossTrai", "ballBossPhai"};
        case K::VekoAiCapBienHinh:
        case K::VekoAiCapBienHinh1:
        case K::VekoAiCapdingang1:
            return {"ballBossTrai", "ballBossPhai", "ballLaser", "BanBallLaser"};
        case K::VekoAiCapdingang:
            return {"ballBossTrai", "ballBossPhai", "ballLaser"};
        case K::Move3:
            return {"iceTemplate"};
        default:
            return {};
    }
}

// Returns a pointer into `templates`, valid only until that vector changes; if a role is repeated,
// the first entry wins.
const std::string* BossMovement::Template(std::string_view role) const {
    for (const auto& [r, name] : templates)
        if (r == role) return &name;
    return nullptr;
}

const BossConfig* FieldObjects::Boss(std::string_view name) const {
    for (const BossConfig& b : bosses)
        if (b.name == name) return &b;
    return nullptr;
}

// The first match wins when two projectiles share a name, and the pointer is good only while
// `projectiles` is left unchanged.
const FieldComponent* FieldObjects::Projectile(std::string_view name) const {
    for (const FieldComponent& p : projectiles)
        if (p.name == name) return &p;
    return nullptr;
}

// Walks the bosses, the sequence, the attacks and the obstacles in that order, then the settings
// of attacks and obstacles. A projectile that none of them names is left out.
std::vector<std::string> FieldObjects::Components() const {
    std::vector<std::string> out;
    // An empty name means no component, as for BossMoveKind::None or a projectile without a kind.
    // Searching the output vector removes duplicates while keeping first-seen order.
    auto add = [&out](std::string_view name) {
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
            out.emplace_back(name);
    };
    // A name that matches no projectile adds nothing, which lets the last loop pass every string
    // setting through here without knowing which ones are template names.
    auto addProjectile = [&](const std::string& name) {
        if (const FieldComponent* p = Projectile(name)) add(p->kind);
    };
    for (const BossConfig& b : bosses) {
        add(KindName(BOSS_MANAGER_NAMES, static_cast<int>(b.manager)));
        // The display is a BossManagerKind used as an index, which works because
        // HEALTH_DISPLAY_NAMES keeps the order of that enum.
        add(KindName(HEALTH_DISPLAY_NAMES, static_cast<int>(b.display)));
        if (b.livesPicture) add("HealthBossManager");
        add(KindName(BOSS_MOVE_NAMES, static_cast<int>(b.movement.kind)));
        for (const auto& entry : b.movement.templates) addProjectile(entry.second);
        add(KindName(BOSS_APPEAR_NAMES, static_cast<int>(b.appear.kind)));
        if (b.spin) add("CsRotate");
        if (b.upright) add("DontRotate");
    }
    if (!sequence.empty()) add("BaConBosss");
    for (const FieldComponent& c : attacks) add(c.kind);
    for (const FieldComponent& c : obstacles) {
        add(c.kind);
        for (std::string_view companion : CompanionComponents(c)) add(companion);
    }
    // Templates only count when something creates them; stand-alone attacks name theirs in
    // their settings.
    for (const std::vector<FieldComponent>* list : {&attacks, &obstacles})
        for (const FieldComponent& c : *list)
            for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
                if (it->is_string()) addProjectile(it->get<std::string>());
    return out;
}

}  // namespace beadline
