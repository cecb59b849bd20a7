#pragma once
// ChainHost: what the chains tell the level that runs them, and the little they read from it.
// The level driver implements it; the chains call it at the points where these things happen (a
// ball fell into the hole, a path cleared, a group exploded), so they need nothing above them.
// Outside a level (no host) the chains still roll, match and explode; nobody is told.
#include <vector>

#include "core/attacks.h"
#include "engine/handle.h"
#include "engine/types.h"
#include "shell/base_controller.h"

namespace beadline {

class Sphere;
class SphereController;

class ChainHost : public BaseController {
  public:
    /// The host of the level being played, while there is one.
    static inline engine::Ref<ChainHost> host;

    /// The chain controllers of the level, one per path, in path order.
    virtual const std::vector<engine::Ref<SphereController>>& Chains() const = 0;
    virtual int NumPaths() const = 0;
    /// A chain controller starts on the level's configuration (the cannon loads for it).
    virtual void OnChainStart(const Attacks& config) = 0;
    /// A chain reports its path cleared (once per path).
    virtual void OnCompletePath(int pathIndex) = 0;
    /// The level may not end before game time `t` (the bonus walk of a cleared path).
    virtual void SetCompleteTime(double t) = 0;
    /// A counted ball fell into the hole.
    virtual void IncreaseFallingHole() = 0;
    /// A group of a colour exploded (front first), worth `points`.
    virtual void OnGroupExploded(const std::vector<Sphere*>& group, int points) = 0;
    /// Bonus points flown from `position` to the score, credited when the tokens arrive.
    virtual void GiveCompliment(engine::Vec3 position, int bonusScore) = 0;
    /// The chains were pushed back by a paid continue: play goes on.
    virtual void OnContinued() = 0;

    void Awake() override {
        BaseController::Awake();
        host = this;
    }
};

}  // namespace beadline
