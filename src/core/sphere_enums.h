#pragma once
// The shared vocabulary of balls: their kinds and life stages.
//
// Game code lives in namespace `beadline` (the engine in `engine`); every game header follows it.
//
// The enumerations sit in `SphereEnums` so that the ball class can inherit them and code reads
// `Sphere::Type::Bomb`, `Sphere::Sphere1` or `Sphere::Status::Moving` as written. They are plain
// (unscoped) enums with an int base: the values are stored in level data and used as indices
// (colours 0–5 index the colour templates).
namespace beadline {

struct SphereEnums {
    /// The kind of a ball. 0–5 are the colours ("normal" balls); the rest are special kinds.
    enum Type : int {
        Sphere1 = 0,
        Sphere2 = 1,
        Sphere3 = 2,
        Sphere4 = 3,
        Sphere5 = 4,
        Sphere6 = 5,
        Pusher = 6,      // the pushing creature at the rear of every wave; does not roll
        MultiColor = 7,  // wildcard fired by the shooter
        Bomb = 8,
        WillExplode = 9,
        Trace = 10,   // the path runner; never part of a chain
        Color = 11,   // colour-changing ball
        Hidden = 12,  // real colour concealed until revealed
        Black = 13,
        Fire = 14,
        Ultimate = 15,
        Ghost = 16,  // has no run of like balls of its own
        Thunder = 17,
        BombTime = 18,  // timed bomb
        Laser = 19,
        Arrow = 20,
        Stone = 21,  // a group starting with a stone never explodes
    };
    static constexpr int TYPE_COUNT = 22;
    static constexpr int COLOR_COUNT = 6;

    /// The life stage of a ball.
    enum Status : int {
        Preparing = 0,  // waiting in a shooter slot
        Joining = 1,    // a fired ball sliding into its place in a chain
        Moving = 2,     // part of a chain (a new ball's default)
        Flying = 3,     // fired and travelling
        Exploding = 4,  // removed by a match, shrinking away
        Destroyed = 5,
    };

    /// The enumerator's own name ("Sphere1", "BombTime"), or "" for a value outside the enum.
    static const char* TypeName(Type type);
    static const char* StatusName(Status status);
};

}  // namespace beadline
