#pragma once
// HienTimerBall: in timed levels, makes a bonus-time pick-up every `time` seconds at one of
// the places `point`, chosen at random.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/types.h"

namespace beadline {

class HienTimerBall : public engine::Component {
  public:
    engine::Template BallTime;
    float time = 10.0f;
    std::vector<engine::Vec3> point;

    void Start() override;

  private:
    engine::Routine Spawn();
};

}  // namespace beadline
