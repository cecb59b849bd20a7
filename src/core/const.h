#pragma once
// Constant tables shared across the game.
#include <array>
#include <string_view>

#include "core/sphere_enums.h"
#include "engine/types.h"

namespace beadline {

struct Const {
    /// Ball-list pieces that name a kind exactly; parallel to `ballTypes`.
    static constexpr std::array<std::string_view, 11> ballTypeStrings{"1", "2", "3", "4", "5", "6",
                                                                      "h", "b", "g", "a", "s"};
    static constexpr std::array<SphereEnums::Type, 11> ballTypes{
        SphereEnums::Sphere1, SphereEnums::Sphere2,  SphereEnums::Sphere3, SphereEnums::Sphere4,
        SphereEnums::Sphere5, SphereEnums::Sphere6,  SphereEnums::Hidden,  SphereEnums::Black,
        SphereEnums::Ghost,   SphereEnums::BombTime, SphereEnums::Stone};
    /// Up, down, right, left.
    static constexpr std::array<engine::Vec3, 4> direction{
        engine::Vec3{0, 1, 0}, engine::Vec3{0, -1, 0}, engine::Vec3{1, 0, 0},
        engine::Vec3{-1, 0, 0}};

    static constexpr float PAUSE_TIME = 5.0f;         // seconds the pause power-up holds chains
    static constexpr float BACKWARD_TIME = 1.3f;      // seconds of the backward booster
    static constexpr float BACKWARD_TIME_ADS = 5.0f;  // seconds of the push-back on a continue
};

}  // namespace beadline
