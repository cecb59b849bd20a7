#pragma once
// A body that the engine moves by its velocity: every frame, after the updates and before the
// tweens (see the frame order in world.h), an active, enabled Rigidbody's object moves by
// velocity × step in world space. There is no gravity, mass or collision response; trigger
// contacts do not need a body.
#include <cstdint>

#include "engine/component.h"
#include "engine/types.h"

namespace engine {

class Rigidbody final : public Component {
  public:
    /// World units per second.
    Vec3 velocity{0.0f};

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class TriggerWorld;
    std::uint32_t serial_ = 0;
};

}  // namespace engine
