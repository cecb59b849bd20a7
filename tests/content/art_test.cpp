#include "content/art.h"

#include <gtest/gtest.h>

#include <set>

using namespace content;

namespace {

const std::vector<ArtImage>& Art() {
    static const std::vector<ArtImage> art = GenerateArt();
    return art;
}

}  // namespace

TEST(Art, EveryNameIsPaintedOnceWithPixels) {
    std::vector<std::string> painted;
    for (const ArtImage& img : Art()) {
        painted.push_back(img.name);
        ASSERT_GT(img.width, 0) << img.name;
        ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width * img.height * 4)) << img.name;
        int opaque = 0;
        for (std::size_t i = 3; i < img.rgba.size(); i += 4) opaque += img.rgba[i] > 40;
        EXPECT_GT(opaque, img.width * img.height / 100) << img.name << " is (nearly) empty";
        EXPECT_LT(img.border * 2, std::min(img.width, img.height)) << img.name;
    }
    EXPECT_EQ(painted, art::AllNames());
    EXPECT_EQ(std::set<std::string>(painted.begin(), painted.end()).size(), painted.size());
    // Every ball kind and every number of ice layers has its picture.
    for (std::string_view kind : art::BALL_KINDS)
        EXPECT_NE(std::find(painted.begin(), painted.end(), art::BallSprite(kind)), painted.end()) << kind;
    // Painting one image by name gives the same pixels as painting them all.
    const auto bomb = PaintArt("ball_bomb");
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->rgba, Art()[8].rgba);
    EXPECT_FALSE(PaintArt("ball_Nonexistent"));
    EXPECT_EQ(art::BallSprite(13), "ball_black");
    EXPECT_EQ(art::BallSprite(99), "ball_1");
    EXPECT_EQ(art::BallSprite(0), "ball_1");
    EXPECT_EQ(art::BallSprite("WillExplode"), "ball_willexplode");
    EXPECT_EQ(art::IceSprite(0), "ice_cover_1");
    EXPECT_EQ(art::IceSprite(7), "ice_cover_3");
}

TEST(Art, PaintingIsDeterministic) {
    const std::vector<ArtImage> again = GenerateArt();
    ASSERT_EQ(again.size(), Art().size());
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].rgba, Art()[i].rgba) << again[i].name;
}

TEST(Art, TransparentPixelsCarryTheEdgeColour) {
    // A ball's corner pixels are transparent; right outside its edge they must not be black, or
    // linear filtering draws a dark fringe.
    const ArtImage& ball = Art()[0];
    const int y = ball.height / 2;
    int x = 0;
    while (x < ball.width && ball.rgba[static_cast<std::size_t>((y * ball.width + x) * 4 + 3)] == 0) ++x;
    ASSERT_GT(x, 0);
    const std::uint8_t* outside = &ball.rgba[static_cast<std::size_t>((y * ball.width + x - 1) * 4)];
    EXPECT_EQ(outside[3], 0);
    EXPECT_GT(outside[0] + outside[1] + outside[2], 60);
}

TEST(Art, BackdropNames) {
    EXPECT_EQ(art::BackdropSprite("meadow"), "backdrop_meadow");
    EXPECT_EQ(art::BackdropSprite("night"), "backdrop_night");
    // A name the art does not paint still gets a painted backdrop, the same one every time.
    const std::string other = art::BackdropSprite("volcano");
    EXPECT_EQ(other, art::BackdropSprite("volcano"));
    const auto names = art::AllNames();
    EXPECT_NE(std::find(names.begin(), names.end(), other), names.end());
}
