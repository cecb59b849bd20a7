#pragma once
// The two strikes aimed at chain balls, and the strike a chain ball takes ("bua").
//
// The bomb rain drops up to RAIN_BOMBS bombs on the chains, at least RAIN_GAP seconds apart,
// only while play is calm (no shot in flight, no insertion, no roll-back, no dialog's pause);
// MonoUtils::numDroppingBomb counts the rains falling, and the cannon holds its fire meanwhile.
// The hammer comes down once on one ball. Both aim at a strike target among the chain balls.
// What lands carries a StrikeBurst: a volume tagged "bua" that switches on for a moment when it
// goes off, and every chain ball it then covers is struck.
#include <optional>
#include <vector>

#include "chain/mono_utils.h"
#include "chain/sphere.h"
#include "engine/component.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/types.h"

namespace beadline {

class Strikes {
  public:
    static constexpr int RAIN_BOMBS = 6;
    static constexpr double RAIN_GAP = 0.6;   // least seconds between two bombs
    static constexpr double RAIN_STEP = 0.1;  // how often a waiting rain looks again
    static constexpr float RAIN_FALL_TIME = 0.7f;
    static constexpr engine::Vec3 RAIN_FROM{-3.0f, 8.0f, -4.0f};  // offset of a bomb's start
    static constexpr double HAMMER_TIME = 2.0;                    // the hammer shows this long
    static constexpr double HAMMER_IMPACT_DELAY = 0.4;
    static constexpr double HAMMER_IMPACT_TIME = 0.5;

    /// Where a strike lands among `positions` (the chain balls interleaved, front first, as
    /// MonoUtils::GetPositions gives them), or none when there are none.
    static std::optional<engine::Vec3> Target(const std::vector<engine::Vec3>& positions,
                                              engine::Random& random);
    /// Starts a bomb rain on MonoUtils::instance (nothing without one).
    static void StartRain();
    /// Brings the hammer down once on MonoUtils::instance's scene (nothing without one).
    static void StartHammer();
    /// Registers the chain balls' side of a "bua" contact with the impact code.
    static void Install();
    /// A chain ball touched by a strike: it loses its ice and goes, with a colour burst, and
    /// its chain closes the gap. Pushers, stones and the path runner are not struck.
    static void OnStrike(Sphere& ball);

  private:
    static engine::Routine RainBomb(MonoUtils& utils);
    static engine::Routine Hammer(MonoUtils& utils);
};

/// The blow a strike template carries: `delay` seconds after it appears (a rain bomb's fall) its
/// volume, tagged "bua", switches on for one contact stage and strikes the chain balls it then
/// covers (not the ones that roll in to close the gap), with a burst. With `removeAfter` the
/// object goes once its volume is off.
class StrikeBurst : public engine::Component {
  public:
    static constexpr double ACTIVE_TIME = 0.0;  // off again the frame after
    double delay = 0.0;
    bool removeAfter = false;
    bool bursting() const { return bursting_; }

    /// Its volume (added before it) stays off until it goes off.
    void Awake() override;
    void Start() override;

  private:
    void GoOff();
    bool bursting_ = false;
};

}  // namespace beadline
