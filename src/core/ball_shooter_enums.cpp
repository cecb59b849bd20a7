/*
 * Gives each aiming mode a string literal, so callers may keep the pointer for the program's
 * lifetime.
 */
#include "core/ball_shooter_enums.h"

namespace beadline {

const char* BallShooterEnums::TypeName(Type type) {
    switch (type) {
        case Rotate:
            return "Rotate";
        case Up:
            return "Up";
        case Down:
            return "Down";
    }
    return "";
}

}  // namespace beadline
