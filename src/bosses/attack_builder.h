#pragma once
// Builds a level's stand-alone attacks, the cannon's side of them, its obstacles and the ice
// bomb from the field-object section (core/field_objects.h, settings in core/field_settings.h)
// when the level starts. How each object looks is the scene's: `looks` dresses them by role; a
// headless test leaves it empty and gets the same play.
#include <functional>
#include <string_view>

#include "core/field_objects.h"
#include "engine/object.h"
#include "engine/world.h"

namespace beadline {

struct AttackLooks {
    /// Adds the picture of an object of `role`: "obstacle", "slider", "slider bomb",
    /// "creature", "gun", "gun trigger", "bullet <tag>", "fire", "move left", "move right",
    /// "hole", "ice bomb", "ice zone", "ice fuse", "ice blast", "ice flash", "shooter", "thunder
    /// pickup", "ruby pickup".
    std::function<void(engine::Object&, std::string_view role)> dress;
    /// Adds a projectile's picture.
    std::function<void(engine::Object&, const FieldComponent&)> projectile;
    /// The effect a projectile shows where it reaches the cannon.
    engine::Template hitEffect;
};

class AttackBuilder {
  public:
    static constexpr float OBSTACLE_RADIUS = 0.34f;
    static constexpr float BULLET_RADIUS = 0.15f;
    static constexpr float TRIGGER_RADIUS = 0.4f;
    static constexpr float BLAST_RADIUS = 1.2f;
    static constexpr float PICKUP_RADIUS = 0.4f;

    static inline AttackLooks looks;

    /// A template of the projectile named `name` in `field` (unset when there is none).
    static engine::Template ProjectileTemplate(const FieldObjects& field, std::string_view name);
    /// Creates the attacks and obstacles of `field` in `world`.
    static void Build(engine::World& world, const FieldObjects& field);
};

}  // namespace beadline
