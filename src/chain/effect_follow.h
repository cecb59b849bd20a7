#pragma once
// Keeps an effect object at a fixed offset from the object it belongs to, for as long as that
// object exists; the effect stays where it was once its target is gone.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/types.h"

namespace beadline {

class EffectFollow : public engine::Component {
  public:
    engine::Ref<engine::Object> target;
    engine::Vec3 offset{0.0f};

    void LateUpdate() override;
};

}  // namespace beadline
