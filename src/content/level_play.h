#pragma once
// The play objects of the level scene: the template holder, the level driver with its chain
// controllers object, the cannon with its score bar, gauge and effects. The driver loads the
// current level when the scene starts. The level screen (content/scenes.h) builds these under
// its interface; tests that need only the play build them alone.
#include <functional>

#include "engine/world.h"

namespace beadline {

class MainController;

/// Builds the play objects into `world`. `setUp`, when given, configures the level driver
/// before it wakes (its scene-controller settings: the services template, scene name, music).
void BuildLevelPlay(engine::World& world, const std::function<void(MainController&)>& setUp = {});

}  // namespace beadline
