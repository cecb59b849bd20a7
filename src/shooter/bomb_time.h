#pragma once
// BombTime: the countdown of a timed-bomb ball. It starts at 6 to 8 and waits a, then a − 1, …
// seconds, showing each digit picture of `so`; when it runs out the level ends (a loss unless
// already won). Removing the ball stops it.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

namespace beadline {

class BombTime : public engine::Component {
  public:
    static constexpr int START_MIN = 6, START_MAX = 8;

    int a = 0;
    std::vector<std::string> so;                  // digit pictures, index = digit
    engine::Ref<engine::SpriteRenderer> display;  // the ball's timer picture
    engine::Ref<engine::Text> label;              // the count written on the ball

    void Start() override;

  private:
    engine::Routine Count();
    bool BallRemoved() const;
};

}  // namespace beadline
