#pragma once
// How the shooter aims. Kept apart from the shooter itself so the level configuration can name
// it; the shooter class inherits `BallShooterEnums` so that code reads `BallShooter::Type::Up`.
namespace beadline {

struct BallShooterEnums {
    enum Type : int {
        Rotate = 0,  // turns towards the touch
        Up = 1,      // slides along a line and fires along +y
        Down = 2,    // slides along a line and fires along -y
    };
    /// "Rotate", "Up", "Down", or "" for a value outside the enum.
    static const char* TypeName(Type type);
};

}  // namespace beadline
