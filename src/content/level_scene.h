#pragma once
// The level scene (build index 2): the template holder, the level driver with its chain
// controllers object, and (as they exist) the cannon and the level's interface. The driver loads
// the current level when the scene starts.
#include "engine/world.h"

namespace beadline {

inline constexpr int LEVEL_SCENE_INDEX = 2;

/// Builds the level scene's objects into `world`.
void BuildLevelScene(engine::World& world);

}  // namespace beadline
