#pragma once
// The shooter's share of the level scene: the play camera (when the scene has none), the cannon
// with its two slot anchors, touch area and skeleton, the play-area bound, the score and star
// bar, the compliment display, the ultimate gauge, the token spawner on the level driver and
// the effect, item and strike templates and targets on the template holder.
#include "chain/mono_utils.h"
#include "engine/world.h"
#include "level/main_controller.h"
#include "shooter/ball_shooter.h"

namespace beadline {

struct ShooterScene {
    /// Slot anchors relative to the cannon: the firing place and the next ball beside it.
    static constexpr engine::Vec3 CURRENT_SLOT{0.0f, 0.35f, 0.0f};
    static constexpr engine::Vec3 NEXT_SLOT{0.0f, -0.45f, 0.0f};
    /// The play-area bound: a little larger than the visible field.
    static constexpr engine::Vec2 PLAY_AREA{7.0f, 11.0f};

    /// Builds the objects; `utils` gets the effect templates, `driver` the spawner and the
    /// compliment reference, and the score label and star bar are set to show the driver's
    /// score. Returns the cannon.
    static BallShooter& Create(engine::World& world, MonoUtils& utils, MainController& driver);
    /// The pick-ups (MonoUtils::items, by their roles: 0 bomb, 1 colour, 2 multi-colour,
    /// 3 backward, 4 laser, 5 bomb rain, then arrow, pause and coin), the rain bomb and the
    /// hammer with its impact.
    static void FillItems(MonoUtils& utils);
};

}  // namespace beadline
