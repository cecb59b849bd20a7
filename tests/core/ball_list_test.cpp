/*
 * Feeds short ball-list strings to ParseBallList and compares the pieces and problems it returns
 * with expected values. Small builder functions make the expected pieces, so each table row reads
 * beside its string. A list without faults must report no problems, while a faulty piece stays in
 * the result and is also named in a problem.
 */
#include <gtest/gtest.h>

#include "core/ball_list.h"

using beadline::BallPiece;
using beadline::ParseBallList;
using beadline::SphereEnums;

namespace {

BallPiece Exact(SphereEnums::Type t, int ice = 0) {
    return {BallPiece::Exact, t, ice};
}
// Sphere1 only fills the second slot: KindName gives "AnyColor" for this piece, not a sphere name.
BallPiece Any(int ice = 0) {
    return {BallPiece::AnyColor, SphereEnums::Sphere1, ice};
}
BallPiece Gen(int ice = 0) {
    return {BallPiece::Generator, SphereEnums::Sphere1, ice};
}

TEST(BallList, ReadsPieces) {
    // Spacing matters: "1  2" with two spaces puts a Generator between the spheres, three spaces
    // alone give one Generator, and the empty string gives no piece.
    const struct {
        const char* list;
        std::vector<BallPiece> pieces;
    } cases[] = {
        {"1  2", {Exact(SphereEnums::Sphere1), Gen(), Exact(SphereEnums::Sphere2)}},
        {"3i2", {Gen(2)}},
        {"ni2", {Any(2)}},
        {"i1", {Gen(1)}},
        {"n", {Any()}},
        {"6 h b g a s",
         {Exact(SphereEnums::Sphere6), Exact(SphereEnums::Hidden), Exact(SphereEnums::Black),
          Exact(SphereEnums::Ghost), Exact(SphereEnums::BombTime), Exact(SphereEnums::Stone)}},
        {"7 x 33", {Gen(), Gen(), Gen()}},
        {" \t4\t5\n", {Exact(SphereEnums::Sphere4), Exact(SphereEnums::Sphere5)}},
        {"   ", {Gen()}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const beadline::BallList got = ParseBallList(c.list);
        EXPECT_EQ(got.pieces, c.pieces) << '"' << c.list << '"';
        EXPECT_TRUE(got.problems.empty()) << '"' << c.list << '"';
    }
}

TEST(BallList, NamesPiecesWithoutIceDigit) {
    const beadline::BallList got = ParseBallList("1 3ix 2i");
    ASSERT_EQ(got.pieces.size(), 3u);
    // Messages count pieces from 1, so "piece 2" is pieces[1].
    EXPECT_EQ(got.pieces[1], Gen(0));
    EXPECT_EQ(got.problems, (std::vector<std::string>{"piece 2 \"3ix\" has no digit after \"i\"",
                                                      "piece 3 \"2i\" has no digit after \"i\""}));
}

TEST(BallList, KindNames) {
    EXPECT_EQ(Exact(SphereEnums::BombTime).KindName(), "BombTime");
    EXPECT_EQ(Any().KindName(), "AnyColor");
    EXPECT_EQ(Gen(3).KindName(), "Generator");
}

}  // namespace
