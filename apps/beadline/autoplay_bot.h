#pragma once
// A bot that plays a level as a careful player would, through the same input a person uses:
// before each frame it may hold the pointer on the play field for one frame (a shot) or press
// the cannon (a swap). It looks at what is on the screen: the chains, and the two balls in the
// cannon. It aims where the current ball makes or extends the largest run, checking that the
// line of fire reaches that ball first, swaps when the next ball would do clearly better, and
// spends special balls where they do most good. It collects a pick-up when no shot at the chains
// is worth more, and spends boosters the way a careful player does: the backward push when a
// chain nears its hole, a bomb (or the bomb rain) when balls no colour can clear come near it.
// A boss that any ball hurts is worth a shot when no run is to be made. While a storm cloud
// lives it takes the thunder pick-up when a shot reaches it and fires the thunder ball at the
// cloud.
// It strikes down boss shots aimed at the cannon that a ball can stop, and steps the cannon
// aside where the level has move buttons.
#include <cstdint>

#include "chain/sphere.h"
#include "engine/types.h"
#include "engine/world.h"
#include "shooter/ball_shooter.h"

namespace app {

class AutoplayBot {
  public:
    explicit AutoplayBot(engine::World& world) : world_(&world) {}

    /// Queues this frame's pointer events; call before each World::Step.
    void BeforeStep();

    int shots() const { return shots_; }
    int swaps() const { return swaps_; }

    /// Best aim for a ball of `kind` fired by `shooter`, and how good it is.
    struct Aim {
        bool found = false;
        engine::Vec3 point{0.0f};
        float value = -1e9f;
        bool thunder = false;  // at the thunder pick-up
    };
    static Aim BestAim(beadline::Sphere::Type kind, const beadline::BallShooter& shooter);
    /// Best aim at a pick-up in the field that no chain ball stands in front of.
    static Aim ItemAim(const beadline::BallShooter& shooter);

    int boostersUsed() const { return boostersUsed_; }

  private:
    void Press(engine::Vec3 worldPoint);
    /// Fires the cannon towards `target`. The cannon turns to where the pointer goes down, so a
    /// target under a control (a ball entering beneath a footer button) is pressed nearer the
    /// cannon on the same line; false when no point of that line is free.
    bool Fire(const beadline::BallShooter& shooter, engine::Vec3 target);
    void PressControl(const engine::Object& control);
    /// Presses a footer booster's button when one is worth spending; true when it did.
    bool SpendBooster(const beadline::Sphere& current);
    /// Meets a boss shot aimed at the cannon: steps aside where the level has move buttons, or
    /// strikes it down; true when it pressed.
    bool Defend(beadline::BallShooter& shooter);

    engine::World* world_;
    bool releaseNext_ = false;
    bool swappedThisTurn_ = false;
    int shots_ = 0;
    int swaps_ = 0;
    int boostersUsed_ = 0;
    double nextBoosterAt_ = 0.0;
    /// After a shot at the thunder pick-up, the bot holds fire until the thunder ball is in the
    /// cannon (or this time passes): a shot fired meanwhile would push it out of its slot.
    double holdFireUntil_ = 0.0;
    // No second step aside before this time (a shot that follows the cannon is not dodged).
    double nextDodgeAt_ = 0.0;
};

}  // namespace app
