#pragma once
// The looks of the boss attacks, projectiles, obstacles and the ice bomb: the pictures and
// views the field-object builder dresses its objects with (bosses/attack_builder.h), and the
// views that only this part of the field needs.
#include <deque>

#include "engine/draw_list.h"
#include "engine/types.h"

namespace beadline {

class MonoUtils;

/// Gives the attack builder its looks and fills the danger hole's pictures and smoke in `utils`.
void InstallAttackLooks(MonoUtils& utils);

/// A projectile or hazard shot: a glowing core in its tint with a fading trail behind it,
/// turned along its flight. Drawn over the balls.
class ShotView final : public engine::Drawable {
  public:
    static constexpr int ORDER = 6;
    static constexpr std::size_t TRAIL = 10;

    engine::Color tint = engine::Color::White();
    float size = 1.0f;
    bool turns = false;  // the picture points down; it turns to the flight

    void Draw(engine::DrawList& out) override;

  private:
    std::deque<engine::Vec3> trail_;
    engine::Vec3 heading_{0.0f, -1.0f, 0.0f};
};

/// The ice bomb: its picture pulsing faster as its time runs out, and its timer bar above it.
class IceBombView final : public engine::Drawable {
  public:
    void Draw(engine::DrawList& out) override;
};

}  // namespace beadline
