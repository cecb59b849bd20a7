#pragma once
// The stand-alone shooters that sit on a boss (or stand on their own) and fire on their own
// clock, the top shooters of a patrolling boss, the turning gun that fires when a chain ball
// passes its trigger, and the fire kept level with the cannon.
//
//   Ban              "shoot", 0.5 s, `ballBoss`; wait `distance`
//   Ban1             side test, 0.5 s, `ballBoss` left or right of it, removed after 5 s
//   BanSkull         side test, 0.3 s, `ballBossTrai` or `ballBossPhai`, removed after 5 s
//   BanOGIua         wait `distance` (the popping creature's), "shoot", 0.4 s, `ballBoss`
//   BanOGIua1        wait a random 0…`distance` (the sliders'), "shoot", 0.4 s, `ballBoss`
//   ConBossBanOGiua  wait `distance`, "shoot", 0.4 s, `ballBoss`
//   SpriteBan        wait 4 s, `ballBoss`, wait 7 s
//
// The side test: "shoott" when the boss stands left of the cannon, else "shootp". Shooting
// animations play on track 1. Top shooters (BanOTren2, BanOTren3) fire `maxcount` skull pairs,
// then a laser: the patrol stops (BanOTren2) or hurries (BanOTren3) from the "caution" until
// 0.5 s after the laser is made. Every shot is traced as an "attack" event.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/skeleton.h"
#include "engine/types.h"

namespace beadline {

class Sphere;

class StandAloneShooter : public engine::Component {
  public:
    enum class Kind { Ban, Ban1, BanSkull, BanOGIua, BanOGIua1, ConBossBanOGiua, SpriteBan };
    static constexpr int TRACK = 1;
    static constexpr double SHOT_LIFETIME = 5.0;

    Kind kind = Kind::Ban;
    engine::Ref<engine::SkeletonAnimation> boss;
    engine::Template ballBoss, ballBossTrai, ballBossPhai;
    float distance = 3.0f;
    engine::Ref<engine::Object> bossCanvas;

    static std::string_view KindName(Kind k);

    void Start() override;

  private:
    void Turn();
    void Fire(double after, const engine::Template& shot, engine::Vec3 offset, double lifetime,
              int sound);
    /// "shoott" when the boss's picture is left of the cannon, else "shootp".
    bool ShootsLeft() const;
    void Play(std::string_view animation);
};

class TopShooter : public engine::Component {
  public:
    enum class Kind { BanOTren2, BanOTren3 };
    static constexpr double SKULL_LIFETIME = 5.0;
    static constexpr double LAUNCHER_LIFETIME = 3.0;

    /// The patrolling boss's speed (the `MoveLaser` patrol's), which a laser holds; null
    /// without such a patrol: nothing to hold.
    static float* PatrolSpeed();

    Kind kind = Kind::BanOTren2;
    engine::Ref<engine::SkeletonAnimation> boss;
    engine::Template ballBossTrai, ballBossPhai, ballLaser, BanBallLaser;
    float distance = 2.0f;
    int count = 0, maxcount = 2;
    float temp = 0.0f;

    void Start() override;

  private:
    void Turn();
    void SkullPair();
    void Laser();
};

/// The turning gun: each shot aims at `touchPoint`, fires `bullet` from the muzzle and moves it
/// there at `speed`; the bullet goes once it arrives. Several shots may fly at once.
class QuaySung : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Template bullet;
    engine::Ref<engine::Object> duoisung;  // the muzzle
    engine::Vec3 touchPoint{0.0f};
    float speed = 4.0f;
    engine::Vec3 currentDirection{0.0f, -1.0f, 0.0f};

    void Shoot();

  private:
    std::vector<engine::Ref<engine::Object>> bullets_;
};

/// The gun's trigger: a rolling chain ball that is no pusher, hidden or black ball fires it.
class VaChamBong : public engine::Component {
  public:
    engine::Ref<QuaySung> sung;
    void OnTriggerEnter(engine::Collider& other) override;
};

/// Keeps `fire` at the cannon's height.
class Fireer : public engine::Component {
  public:
    engine::Ref<engine::Object> fire;
    void Update() override;
};

}  // namespace beadline
