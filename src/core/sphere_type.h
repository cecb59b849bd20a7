#pragma once
// One colour in play and how many balls of it are on the paths (kept by the chain controllers).
#include "core/sphere_enums.h"

namespace beadline {

struct SphereType {
    SphereEnums::Type type = SphereEnums::Sphere1;
    int number = 0;
};

}  // namespace beadline
