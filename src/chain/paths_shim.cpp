/*
 * Turns level data into chain input: node lists become dense waypoints, and ball-list text becomes
 * BallPiece entries in text order.
 */
#include "chain/paths_shim.h"

#include <cctype>

#include "engine/tween.h"
#include "level/const.h"

namespace beadline {

std::vector<engine::Vec3> Paths::Smooth(const std::vector<engine::Vec3>& nodes) {
    if (nodes.size() < 2) return nodes;
    const std::vector<engine::Vec3> control = engine::PathControlPoints(nodes);
    // Four control points give 20 samples, at 0.05 to 1.0; the curve's start at 0 is not sampled.
    const int n = static_cast<int>(control.size()) * 5;
    std::vector<engine::Vec3> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(engine::CatmullRom(control, static_cast<float>(i) / static_cast<float>(n)));
    return out;
}

std::vector<BallPiece> ParseBallList(const std::string& listBalls) {
    std::vector<BallPiece> out;
    const std::size_t b = listBalls.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return out;
    const std::size_t e = listBalls.find_last_not_of(" \t\r\n");
    const std::string s = listBalls.substr(b, e - b + 1);
    std::size_t start = 0;
    // The index runs one past the end so the last piece, which has no separator after it, is
    // stored too.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) continue;
        const std::string piece = s.substr(start, i - start);
        start = i + 1;
        BallPiece p;
        for (std::size_t k = 0; k < Const::ballTypeStrings.size(); ++k)
            if (piece == Const::ballTypeStrings[k]) {
                p.rule = BallPiece::Rule::Exact;
                p.kind = Const::ballTypes[k];
            }
        // Comes after the table match, so an 'n' overrides Exact; a piece with neither stays
        // Generator.
        if (piece.find('n') != std::string::npos) p.rule = BallPiece::Rule::AnyColor;
        const std::size_t ii = piece.find('i');
        // Reads a single digit after the first 'i': "ni2" gives AnyColor with ice 2.
        if (ii != std::string::npos && ii + 1 < piece.size()) p.ice = piece[ii + 1] - '0';
        out.push_back(p);
    }
    return out;
}

}  // namespace beadline
