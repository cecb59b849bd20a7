#pragma once
// The play objects of the level scene: the template holder, the level driver with its chain
// controllers object, the cannon with its score bar, gauge and effects. The driver loads the
// current level when the scene starts. The level screen (content/scenes.h) builds these under
// its interface; tests that need only the play build them alone.
#include "engine/world.h"

namespace beadline {

/// Builds the play objects into `world`.
void BuildLevelPlay(engine::World& world);

}  // namespace beadline
