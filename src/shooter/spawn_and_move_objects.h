#pragma once
// SpawnAndMoveObjects: a token spawner. Each run spawns `quality` copies of `token`, one every
// `gapTime` seconds, at the first waypoint, and moves each along the curve through the run's
// waypoints at `speed` units per second; a token removes itself when its move ends. Runs are
// independent: a new run does not change the waypoints of one still spawning.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/types.h"

namespace beadline {

class SpawnAndMoveObjects : public engine::Component {
  public:
    engine::Template token;
    int quality = 5;
    float gapTime = 0.05f;
    float speed = 7.0f;
    engine::Ease ease = engine::Ease::InOutSine;

    void Run(std::vector<engine::Vec3> waypoints);
    /// The bend of a flight from `start` to `target`: half a unit off the midpoint, on the side
    /// nearer the world's centre (the second side on a tie).
    static engine::Vec3 ControlPoint(engine::Vec3 start, engine::Vec3 target);

  private:
    engine::Routine Spawn(std::vector<engine::Vec3> waypoints);
};

}  // namespace beadline
