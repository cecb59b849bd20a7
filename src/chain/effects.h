#pragma once
// Short-lived visual effects and effect sounds of the shooter and the special balls. Effects are
// copies of MonoUtils templates placed at a ball (offset (0, 0, −1), in front of it), optionally
// following it, and removed after their lifetime; an unset template makes no object, so a
// headless scene without art costs nothing.
#include <string>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/types.h"

namespace beadline {

class Effects {
  public:
    static constexpr engine::Vec3 OFFSET{0.0f, 0.0f, -1.0f};

    /// A copy of `effect` at `position`; removed after `lifetime` seconds unless it is 0 (the
    /// effect removes itself). Returns none for an unset template.
    static engine::Ref<engine::Object> Spawn(const engine::Template& effect, engine::Vec3 position,
                                             double lifetime = 0.0);
    /// As Spawn at `target`'s position + OFFSET, keeping that offset while `target` moves.
    static engine::Ref<engine::Object> Follow(const engine::Template& effect,
                                              engine::Object& target, double lifetime);
    /// Gives the object's sprite renderer (if it has one) the picture `sprite`.
    static void SetSprite(engine::Object& object, const std::string& sprite);
};

}  // namespace beadline
