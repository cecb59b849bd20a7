#pragma once
// Developer-only scene component: when its scene starts it can set the ruby balance, set the
// unlocked level and clear every preference, as its scene settings say (in that order).
#include "engine/component.h"

namespace beadline {

class DevelopmentOnly : public engine::Component {
  public:
    bool setRuby = false;
    int ruby = 0;
    bool setUnlockLevel = false;
    int unlockLevel = 1;
    bool clearAllPrefs = false;

    void Start() override;
};

}  // namespace beadline
