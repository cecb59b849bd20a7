#pragma once
// The ball-list format of a listed wave (`Attack.listBalls`).
//
// The list is trimmed and split at every whitespace character, so consecutive blanks give empty
// pieces. Each piece is one ball, front first:
//   - a piece equal to one of `Const.ballTypeStrings` is that kind ("3" → Sphere3, "h" → Hidden);
//   - otherwise a piece containing "n" is a colour drawn from all six when the ball is made;
//   - any other piece (the empty one too) takes the colour generator's next colour;
//   - a piece containing "i" has as many ice layers as the digit right after its first "i".
// So "3i2" is a generator colour with two ice layers, not a Sphere3 ball.
#include <string>
#include <string_view>
#include <vector>

#include "core/sphere_enums.h"

namespace beadline {

struct BallPiece {
    enum Rule : int {
        Exact,      // `type` is the ball's kind
        AnyColor,   // a colour drawn uniformly from Sphere1…Sphere6
        Generator,  // the colour generator's next colour
    };
    Rule rule = Generator;
    SphereEnums::Type type = SphereEnums::Sphere1;  // meaningful for Exact only
    int ice = 0;                                    // ice layers, 0–9

    /// "Sphere3", "Hidden", … for Exact; "AnyColor"; "Generator".
    std::string KindName() const;
    friend bool operator==(const BallPiece&, const BallPiece&) = default;
};

struct BallList {
    std::vector<BallPiece> pieces;
    /// One message per piece whose character after "i" is missing or not a digit, e.g.
    /// `piece 2 "3ix" has no digit after "i"`; such a piece gets 0 ice layers.
    std::vector<std::string> problems;
};

/// Splits and reads a ball list. An empty string (a random wave) gives no pieces; a string of
/// blanks gives empty pieces, each a generator ball.
BallList ParseBallList(std::string_view listBalls);

}  // namespace beadline
