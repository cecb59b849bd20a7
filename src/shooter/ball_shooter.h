#pragma once
// BallShooter: the player's cannon (one per level scene, static `instance`, set on creation).
// It holds two balls: slot 0 is the current ball, which the next shot fires, slot 1 the next
// ball. Holding the pointer on the play field fires; pressing the cannon's own touch area
// (`uiEvent`) swaps the two balls. After a shot the next ball slides into the firing place in
// 0.2 s and a new next ball is made.
//
// Reloads (special balls from items, boosters and rewards, and dropping colours no longer in
// play) never run while a ball slides or the two swap: they wait and run when that animation
// ends. Loads wait in the order they were asked for, and a load never overwrites a ball that an
// earlier waiting load put in: it waits until that ball is fired (or swapped out of its way), so
// no reward is lost. A fired ball belongs to the impact code (sphere_impact.h).
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "chain/sphere.h"
#include "core/attacks.h"
#include "core/ball_shooter_enums.h"
#include "core/slot.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/skeleton.h"
#include "engine/types.h"
#include "shooter/ui_event.h"

namespace beadline {

class BallShooter : public engine::Component, public BallShooterEnums {
  public:
    /// A special ball asked for: its kind and, as for SpawnBalls, how many slots it fills.
    struct PendingLoad {
        Sphere::Type kind;
        std::optional<int> count;
    };

    static constexpr float MOVE_TIME = 0.2f;   // replace and exchange tweens
    static constexpr double FIRST_FILL = 1.2;  // seconds after start until both slots fill
    static constexpr float DIRECTION_EPSILON = 0.00001f;
    static constexpr int SHOOT_TRACK = 1;

    static engine::Ref<BallShooter> instance;

    engine::Ref<Sphere> flyingBall;
    bool isCannonPointerDown = false;
    bool isReplacing = false;
    bool isExchanging = false;
    /// Loads asked for and not yet placed, oldest first.
    std::vector<PendingLoad> pendingLoads;
    /// A recolour (UpdateBalls) asked for during a replace or exchange; run when that ends.
    bool recolourPending = false;
    Type type = Rotate;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<UIEvent> uiEvent;
    std::array<Slot, 2> slots;
    engine::Vec3 currentDirection{0.0f, 1.0f, 0.0f};
    /// False while a boss attack freezes the cannon.
    bool canShoot = true;
    /// Fire-speed factor on the fired ball's direction (boss attacks lower it).
    float tocBan = 1.0f;

    void SetUp(const Attacks& attacks);
    /// Fills the slots: with a kind, slots holding another kind are refilled with it; with a
    /// count, only the first `count` slots are treated.
    void SpawnBalls(std::optional<Sphere::Type> kind = std::nullopt,
                    std::optional<int> count = std::nullopt);
    void ReplaceBall();
    void OnReplaceBallComplete();
    /// Drops waiting plain balls whose colour left the chains, and refills.
    void UpdateBalls();
    void ExchangeBalls();

    void CreateMultiColors();
    void CreateLaser();
    void CreateArrow();
    void CreateBomb();
    void CreateThunder();
    void CreateFire();
    void CreateUltimate();
    void CreateColor();

    void OnCannonPointerDown();
    void OnCannonPointerUp();
    /// Fires the current ball at `touchPoint` (world coordinates, z = 0), if the cannon may.
    void Shoot(engine::Vec3 touchPoint);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Load(Sphere::Type kind, std::optional<int> count);
    void PlacePendingLoads();
    std::size_t SlotsFilled(const PendingLoad& load) const;
    bool Overwrites(const PendingLoad& load) const;
    void PlayShootAnimation();
    void RunPostponed();
    engine::Vec3 AnchorPosition(int slot) const;
    bool InputAllowsShot() const;

    engine::Event<>::Id downId_ = 0, upId_ = 0;
    /// Balls put in by loads that others still wait behind; those loads must not overwrite them.
    std::vector<engine::Ref<Sphere>> heldBalls_;
};

}  // namespace beadline
