#pragma once
// One ball place of the shooter.
#include "engine/handle.h"
#include "engine/object.h"

namespace beadline {

class Sphere;  // the ball; defined with the chain

struct Slot {
    engine::Ref<engine::Object> transform;  // the anchor object where the ball sits
    engine::Ref<Sphere> sphere;             // the ball in this place, or none
};

}  // namespace beadline
