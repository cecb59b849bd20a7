#pragma once
// The field objects of a level: its bosses, the three-boss sequence, and the stand-alone
// attacks, projectile templates and obstacles. The level file lists them in its "extras"
// object (docs/levels.md has the format); the loader checks every field (level_loader.h) and
// the level scene builds the objects from them. Kind names are the game's class names, so
// that `beadline level-info` can list the components a level carries.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/types.h"

namespace beadline {

/// How a boss loses its lives and what its death does.
enum class BossManagerKind : int {
    BossManager,         // direct: any ball; dies after 2 s, wins
    BossManagerDacBiet,  // direct: thunder balls only; dies after 2 s, wins
    BaBossManager1,      // direct: any ball; hands over to the next boss of the sequence
    BossManager2,        // follows SphereController::a (black groups) by jumps; wins
    BossManager3,        // follows Sphere::a (last ice layers) by jumps; wins
    BossManager4,        // follows Sphere::c (ghost and timed bombs struck) by jumps; wins
    BaBossManager2,      // follows SphereController::a one life a frame; hands over
};
inline constexpr std::array<std::string_view, 7> BOSS_MANAGER_NAMES{
    "BossManager",  "BossManagerDacBiet", "BaBossManager1", "BossManager2",
    "BossManager3", "BossManager4",       "BaBossManager2"};
/// The health display of each manager kind, in the same order.
inline constexpr std::array<std::string_view, 7> HEALTH_DISPLAY_NAMES{
    "HealthBoss",  "HearthBossDacBiet", "BaHealthBoss1", "HealthBoss2",
    "HearthBoss3", "HearthBoss4",       "BaHealthBoss2"};

/// The shared counter a manager kind follows.
enum class BossCounter { None, BlackGroups, LastIce, StruckGhosts };
BossCounter CounterOf(BossManagerKind kind);
/// "SphereController.a", "Sphere.a", "Sphere.c"; "" for none.
std::string_view CounterName(BossCounter counter);
/// Whether the kind ends with the next boss of the sequence rather than with a win.
inline bool HandsOver(BossManagerKind kind) {
    return kind == BossManagerKind::BaBossManager1 || kind == BossManagerKind::BaBossManager2;
}

/// How a boss gets from point to point.
enum class BossMoveKind : int {
    None,  // stands where it is put
    // vanishing (TransformVertical)
    BossBienHinh,
    BossBienHinhBanGiua,
    BossBienHinhBanGiuaBossBang,
    BossBienHinhBanGiuaBossBanhNo,
    BossBienHinh1,
    BossBienHinhSkull,
    BossBienHinhSkull1,
    VekoAiCapBienHinh,
    VekoAiCapBienHinh1,
    // walking with salvos
    VekoAiCapdingang,
    VekoAiCapdingang1,
    // walking
    Move,
    Move3,
    // patrol
    BossMoi,
    MoveLaser,
};
inline constexpr std::array<std::string_view, 16> BOSS_MOVE_NAMES{"",
                                                                  "BossBienHinh",
                                                                  "BossBienHinhBanGiua",
                                                                  "BossBienHinhBanGiuaBossBang",
                                                                  "BossBienHinhBanGiuaBossBanhNo",
                                                                  "BossBienHinh1",
                                                                  "BossBienHinhSkull",
                                                                  "BossBienHinhSkull1",
                                                                  "VekoAiCapBienHinh",
                                                                  "VekoAiCapBienHinh1",
                                                                  "VekoAiCapdingang",
                                                                  "VekoAiCapdingang1",
                                                                  "Move",
                                                                  "Move3",
                                                                  "BossMoi",
                                                                  "MoveLaser"};
bool IsVanishing(BossMoveKind kind);
bool IsPatrol(BossMoveKind kind);
/// Kinds that walk between two points only (A and B).
bool IsTwoPoint(BossMoveKind kind);
/// Kinds put at `startPos` when the level starts (the others start at `currentPos`, or at
/// `startPoint` for the patrols).
bool HasStartPos(BossMoveKind kind);
/// The manager kind whose lives the routine follows, or none.
std::optional<BossManagerKind> TrackedManager(BossMoveKind kind);
/// The projectile templates the kind's volleys create ("ballTemplate", "ballBossTrai", …).
std::vector<std::string_view> TemplatesFired(BossMoveKind kind);

/// A timer that shows a boss some time after the level starts.
enum class BossAppearKind : int { None, HienBoss, HienBoss2, HienBoss2Tay };
inline constexpr std::array<std::string_view, 4> BOSS_APPEAR_NAMES{"", "HienBoss", "HienBoss2",
                                                                   "HienBoss2Tay"};

struct BossMovement {
    BossMoveKind kind = BossMoveKind::None;
    std::optional<engine::Vec3> A, B, C;     // stopping points; C may be left out
    std::optional<engine::Vec3> startPos;    // where the boss is put (startPoint of a patrol)
    std::optional<engine::Vec3> currentPos;  // first target; B when left out
    float luotban = 3.0f;                    // volleys per stay
    float timeBan = 2.0f;   // the kind's wait, seconds ("timeban" or "timeBan" in the file)
    int maxcount = 2;       // skull pairs before a laser volley
    float speed = 1.0f;     // walking speed, units per second
    float contTime = 2.0f;  // Move3: its pause at a point, seconds
    /// Template role ("ballTemplate") → projectile name in `FieldObjects::projectiles`.
    std::vector<std::pair<std::string, std::string>> templates;
    const std::string* Template(std::string_view role) const;
};

struct BossAppear {
    BossAppearKind kind = BossAppearKind::None;
    float timeL = 0.0f;     // seconds after the start until the boss is shown
    float timeHide = 0.0f;  // HienBoss2: seconds shown before it is removed
    float speed = 3.0f;     // HienBoss2Tay: the flight speed two projectile kinds read
};

struct BossConfig {
    std::string name;  // unique in the level; "boss1", "boss2", … when left out
    BossManagerKind manager = BossManagerKind::BossManager;
    int lives = 10;
    /// Index into HEALTH_DISPLAY_NAMES; the manager's own display.
    BossManagerKind display = BossManagerKind::BossManager;
    bool livesPicture = false;  // a HealthBossManager picture of the lives beside the bar
    /// Where the boss stands when it has no movement (the movement's start otherwise).
    std::optional<engine::Vec3> position;
    float size = 1.0f;     // drawing scale of the creature and its hit volume
    bool hidden = false;   // starts hidden (the sequence's later bosses always do)
    bool spin = false;     // CsRotate
    bool upright = false;  // DontRotate
    BossMovement movement;
    BossAppear appear;
};

/// A stand-alone attack, a projectile template or an obstacle: its kind, the boss it sits on
/// (`on`, or "") and the settings of its kind as the file gives them.
struct FieldComponent {
    std::string kind;
    std::string name;  // projectiles: the template's name, referred to by the bosses
    std::string on;
    std::string tag;  // projectiles: "Ball", "Ball1", "BallLaser" or "" (no effect on the cannon)
    float speed = 3.0f;  // projectiles: flight speed, units per second
    nlohmann::json settings = nlohmann::json::object();
};
inline constexpr std::array<std::string_view, 16> ATTACK_KINDS{
    "Ban",       "Ban1",       "BanSkull",       "BanOGIua",       "BanOGIua1",  "ConBossBanOGiua",
    "SpriteBan", "BanOTren2",  "BanOTren3",      "QuaySung",       "VaChamBong", "Fireer",
    "Cannon",    "MoveCannon", "MoveCannonLeft", "MoveCannonRight"};
/// Projectile kinds; a template without a kind is a still picture (a laser's launcher).
inline constexpr std::array<std::string_view, 11> PROJECTILE_KINDS{
    "Ball",          "BallSprite",    "BallLaser",      "BallLaser1", "Ball1",    "BallSkullPhai",
    "BallSkullTrai", "BallBossKunai", "BallBossKunai1", "MoveDown",   "MoveNgang"};
inline constexpr std::array<std::string_view, 8> OBSTACLE_KINDS{
    "TatHienVatChan", "ConChanBossBan", "HienThiConChanVekoDiNgang",
    "ConChanHienRa",  "hangVeko",       "UltimateIceBoom",
    "ItemBoomb",      "RubyIncrease"};
inline constexpr std::array<std::string_view, 3> PROJECTILE_TAGS{"Ball", "Ball1", "BallLaser"};

struct FieldObjects {
    std::vector<BossConfig> bosses;
    /// BaConBosss: the three bosses beaten in turn, by name; empty when the level has none.
    std::vector<std::string> sequence;
    std::vector<FieldComponent> attacks;
    std::vector<FieldComponent> projectiles;
    std::vector<FieldComponent> obstacles;

    bool empty() const {
        return bosses.empty() && attacks.empty() && projectiles.empty() && obstacles.empty();
    }
    const BossConfig* Boss(std::string_view name) const;
    const FieldComponent* Projectile(std::string_view name) const;
    /// The class names of every component the field objects and the templates they use carry,
    /// each once, in the order they first appear.
    std::vector<std::string> Components() const;
};

template <std::size_t N>
std::string_view KindName(const std::array<std::string_view, N>& names, int kind) {
    return kind >= 0 && static_cast<std::size_t>(kind) < N ? names[static_cast<std::size_t>(kind)]
                                                           : std::string_view{};
}
/// The index of `name` in `names`, or -1.
template <std::size_t N>
int KindIndex(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t k = 0; k < N; ++k)
        if (!name.empty() && names[k] == name) return static_cast<int>(k);
    return -1;
}

}  // namespace beadline
