#pragma once
// KhienBall: a colour shield that appears on a path during a level. It keeps its up axis
// pointing at waypoint index + 1 of path number index. Hitting it is the impact code's.
#include "engine/component.h"
#include "engine/handle.h"

namespace beadline {

class SphereController;

class KhienBall : public engine::Component {
  public:
    enum class Type { Shield1, Shield2, Shield3, Shield4, Shield5, Shield6, ShieldBroken };
    Type type = Type::Shield1;
    int index = 0;
    engine::Ref<SphereController> controller;

    void Update() override;
};

}  // namespace beadline
