#pragma once
// BallShooter: the player's cannon (one per level scene, static `instance`, set on creation).
// It holds two balls: slot 0 is the current ball, which the next shot fires, slot 1 the next
// ball. Holding the pointer on the play field fires; pressing the cannon's own touch area
// (`uiEvent`) swaps the two balls. After a shot the next ball slides into the firing place in
// 0.2 s and a new next ball is made.
//
// Reloads (special balls from items, boosters and rewards, and dropping colours no longer in
// play) never run while a ball slides or the two swap: they are kept in `applyUpdate` and run
// when that animation ends. A fired ball belongs to the impact code (sphere_impact.h).
#include <array>
#include <functional>
#include <optional>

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
    using ApplyUpdate = std::function<void()>;

    static constexpr float MOVE_TIME = 0.2f;   // replace and exchange tweens
    static constexpr double FIRST_FILL = 1.2;  // seconds after start until both slots fill
    static constexpr float DIRECTION_EPSILON = 0.00001f;
    static constexpr int SHOOT_TRACK = 1;

    static engine::Ref<BallShooter> instance;

    engine::Ref<Sphere> flyingBall;
    bool isCannonPointerDown = false;
    bool isReplacing = false;
    bool isExchanging = false;
    /// A reload postponed by a replace or exchange; run when that ends. At most one.
    ApplyUpdate applyUpdate;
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
    void Load(Sphere::Type kind, std::optional<int> count, void (BallShooter::*self)());
    void PlayShootAnimation();
    void RunApplyUpdate();
    engine::Vec3 AnchorPosition(int slot) const;
    bool InputAllowsShot() const;

    engine::Event<>::Id downId_ = 0, upId_ = 0;
};

}  // namespace beadline
