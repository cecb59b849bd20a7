#pragma once
// Boss managers: the lives of a boss, what takes them, and what its death does. One component
// kind per manager kind (BossManager … BaBossManager2), each with its static `instance`, all
// sharing the rules of `Boss` by their `kind`:
//   - direct kinds lose one life for every "Sphere" object that enters the boss's trigger volume
//     (BossManagerDacBiet only for thunder balls); hits keep counting while the boss dies;
//   - counter kinds seed a shared counter with their lives when they start and follow it down
//     every frame: by jumps (BossManager2/3/4), or one life a frame (BaBossManager2);
//   - each boss dies once, in the first frame its lives are 0 or less: a win through the level
//     driver (BossHost), or the next boss of the three-boss sequence (BaConBosss).
// Health displays (HealthBoss … BaHealthBoss2) show a boss's lives as a bar's fill;
// HealthBossManager shows them as one of six pictures.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_objects.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/skeleton.h"

namespace beadline {

class Boss : public engine::Component {
  public:
    /// The bonus a beaten boss pays.
    static constexpr int BONUS = 20000;
    /// Delays from the start of "die" to the hand-off.
    static constexpr double DIE_TIME = 2.0;
    static constexpr double DIE_TIME_SEQUENCE = 1.0;

    BossManagerKind kind = BossManagerKind::BossManager;
    std::string name;
    int lives = 10;  // remaining; may go below 0 while a directly hit boss dies
    int maxlife = 10;
    engine::Template explosion;  // hit effect, shown at every lost life
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    /// Scene events told of every change of the lives (HealthBossManager::LifeUpdate).
    std::function<void(int)> onLivesChanged;

    bool dying() const { return dying_; }
    /// Names the boss and gives it its full health.
    void Configure(std::string bossName, int fullLives);
    /// The one manager of `kind` in the scene, or none.
    static Boss* Instance(BossManagerKind kind);

    /// What a headless run reports: every boss of the level with its lives.
    struct Record {
        std::string name;
        BossManagerKind kind;
        int lives;
        int maxlife;
        bool beaten;
    };
    static const std::vector<Record>& Roster() { return roster_; }
    /// Forgets the bosses of the last level; the level driver calls it at every level start.
    static void ResetStatics() { roster_.clear(); }

    /// A direct hit by an object tagged "Sphere" of ball kind `type` (none for a non-ball).
    void OnSphereEnter(std::optional<int> type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    /// Sets this component as its kind's `instance`.
    virtual void Register() = 0;

  private:
    int* Counter() const;
    void LivesLost(std::string_view cause);
    void React(bool direct);
    void Die();
    void WinHandOff();
    void UpdateRecord();
    void Animate(const char* name, bool loop);

    bool dying_ = false;
    std::size_t record_ = 0;
    static std::vector<Record> roster_;
};

/// One manager kind, with the static `instance` that its display and movement reach it by.
template <BossManagerKind K>
class BossOfKind final : public Boss {
  public:
    static inline engine::Ref<BossOfKind> instance;
    BossOfKind() { kind = K; }

  protected:
    void Register() override { instance = this; }
};
using BossManager = BossOfKind<BossManagerKind::BossManager>;
using BossManagerDacBiet = BossOfKind<BossManagerKind::BossManagerDacBiet>;
using BaBossManager1 = BossOfKind<BossManagerKind::BaBossManager1>;
using BossManager2 = BossOfKind<BossManagerKind::BossManager2>;
using BossManager3 = BossOfKind<BossManagerKind::BossManager3>;
using BossManager4 = BossOfKind<BossManagerKind::BossManager4>;
using BaBossManager2 = BossOfKind<BossManagerKind::BaBossManager2>;

/// Adds the manager component of `kind` to `object`.
Boss& AddBossManager(engine::Object& object, BossManagerKind kind);

/// A health display: the fill of its bar is its manager's lives over its full health. Bound at
/// start to the manager of its kind through the kind's `instance`, or to `boss` when set.
class BossHealth : public engine::Component {
  public:
    BossManagerKind kind = BossManagerKind::BossManager;
    engine::Ref<Boss> boss;
    float maxHearth = 0.0f;   // the manager's maxlife
    float hearth = 0.0f;      // the manager's lives as last shown
    float fillAmount = 1.0f;  // lives / maxlife, what the bar shows

    void Start() override;
    void Update() override;

  private:
    void Follow();
};

/// The lives of a boss as one of six pictures, for scene events to set.
class HealthBossManager : public engine::Component {
  public:
    std::vector<std::string> lives;  // at least six pictures
    std::string liveImageDisplay;    // the picture shown; "" before the first update
    /// Shows the picture for `currentlife` (0 or more): 11 or more → lives[5], 8–9 → lives[4],
    /// 6–7 → lives[3], 0–4 → lives[currentlife]; 5 and 10 leave the picture as it was.
    void LifeUpdate(int currentlife);
};

}  // namespace beadline
