#pragma once
// The ruby pick-up of a level. `flag` (true at program start) is set by the map when a level
// starts: whether the chosen level is at or beyond the unlocked one; the level reads it to decide
// whether the pick-up is shown. (The pick-up's own behaviour comes with the items in play.)
#include "engine/component.h"

namespace beadline {

class RubyIncrease : public engine::Component {
  public:
    static bool flag;
};

}  // namespace beadline
