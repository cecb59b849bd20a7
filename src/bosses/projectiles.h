#pragma once
// The projectiles the boss attacks fire. Each template carries one of these components, which
// flies its object, removes it, and shows its hit effect (`CryEmo`) where it reaches the
// cannon. What the hit does to the cannon follows from the object's tag alone (Cannon, in
// shooter/cannon.h); a flying ball strikes a "Ball1" projectile down (SphereImpact).
//
//   homing balls     fly straight at the place the cannon was when they were made: Ball (3 u/s,
//                    spins), BallSprite (2), BallLaser (6), BallLaser1 and Ball1 (the
//                    two-handed boss's speed while it shows, else their template's; Ball1 aims at
//                    the cannon's depth and puts its hit effect where the cannon is at the moment
//                    of the hit)
//   steered missiles start in a random spread and turn towards their target the more firmly the
//                    longer they fly: BallSkullPhai, BallSkullTrai, BallBossKunai (at the
//                    cannon), BallBossKunai1 (at a chain ball; it goes when it touches one)
//   falling bomb     MoveDown waits 2.2 s, then falls at 10 u/s
//
// A cannon that moves away makes a homing ball miss: it goes when it reaches the place it
// aimed at. Every projectile is traced as "projectile" events (fired, cannon, struck, gone).
#include <functional>
#include <string>
#include <string_view>

#include "engine/collider.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/types.h"

namespace beadline {

struct FieldComponent;

class Projectile : public engine::Component {
  public:
    static constexpr double HIT_EFFECT_TIME = 2.0;

    engine::Template CryEmo;  // the hit effect
    /// The cannon's place when the projectile started: its target.
    float x = 0.0f, y = 0.0f, z = 0.0f;

    /// The class name, for the trace and the views.
    virtual std::string_view kindName() const = 0;
    /// Its target, once started.
    engine::Vec3 target() const { return {x, y, z}; }
    bool started() const { return started_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The cannon's touch area's place (the cannon's); the origin without a cannon.
    static engine::Vec3 ShooterPosition();

  protected:
    virtual void Begin() {}
    virtual void Fly(float dt) = 0;
    virtual bool Gone() const = 0;
    virtual void OnCannon();
    void Remove(std::string_view why);
    void Emit(std::string_view what);

  private:
    bool started_ = false, removed_ = false;
};

class HomingBall : public Projectile {
  public:
    float speed = 3.0f;

  protected:
    void Begin() override;
    void Fly(float dt) override;
    /// Flies at `withSpeed` (kept as its speed).
    void Fly(float dt, float withSpeed);
    bool Gone() const override;
    void OnCannon() override;
    /// The removal test: at or below the target's height, or exactly level with it.
    virtual bool RemovedAtOrBelow() const { return true; }
    virtual bool Spins() const { return false; }
    virtual bool AimsAtShooterDepth() const { return false; }
    virtual double EffectTime() const { return HIT_EFFECT_TIME; }
    /// Where the hit effect shows.
    virtual engine::Vec3 EffectPlace() const { return {x, y, -1.0f}; }
};

class Ball : public HomingBall {
  public:
    std::string_view kindName() const override { return "Ball"; }

  protected:
    bool Spins() const override { return true; }
};
class BallSprite : public HomingBall {
  public:
    BallSprite() { speed = 2.0f; }
    std::string_view kindName() const override { return "BallSprite"; }

  protected:
    bool RemovedAtOrBelow() const override { return false; }
    bool Spins() const override { return true; }
};
class BallLaser : public HomingBall {
  public:
    BallLaser() { speed = 6.0f; }
    std::string_view kindName() const override { return "BallLaser"; }
};
class BallLaser1 : public HomingBall {
  public:
    std::string_view kindName() const override { return "BallLaser1"; }

  protected:
    void Fly(float dt) override;
};
class Ball1 : public HomingBall {
  public:
    float u = 0.0f, v = 0.0f;  // the cannon's present place
    std::string_view kindName() const override { return "Ball1"; }

  protected:
    void Fly(float dt) override;
    bool RemovedAtOrBelow() const override { return false; }
    bool Spins() const override { return true; }
    bool AimsAtShooterDepth() const override { return true; }
    double EffectTime() const override { return 1.0; }
    engine::Vec3 EffectPlace() const override { return {u, v, -1.0f}; }
};

class SteeredMissile : public Projectile {
  public:
    engine::Vec3 TargetPosition{0.0f};
    float DampingStart = 1.0f;
    float DampingSpeed = 1.0f;
    float Speed = 3.0f;
    engine::Vec3 SpreadMin{-100.0f, -100.0f, -100.0f}, SpreadMax{100.0f, 100.0f, 100.0f};

  protected:
    void Begin() override;
    void Fly(float dt) override;
    bool Gone() const override;
    /// kf, kr, ku: how the spread sets the start facing along forward, right and up.
    virtual engine::Vec3 SpreadFactors() const { return {-0.01f, -0.01f, -0.01f}; }
    virtual engine::Vec3 ChooseTarget() { return ShooterPosition(); }
    virtual float RemovalMargin() const { return 0.0f; }
};

class BallSkullPhai : public SteeredMissile {
  public:
    std::string_view kindName() const override { return "BallSkullPhai"; }

  protected:
    engine::Vec3 SpreadFactors() const override { return {0.01f, 0.01f, -0.01f}; }
};
class BallSkullTrai : public SteeredMissile {
  public:
    std::string_view kindName() const override { return "BallSkullTrai"; }
};
class BallBossKunai : public SteeredMissile {
  public:
    std::string_view kindName() const override { return "BallBossKunai"; }

  protected:
    float RemovalMargin() const override { return 0.1f; }
};
/// The chain missile: steered at a chain ball; it goes when it touches a chain ball or leaves
/// the box from −3 to 3 across and −4 to 4 up.
class BallBossKunai1 : public SteeredMissile {
  public:
    std::string_view kindName() const override { return "BallBossKunai1"; }
    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    engine::Vec3 ChooseTarget() override;
    bool Gone() const override;
};

/// The falling bomb. It goes when it falls below the field (y < −6), so a missed bomb does not
/// fall for ever.
class MoveDown : public Projectile {
  public:
    static constexpr double HOLD_TIME = 2.2;
    static constexpr float FALL_SPEED = 10.0f;
    static constexpr float FLOOR = -6.0f;
    std::string_view kindName() const override { return "MoveDown"; }

  protected:
    void Begin() override;
    void Fly(float dt) override;
    bool Gone() const override;
    void OnCannon() override;

  private:
    double since_ = 0.0;
};

class Projectiles {
  public:
    static constexpr float RADIUS = 0.18f;
    /// Adds the component of `p`'s kind, its tag and trigger to `o` (none for a still picture
    /// without a kind). The steered kinds take their turning and spread from the settings.
    static Projectile* Equip(engine::Object& o, const FieldComponent& p);
    /// A template that builds a projectile like `p`; `dress` adds its looks.
    static engine::Template Template(const FieldComponent& p,
                                     std::function<void(engine::Object&)> dress = {});
};

}  // namespace beadline
