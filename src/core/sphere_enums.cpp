/*
 * Turns ball kinds and life stages into text through tables indexed by the enum's value.
 */
#include "core/sphere_enums.h"

#include <array>

namespace beadline {

const char* SphereEnums::TypeName(Type type) {
    // Entries must follow the enum's order: Bomb is 8 and reads the ninth entry. With too few
    // entries the array would still compile, ending in null pointers.
    static constexpr std::array<const char*, TYPE_COUNT> names{
        "Sphere1",  "Sphere2",    "Sphere3", "Sphere4",     "Sphere5", "Sphere6",
        "Pusher",   "MultiColor", "Bomb",    "WillExplode", "Trace",   "Color",
        "Hidden",   "Black",      "Fire",    "Ultimate",    "Ghost",   "Thunder",
        "BombTime", "Laser",      "Arrow",   "Stone"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < TYPE_COUNT ? names[static_cast<std::size_t>(i)] : "";
}

const char* SphereEnums::StatusName(Status status) {
    static constexpr std::array<const char*, 6> names{"Preparing", "Joining",   "Moving",
                                                      "Flying",    "Exploding", "Destroyed"};
    const int i = static_cast<int>(status);
    return i >= 0 && i < 6 ? names[static_cast<std::size_t>(i)] : "";
}

}  // namespace beadline
