#pragma once
// Small tests on ball kinds shared by the chain, the shooter and the bosses.
#include "level/sphere_enums.h"

namespace beadline {

struct Utils {
    /// A colour ball: kinds 0–5.
    static constexpr bool IsNormalBall(SphereEnums::Type type) {
        return type >= SphereEnums::Sphere1 && type <= SphereEnums::Sphere6;
    }
    /// One of the kinds with an effect of their own: MultiColor, Bomb, Color or Hidden.
    static constexpr bool IsSpecialBall(SphereEnums::Type type) {
        return type == SphereEnums::MultiColor || type == SphereEnums::Bomb ||
               type == SphereEnums::Color || type == SphereEnums::Hidden;
    }
};

}  // namespace beadline
