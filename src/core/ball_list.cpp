/*
 * Turns the text of a ball list into one record per ball, keeping complaints beside the result
 * instead of failing. The parser trims the text, cuts it at single whitespace characters and
 * settles each piece's rule, kind and ice on its own, so no piece affects another.
 */
#include "core/ball_list.h"

#include <fmt/format.h>

#include "core/const.h"

namespace beadline {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string BallPiece::KindName() const {
    switch (rule) {
        case Exact:
            return SphereEnums::TypeName(type);
        case AnyColor:
            return "AnyColor";
        case Generator:
            return "Generator";
    }
    return "Generator";
}

BallList ParseBallList(std::string_view listBalls) {
    BallList out;
    if (listBalls.empty()) return out;
    const std::string_view trimmed = Trim(listBalls);
    std::size_t begin = 0;
    while (true) {
        std::size_t end = begin;
        while (end < trimmed.size() && !IsBlank(trimmed[end])) ++end;
        const std::string_view text = trimmed.substr(begin, end - begin);

        BallPiece piece;
        // No table string contains "n" or "i", so an Exact piece always ends with 0 ice layers.
        for (std::size_t k = 0; k < Const::ballTypeStrings.size(); ++k) {
            if (text == Const::ballTypeStrings[k]) {
                piece.rule = BallPiece::Exact;
                piece.type = Const::ballTypes[k];
            }
        }
        if (piece.rule != BallPiece::Exact && text.find('n') != std::string_view::npos)
            piece.rule = BallPiece::AnyColor;
        // Only the character after the first "i" counts: "3i12" gives 1 layer, while a final "i"
        // reads as '\0' and is reported.
        if (const std::size_t i = text.find('i'); i != std::string_view::npos) {
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (next >= '0' && next <= '9') {
                piece.ice = next - '0';
            } else {
                out.problems.push_back(fmt::format("piece {} \"{}\" has no digit after \"i\"",
                                                   out.pieces.size() + 1, text));
            }
        }
        out.pieces.push_back(piece);

        if (end >= trimmed.size()) break;
        // Trimming removed any trailing blank, so this start is still inside the text; "1", two
        // spaces and "h" yield "1", an empty piece and "h".
        begin = end + 1;
    }
    return out;
}

}  // namespace beadline
