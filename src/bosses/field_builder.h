#pragma once
// Builds a level's field objects (core/field_objects.h) when the level starts: each boss with
// its manager, health display, movement and appearance timer, the three-boss sequence and the
// projectile templates the bosses fire. How they look is the scene's: `looks`, set by the level
// scene, dresses each object; a headless test leaves it empty and gets the same play.
#include <functional>
#include <vector>

#include "core/field_objects.h"
#include "engine/object.h"
#include "engine/world.h"

namespace beadline {

class Boss;

struct FieldLooks {
    /// Adds the boss's picture (and its health bar's) to the boss object.
    std::function<void(engine::Object& boss, const BossConfig&)> boss;
    /// Adds a projectile's picture.
    std::function<void(engine::Object& shot, const FieldComponent&)> projectile;
    /// The effect shown at every life a boss loses.
    engine::Template hitEffect;
};

class FieldBuilder {
  public:
    /// The radius of a boss's hit volume at size 1.
    static constexpr float BOSS_RADIUS = 0.6f;
    static constexpr float SHOT_RADIUS = 0.18f;

    static inline FieldLooks looks;

    /// Creates the field objects of `field` in `world`; returns the bosses' managers.
    static std::vector<Boss*> Build(engine::World& world, const FieldObjects& field);
};

}  // namespace beadline
