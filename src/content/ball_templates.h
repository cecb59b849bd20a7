#pragma once
// The ball templates of the level scene: one per colour and special kind, the pusher, the path
// runners, the shadow, the ice cover and the shields, filled into the scene's MonoUtils. Every
// ball template carries its kind, a trigger circle of radius 0.26 tagged "Sphere" and a sprite
// named after its kind.
#include <string>

#include "chain/mono_utils.h"
#include "chain/sphere.h"
#include "engine/object.h"
#include "engine/world.h"

namespace beadline {

/// Speed of the path runner on one-path and on two-path levels.
inline constexpr float TRACE_SPEED_ONE_PATH = 6.0f;
inline constexpr float TRACE_SPEED_TWO_PATHS = 5.0f;

/// The sprite name the renderer draws for a ball kind ("ball_1" … "ball_6", "ball_pusher", …).
std::string BallSpriteName(SphereEnums::Type kind);

/// Fills every template slot of `utils`.
void FillBallTemplates(MonoUtils& utils);

/// Creates the scene's template holder object with every template filled.
MonoUtils& CreateTemplateHolder(engine::World& world);

}  // namespace beadline
