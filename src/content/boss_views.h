#pragma once
// How bosses look: the creature of its manager kind moved by its animations, its health bar
// and lives picture over it; and the boss projectiles. FieldBuilder::looks dresses the objects
// the level's field objects make with these views (SetUpBossLooks, called by the level scene).
#include "engine/draw_list.h"

namespace content {

/// The boss creature, by what plays on its skeleton: a bob while "idle", a pop-in for "hello",
/// a white flash and shake for "trungdan", a red burst that swells and fades for "die", a shrink
/// and fade for "bienmat" (gone while away), a grow-in for "hienra", a squash for "shoot", a
/// lean to the side for "shoott"/"shootp", a red pulse for "caution". Over it its health bar,
/// green to red, and its lives picture when it has one.
class BossView final : public engine::Drawable {
  public:
    static constexpr int ORDER = 5;  // over the chains, under the words
    void Draw(engine::DrawList& out) override;
};

/// A boss projectile's picture, spinning slowly.
class BossShotView final : public engine::Drawable {
  public:
    void Draw(engine::DrawList& out) override;
};

/// Sets FieldBuilder::looks for the level scene.
void SetUpBossLooks();

}  // namespace content
