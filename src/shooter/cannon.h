#pragma once
// Cannon: how the shooter takes a hit from a boss projectile, by the projectile's tag.
//
//   "Ball"       fired balls fly at 0.3 of their speed; shooting is allowed again 1 s after the
//                hit and the speed comes back 2.5 s after it (the cannon shows "dongbang…")
//   "Ball1"      the cannon is frozen: it cannot shoot for 2.5 s ("dongbang…")
//   "BallLaser"  the cannon is blocked: it cannot shoot for 4 s ("cantshoot…")
//
// Every hit schedules its own restores and none is cancelled by a later hit, so of two pending
// restores of one setting the one due last has the final word (a freeze at 0 s and a block at
// 1 s let the cannon shoot again at 2.5 s). In a scene with a Cannon the shooter cannot fire
// during its first 3 s. Hits and restores are traced as "cannonEffect" events.
//
// MoveCannon: the cannon's entrance ("begin…", then idle) and the two move buttons (`a`, `c`),
// shown 1.2 s after the scene starts; the window's arrow keys press them. MoveCannonLeft and
// MoveCannonRight: a move button; pressing it puts the cannon where the button is.
#include <string_view>

#include "engine/collider.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/skeleton.h"
#include "engine/ui.h"

namespace beadline {

class Cannon : public engine::Component {
  public:
    static constexpr float SLOW_FACTOR = 0.3f;
    static constexpr double SLOW_TIME = 2.5;
    static constexpr double SLOW_BLOCK_TIME = 1.0;
    static constexpr double FROZEN_TIME = 2.5;
    static constexpr double BLOCKED_TIME = 4.0;
    static constexpr double START_BLOCK_TIME = 3.0;
    /// The trigger the projectiles meet, a little larger than the cannon's base.
    static constexpr float RADIUS = 0.45f;

    float iSpeed = 1.0f;  // the cannon's flight-speed factor when the scene started

    /// The projectile tagged `tag` reached the cannon.
    void OnHit(std::string_view tag);

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void PlayHit(std::string_view animation);
};

class MoveCannonLeft;
class MoveCannonRight;

class MoveCannon : public engine::Component {
  public:
    static constexpr double SHOW_BUTTONS_TIME = 1.2;

    engine::Ref<engine::Object> a, c;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void Start() override;
    void Update() override;
};

/// A button that moves the cannon to itself. It is a control of the interface kept on the
/// screen point of its object, so a touch on it never fires the cannon.
class MoveCannonButton : public engine::Component {
  public:
    engine::Ref<engine::Button> btn;

    /// Puts the cannon (its touch area carries it) at the button.
    void Move();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Event<>::Id clickId_ = 0;
};

class MoveCannonLeft : public MoveCannonButton {
  public:
    static engine::Ref<MoveCannonLeft> instance;
    void MoveStart() { Move(); }
    void Awake() override { instance = this; }
};

class MoveCannonRight : public MoveCannonButton {
  public:
    static engine::Ref<MoveCannonRight> instance;
    void MoveStart2() { Move(); }
    void Awake() override { instance = this; }
};

}  // namespace beadline
