/*
 * Splits a ball list at whitespace into one BallPiece per piece; a blank list gives none. For "1 n
 * hi2" the result is an exact Sphere1, any colour, and a generator piece with ice 2, since "hi2"
 * as a whole matches no name.
 */
#include "chain/level_shim.h"

#include <sstream>

namespace level {

std::vector<BallPiece> ParseBallList(const std::string& listBalls) {
    static const char* kStrings[] = {"1", "2", "3", "4", "5", "6", "h", "b", "g", "a", "s"};
    static const BallKind kKinds[] = {BallKind::Sphere1,  BallKind::Sphere2, BallKind::Sphere3,
                                      BallKind::Sphere4,  BallKind::Sphere5, BallKind::Sphere6,
                                      BallKind::Hidden,   BallKind::Black,   BallKind::Ghost,
                                      BallKind::BombTime, BallKind::Stone};
    std::vector<BallPiece> out;
    std::size_t b = listBalls.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return out;
    std::size_t e = listBalls.find_last_not_of(" \t\r\n");
    std::string s = listBalls.substr(b, e - b + 1);
    std::size_t start = 0;
    // Runs one index past the end so the last piece is closed too. Two spaces in a row yield an
    // extra piece with default values.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) continue;
        std::string piece = s.substr(start, i - start);
        start = i + 1;
        BallPiece p;
        // Names and kinds are paired by index, so both tables and this bound must change together.
        for (int k = 0; k < 11; ++k)
            if (piece == kStrings[k]) {
                p.rule = BallPiece::Rule::Exact;
                p.kind = kKinds[k];
            }
        if (piece.find('n') != std::string::npos) p.rule = BallPiece::Rule::AnyColor;
        std::size_t ii = piece.find('i');
        if (ii != std::string::npos && ii + 1 < piece.size()) p.ice = piece[ii + 1] - '0';
        out.push_back(p);
    }
    return out;
}

}  // namespace level
