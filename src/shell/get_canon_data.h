#pragma once
// GetCanonData: the cannon upgrade stage of the level scene. `i` starts at 1 when the scene
// starts and climbs, one step a frame, to one plus the number of leading thresholds of
// `levelCannon` below the current level (at most the list's length); each step is stored under
// "levelCanon". The shooter and the cannon read `i`.
#include <vector>

#include "engine/component.h"

namespace beadline {

class GetCanonData : public engine::Component {
  public:
    static int i;
    int level = 1;
    /// Ascending level thresholds; a scene setting (the scene-wide templates holder's list),
    /// never empty.
    std::vector<int> levelCannon;

    void Start() override;
    void Update() override;
};

}  // namespace beadline
