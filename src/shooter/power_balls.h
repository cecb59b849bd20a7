#pragma once
// What each special kind does when a fired ball strikes a chain ball `hit` (the impact
// dispatch of sphere_impact.h chooses the rule). Rules that remove balls leave the gap closing
// to the chain's gap check; bombs leave the exploding to its match check.
#include "chain/sphere.h"

namespace beadline {

class SpecialBalls {
  public:
    static constexpr double FOLLOW_EFFECT_TIME = 3.0;

    /// A bomb marks the balls within reach 2 of `hit`; they explode next frame.
    static void OnBomb(Sphere& bomb, Sphere& hit);
    /// Any fired ball but a bomb removes a ghost it strikes.
    static void OnGhost(Sphere& ball, Sphere& ghost);
    /// Removes the balls within reach 1 of `hit`; the ultimate flies on.
    static void OnUltimate(Sphere& ultimate, Sphere& hit);
    /// Removes every ball of `hit`'s kind in its section (iced ones lose a layer instead).
    static void OnFire(Sphere& fire, Sphere& hit);
    /// A fired ball removes a timed bomb it strikes.
    static void OnTimedBomb(Sphere& ball, Sphere& bomb);
    /// Recolours the balls within reach 2 of `hit` with the changer's colour.
    static void OnColor(Sphere& changer, Sphere& hit);
    /// Laser and arrow remove every chain ball they touch and fly on.
    static void OnPiercing(Sphere& ball, Sphere& hit);

  private:
    static void RemoveStruck(Sphere& ball, Sphere& target, bool ghost);
};

}  // namespace beadline
